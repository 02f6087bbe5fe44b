#pragma once

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QPainter>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/DialogTemplate.h"

// Turns a dialog template into a Qt dialog. Dialog units become pixels through the dialog font's
// base units: the average width of the 52 letters A–Z a–z, rounded to nearest, and the height of
// the font's character cell; x px = x × width ÷ 4, y px = y × height ÷ 8, each rounded to
// nearest with halves away from zero, positions and sizes converted on their own.

struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
    bool operator==(const DialogBaseUnits&) const = default;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits units);
QFont DialogFontOf(const DialogTemplate& dialogTemplate);

// A Static control's text: line feeds break lines, "&&" shows one "&", a single "&" underlines
// the next character; each line is centred (SS_CENTER) or left-aligned (SS_LEFT), and words
// that would pass the right edge wrap to a new line. The dialog draws it (paintText).
class StaticTextControl : public QWidget {
    Q_OBJECT
public:
    StaticTextControl(const QString& text, bool centred, QWidget* parent);

    QString text() const { return m_text; }
    bool isCentred() const { return m_centred; }

    struct Line {
        QString text;  // as shown
        int underlined;  // index into text of the mnemonic character, −1 for none
        QRect rect;  // where the line is drawn
    };
    std::vector<Line> layoutLines() const;  // at the control's current size and font
    void paintText(QPainter& painter) const;  // painter on the parent, unclipped

private:
    QString m_text;
    bool m_centred;
};

// BS_GROUPBOX: an etched frame with its caption in the top line; it takes no input. The dialog
// draws it (paintFrame), beneath the controls it surrounds.
class GroupBoxControl : public QWidget {
    Q_OBJECT
public:
    GroupBoxControl(const QString& text, QWidget* parent);
    QString text() const { return m_text; }
    void paintFrame(QPainter& painter) const;  // painter on the parent

private:
    void paintOwnFrame(QPainter& painter) const;  // in the box's own coordinates

    QString m_text;
};

// BS_AUTORADIOBUTTON, as the system's: the checked button of its group is the group's tab stop
// (none is while none is checked), and the arrow keys move the focus and the check to the group's
// previous (Up, Left) or next (Down, Right) button, round from the last to the first.
class RadioButtonControl : public QRadioButton {
    Q_OBJECT
public:
    RadioButtonControl(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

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
};

// Checks one radio button of a group and clears the others, or clears all (index out of range).
void CheckRadioInGroup(const std::vector<QAbstractButton*>& group, int index);

// The data exchange's message: a modal warning box over the dialog, with one OK button.
void ShowDataExchangeMessage(QWidget* dialog, const QString& text);
