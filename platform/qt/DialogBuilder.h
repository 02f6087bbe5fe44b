#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QWidget>

#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"
#include "platform/qt/GroupBoxControl.h"
#include "platform/qt/RadioButtonControl.h"
#include "platform/qt/StaticTextControl.h"

// Turns a dialog template into a Qt dialog of the controls above, laid out in dialog units
// (platform/DialogUnits.h) through the base units of the dialog font as Qt measures it.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The dialog window with its controls in template order. Buttons, Enter, Esc and the close box
// arrive as commands (the control's id) at the handler the owner installs.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner);

    const DialogTemplate& dialogTemplate() const { return m_template; }
    DialogBaseUnits baseUnits() const { return m_units; }

    int itemCount() const { return int(m_items.size()); }
    QWidget* item(int index) const { return m_items[std::size_t(index)]; }
    const DialogItemTemplate& itemTemplate(int index) const { return m_template.items[std::size_t(index)]; }
    int indexOfId(int id) const;  // first control with that id, −1 if none
    QWidget* itemById(int id) const;
    int defaultCommandId() const;  // the BS_DEFPUSHBUTTON's id, else IDOK
    QWidget* firstTabStop() const;
    // The group box whose frame holds an edit box, text or radio button (the innermost), or none;
    // and the controls a frame holds, or with none those outside every frame, in template order.
    QWidget* frameOf(const QWidget* control) const;
    std::vector<QWidget*> membersOf(const QWidget* frame) const;

    std::function<void(int id)> onCommand;

    void reject() override;  // Esc and the close box: the IDCANCEL command

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void command(int id);

    const DialogTemplate& m_template;
    DialogBaseUnits m_units;
    std::vector<QWidget*> m_items;
    std::vector<QWidget*> m_frames;  // frameOf each item
};
