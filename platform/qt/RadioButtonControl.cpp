/*
 * Ties a radio button's focus policy to its check, and turns arrow keys into a focus move and a
 * click on another button of the QButtonGroup. That click changes the check, and the toggled
 * signal then updates the focus policies. Checks set from code by CheckRadioInGroup go through the
 * same signal.
 */
#include "platform/qt/RadioButtonControl.h"

#include <QButtonGroup>
#include <QKeyEvent>

RadioButtonControl::RadioButtonControl(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // Its QButtonGroup makes the group exclusive (and lets it have none checked); auto-exclusive is
    // what makes it a radio button to assistive technology, and has no effect beside a group.
    setAutoExclusive(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
}

void RadioButtonControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    // Arrows on the keypad carry KeypadModifier, so it is masked out; Shift+Down still goes to the
    // base class.
    if (!group() || (!back && key != Qt::Key_Down && key != Qt::Key_Right) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton*> buttons = group()->buttons();
    const qsizetype count = buttons.size();
    qsizetype index = buttons.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
        // Adding count - step keeps the sum from going negative: of three buttons, Up at index 0
        // tries 2, then 1.
        QAbstractButton* next = buttons[(index + (back ? count - step : step)) % count];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    event->accept();
}

void CheckRadioInGroup(const std::vector<QAbstractButton*>& group, int index)
{
    // An exclusive group will not let its checked button be unchecked, which clearing all needs.
    for (QAbstractButton* button : group)
        if (button->group())
            button->group()->setExclusive(false);
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(int(i) == index);
    for (QAbstractButton* button : group)
        if (button->group())
            button->group()->setExclusive(true);
}
