#pragma once

#include <vector>

#include <QAbstractButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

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

// Checks one radio button of a group and clears the others, or clears all (index out of range).
void CheckRadioInGroup(const std::vector<QAbstractButton*>& group, int index);
