/*
 * Presents template dialogs and their controls to assistive technology. Factory chooses an
 * interface class for a widget; these classes take the tree from the dialog's frames, frameOf
 * leading up and membersOf leading down, and read the widget's state when asked. Update stands in
 * the path of accessibility events and holds back an edit box's selection changes until its focus
 * has been announced. InstallDialogControlAccessibility hooks in both, and the TemplateDialog
 * constructor calls it before making any control.
 */
#include "platform/qt/DialogControlAccessible.h"

#include <algorithm>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

#include "platform/qt/DialogBuilder.h"

namespace {

// Looks at the direct parent only, which is enough because the template's controls are direct
// children of the dialog.
TemplateDialog* DialogOf(const QWidget* widget)
{
    return widget ? qobject_cast<TemplateDialog*>(widget->parentWidget()) : nullptr;
}

// Children and parent as the dialog's frames nest them, not as the widgets do: every control is
// the dialog's child widget, a frame included.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    // Must agree with members: a control listed under a group box has to name that box as its
    // parent, or walking up and down the tree would lead to different places.
    QAccessibleInterface* parent() const override
    {
        if (const TemplateDialog* dialog = DialogOf(widget()))
            if (QWidget* frame = dialog->frameOf(widget()))
                return QAccessible::queryAccessibleInterface(frame);
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return int(members().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> list = members();
        return index >= 0 && index < int(list.size()) ? QAccessible::queryAccessibleInterface(list[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QWidget*> list = members();
        // A null child is searched for as a null object, which isn't in the list, and so gives -1.
        const auto at = std::find(list.begin(), list.end(), child ? child->object() : nullptr);
        return at == list.end() ? -1 : int(at - list.begin());
    }

protected:
    // The child methods all go through this list and so agree on order and count. For a control
    // that is no group box membersOf returns an empty list, which makes it a leaf.
    virtual std::vector<QWidget*> members() const
    {
        const TemplateDialog* dialog = DialogOf(widget());
        return dialog ? dialog->membersOf(widget()) : std::vector<QWidget*>{};
    }
};

class DialogAccessible final : public ControlAccessible {
public:
    explicit DialogAccessible(TemplateDialog* dialog) : ControlAccessible(dialog, QAccessible::Dialog) {}

    // No frame holds a dialog, so the lookup by frame is skipped.
    QAccessibleInterface* parent() const override { return QAccessibleWidget::parent(); }

private:
    std::vector<QWidget*> members() const override
    {
        // Null asks for the items outside every frame; framed controls then appear only below
        // their group box, not twice.
        return static_cast<const TemplateDialog*>(widget())->membersOf(nullptr);
    }
};

class RadioAccessible final : public ControlAccessible {
public:
    explicit RadioAccessible(RadioButtonControl* radio) : ControlAccessible(radio, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = ControlAccessible::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << toggleAction();
        return names + ControlAccessible::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (!button()->isEnabled())
            return;
        // Uses click and not setChecked, because only click emits the clicked signal that sends
        // the dialog its command.
        if (name == toggleAction() || name == pressAction())
            button()->click();
        else
            ControlAccessible::doAction(name);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt's own edit box interface answers every attribute query with an empty run at the offset,
// which a screen reader takes as the end of the text and so reads the value a character short.
class EditAccessible final : public ControlAccessible,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QLineEdit* edit) : ControlAccessible(edit, QAccessible::EditableText) {}

    // The caller casts the void pointer straight back to the interface type. The bases lie at
    // different addresses within the object, so each must be converted to its own type first.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControlAccessible::interface_cast(type);
    }
    // Reads displayText, as the offset methods below do, so value, offsets and character count all
    // refer to the text on screen.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->displayText() : ControlAccessible::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            ControlAccessible::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = ControlAccessible::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // A line edit has at most one selection, so only index 0 can give a range; otherwise both
    // offsets are 0. The end is exclusive: "cd" selected in "abcdef" gives 2 and 4.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        // The interface passes an end, QLineEdit wants a length: 2 to 5 becomes start 2, length 3.
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // A negative or reversed range gives an empty string; an end beyond the text is cut off by
        // mid.
        if (startOffset < 0 || endOffset < startOffset)
            return {};
        return edit()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = edit()->displayText();
        // The place after the last character holds no character, so an offset equal to the length
        // gives an empty rectangle.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect box = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        // Left-aligned and short enough never to scroll: the characters start at the box's left.
        const int x = box.left() + 2 + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(x, box.top() + (box.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        // Callers expect screen coordinates. Mapping the corner is enough, as the size stays the
        // same.
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // A line edit scrolls by following its cursor, so the cursor is moved to the end and then to
    // the start. The start comes last and wins if both don't fit; the cursor stays there.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One run of the default attributes, over the whole text.
        const int count = characterCount();
        // The offset just after the last character is still accepted: in a text of five
        // characters, 5 gives the run 0 to 5, while 6 gives -1 for both ends.
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // The insertion replaces the selection, so an empty range only inserts and an empty text
        // only deletes, which is how the two methods above use it. Unlike setText, insert keeps
        // the undo history.
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // Tested before the check on the parent, which is meant for controls and would turn away a
    // dialog owned by an ordinary window.
    if (auto* dialog = qobject_cast<TemplateDialog*>(object))
        return new DialogAccessible(dialog);
    // The object need not be a widget; the cast then gives null, which DialogOf accepts.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!DialogOf(widget))
        return nullptr;
    // Static texts and group boxes are read by their texts, as the system's controls are.
    if (qobject_cast<StaticTextControl*>(object))
        return new ControlAccessible(widget, QAccessible::StaticText);
    if (qobject_cast<GroupBoxControl*>(object))
        return new ControlAccessible(widget, QAccessible::Grouping);
    if (auto* radio = qobject_cast<RadioButtonControl*>(object))
        return new RadioAccessible(radio);
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return new EditAccessible(edit);
    // Push buttons and icons fall through to Qt's own interfaces, which name the dialog as parent.
    // That fits the constructor, which gives them no frame.
    return nullptr;
}

// The handler that was installed before Update, or null if there was none.
QAccessible::UpdateHandler systemHandler = nullptr;
// A QPointer clears itself when its widget is destroyed, so a new box at the same address can't
// pass for the one announced.
QPointer<QObject> announcedFocus;

// An edit box selects its text as it takes the focus, before the focus is announced (and a
// dialog's first box does so before the dialog is even shown): a screen reader would read the
// value as selected text ahead of the dialog's name or the box's label, then again with them.
// The announcement of the focus reads the selection anyway.
void Update(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus)
        announcedFocus = object;
    // Once the focus is announced elsewhere, a box is held back again until its next turn. The
    // static_cast relies on the qobject_cast before it, so their order matters.
    const bool early = event->type() == QAccessible::TextSelectionChanged && object != announcedFocus &&
                       qobject_cast<QLineEdit*>(object) && DialogOf(static_cast<QWidget*>(object));
    if (early)
        return;
    if (systemHandler) {
        systemHandler(event);
        return;
    }
    // With no handler of its own, Qt hands the event to the system's bridge.
    QAccessible::installUpdateHandler(nullptr);
    // Update is taken out for this call, since updateAccessibility calls the installed handler and
    // would come back here without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Update);
}

}  // namespace

void InstallDialogControlAccessibility()
{
    // The static's initialiser runs once, however many dialogs are built. A second run would get
    // Update back as the previous handler and store it in systemHandler, and Update would then
    // call itself.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        systemHandler = QAccessible::installUpdateHandler(Update);
        return true;
    }();
    (void)installed;
}
