/*
 * Builds a Qt dialog from a dialog template and turns its input into command ids. The constructor
 * settles the font and base units first, since the rectangles are computed from them, then makes
 * one widget per template item, so that m_items, m_frames and the template's items share one
 * index. Lookups by id, frame membership and accessible names rest on that. Clicks, Enter and Esc
 * meet in command, which passes the id to onCommand or, with no handler installed, closes the
 * dialog for IDOK and IDCANCEL alone.
 */
#include "platform/qt/DialogBuilder.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QValidator>

#include "platform/DialogAccessibility.h"
#include "platform/StandardIds.h"
#include "platform/qt/DialogControlAccessible.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/Resources.h"

namespace {

namespace ds = dlgstyle;

// A single-line edit box keeps the first line of a text pasted into it, as Windows' does: what
// comes in with a line break is cut there, and what stood after the insertion stays.
class FirstLineOfInsertions final : public QValidator {
public:
    using QValidator::QValidator;

    // Sees the whole text after an edit, not the insertion, and so finds the insertion by
    // comparing with m_last. Take "abcd" with x, a line break and y inserted after "ab": cut is 3,
    // kept is 2 and tail is 2, so the result is "abx" plus "cd", with the cursor at 3.
    State validate(QString& input, int& pos) const override
    {
        const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
        qsizetype cut = 0;
        while (cut < input.size() && !isBreak(input[cut]))
            ++cut;
        if (cut < input.size()) {
            qsizetype lastBreak = input.size() - 1;
            while (!isBreak(input[lastBreak]))
                --lastBreak;
            // The text before held no break: its start runs up to the first break at most, its
            // end lies after the last one.
            qsizetype kept = 0;
            while (kept < m_last.size() && kept < cut && m_last[kept] == input[kept])
                ++kept;
            // Old characters already counted in kept are left out here, so kept and tail together
            // can't exceed the old length.
            qsizetype tail = 0;
            while (tail < m_last.size() - kept && tail < input.size() - lastBreak - 1 &&
                   m_last[m_last.size() - 1 - tail] == input[input.size() - 1 - tail])
                ++tail;
            input = input.left(cut) + m_last.right(tail);
            pos = int(cut);
        }
        m_last = input;
        return Acceptable;
    }

private:
    // The text as it was last accepted. It is mutable because validate is const in QValidator but
    // has to remember it.
    mutable QString m_last;
};

// Holds the template id on the widget, which lets keyPressEvent get from the focused button to its
// command.
const char* const ControlIdProperty = "dialogControlId";

// The button kind is a number within the style, not a set of flags, so it is masked out and
// compared as a whole.
bool IsButtonType(const DialogItemTemplate& item, std::uint32_t type)
{
    return item.controlClass == DialogControlClass::Button && (item.style & ds::BS_TYPEMASK) == type;
}

// StrongFocus doubles as the mark of a tab stop: firstTabStop looks for exactly this policy.
Qt::FocusPolicy FocusPolicyOf(const DialogItemTemplate& item)
{
    const bool tabStop = item.style & ds::WS_TABSTOP;
    switch (item.controlClass) {
    case DialogControlClass::Static:
        return Qt::NoFocus;
    case DialogControlClass::Button:
        if (IsButtonType(item, ds::BS_GROUPBOX))
            return Qt::NoFocus;
        break;
    case DialogControlClass::Edit:
        break;
    }
    // A control without a tab stop still takes the focus when clicked.
    return tabStop ? Qt::StrongFocus : Qt::ClickFocus;
}

QRect ToQRect(const CRect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    return DialogBaseUnitsOf(QFontMetrics(font).horizontalAdvance(QString::fromUtf8(DialogBaseUnitLetters)),
                             CellHeight(font));
}

// The template is kept by reference, so it must outlive the dialog. The owner may be any widget;
// its top-level window becomes the parent.
TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_template(dialogTemplate)
{
    InstallFontSubstitutions();
    InstallDialogControlAccessibility();
    setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    const DialogFont dialogFont = DialogFontOf(dialogTemplate);
    setFont(PointFont(dialogFont.tenthsOfPoint, QString::fromUtf8(dialogFont.faceName)));
    m_units = BaseUnitsOf(font());
    const QRect client =
        ToQRect(DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy, m_units));
    setFixedSize(client.size());
    setSizeGripEnabled(false);

    // Radio buttons join the current group until an item with WS_GROUP clears it. The reset comes
    // before the item is built, so a radio button that carries WS_GROUP opens the new group
    // itself.
    QButtonGroup* radioGroup = nullptr;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if (item.style & ds::WS_GROUP)
            radioGroup = nullptr;
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        const QRect rect = ToQRect(DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, m_units));
        QWidget* widget = nullptr;
        switch (item.controlClass) {
        case DialogControlClass::Edit: {
            auto* edit = new QLineEdit(this);
            edit->setFrame(item.style & ds::WS_BORDER);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // One validator per box, as it remembers that box's text; the box is its parent and
            // deletes it.
            edit->setValidator(new FirstLineOfInsertions(edit));
            widget = edit;
            break;
        }
        case DialogControlClass::Static:
            if ((item.style & ds::SS_TYPEMASK) == ds::SS_ICON) {
                auto* icon = new QLabel(this);
                const QImage image = LoadIconResource(item.resourceId);
                // Without an image the label stays empty but is still added, which keeps the
                // indexes in step with the template.
                if (!image.isNull())
                    icon->setPixmap(QPixmap::fromImage(
                        image.width() == 32 && image.height() == 32
                            ? image
                            : image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
                widget = icon;
            } else {
                widget = new StaticTextControl(text, (item.style & ds::SS_TYPEMASK) == ds::SS_CENTER, this);
            }
            break;
        case DialogControlClass::Button:
            if (IsButtonType(item, ds::BS_GROUPBOX)) {
                // A frame drawn behind the controls it surrounds, which stay its siblings.
                widget = new GroupBoxControl(text, this);
            } else if (IsButtonType(item, ds::BS_AUTORADIOBUTTON)) {
                auto* radio = new RadioButtonControl(text, this);
                if (!radioGroup) {
                    radioGroup = new QButtonGroup(this);
                    radioGroup->setExclusive(true);
                }
                radioGroup->addButton(radio);
                connect(radio, &QAbstractButton::clicked, this, [this, id = item.id] { command(id); });
                widget = radio;
            } else {
                auto* button = new QPushButton(text, this);
                button->setDefault(IsButtonType(item, ds::BS_DEFPUSHBUTTON));
                connect(button, &QAbstractButton::clicked, this, [this, id = item.id] { command(id); });
                widget = button;
            }
            break;
        }
        widget->setProperty(ControlIdProperty, item.id);
        widget->setGeometry(rect);
        if (qobject_cast<QLabel*>(widget))
            widget->resize(32, 32);  // an icon control takes its icon's size
        // Radio buttons keep the policy of their own class; WS_TABSTOP in the template isn't
        // applied to them here.
        if (!qobject_cast<RadioButtonControl*>(widget))
            widget->setFocusPolicy(FocusPolicyOf(item));
        widget->setVisible(item.style & ds::WS_VISIBLE);
        m_items.push_back(widget);
    }
    // A second pass, because a group box may stand later in the template than the controls inside
    // it.
    m_frames.assign(m_items.size(), nullptr);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QWidget* widget = m_items[i];
        // Push buttons, icons and the group boxes themselves keep a null frame and so count as
        // lying directly in the dialog.
        if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<StaticTextControl*>(widget) &&
            !qobject_cast<RadioButtonControl*>(widget))
            continue;
        // The centre decides, so a control that sticks out over a frame's edge still belongs to
        // it.
        const QPoint centre = widget->geometry().center();
        // Of two nested boxes the inner one wins in either order: met second it replaces the
        // outer, while an outer one met second doesn't fit inside the box already chosen.
        for (QWidget* frame : m_items)
            if (qobject_cast<GroupBoxControl*>(frame) && frame->geometry().contains(centre) &&
                (!m_frames[i] || m_frames[i]->geometry().contains(frame->geometry())))
                m_frames[i] = frame;
    }
    // Read by the same index as m_items, so there must be a description for each template item, in
    // template order.
    const std::vector<DialogControlAccessibility> accessible = DescribeDialogControls(dialogTemplate);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->setAccessibleName(QString::fromStdString(accessible[i].name));
        m_items[i]->setAccessibleDescription(QString::fromStdString(accessible[i].description));
    }
    // Every control that can hold the focus is chained in template order, those taking clicks
    // only included: Tab skips them, but from one of them goes on from its place.
    QWidget* previous = nullptr;
    for (QWidget* widget : m_items) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

int TemplateDialog::indexOfId(int id) const
{
    for (std::size_t i = 0; i < m_template.items.size(); ++i)
        if (m_template.items[i].id == id)
            return int(i);
    return -1;
}

// Where several items share an id, only the first can be reached this way.
QWidget* TemplateDialog::itemById(int id) const
{
    const int index = indexOfId(id);
    return index < 0 ? nullptr : m_items[std::size_t(index)];
}

// Null means either that the control lies in no frame or that the widget is no item of this
// dialog.
QWidget* TemplateDialog::frameOf(const QWidget* control) const
{
    const auto at = std::find(m_items.begin(), m_items.end(), control);
    return at == m_items.end() ? nullptr : m_frames[std::size_t(at - m_items.begin())];
}

// A null frame selects the items whose own frame is null, which includes the group boxes. A widget
// other than a group box holds nothing and gives an empty list.
std::vector<QWidget*> TemplateDialog::membersOf(const QWidget* frame) const
{
    if (frame && !qobject_cast<const GroupBoxControl*>(frame))
        return {};
    std::vector<QWidget*> members;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_frames[i] == frame)
            members.push_back(m_items[i]);
    return members;
}

int TemplateDialog::defaultCommandId() const
{
    for (const DialogItemTemplate& item : m_template.items)
        if (IsButtonType(item, ds::BS_DEFPUSHBUTTON))
            return item.id;
    return IDOK;
}

// Tests isHidden and not isVisible, because DoModal asks before the dialog is shown: no control is
// visible then, but only those turned off explicitly are hidden.
QWidget* TemplateDialog::firstTabStop() const
{
    for (QWidget* widget : m_items)
        if (widget->focusPolicy() == Qt::StrongFocus && !widget->isHidden() && widget->isEnabled())
            return widget;
    return nullptr;
}

// Group boxes and static texts are drawn on the dialog's surface, beneath every control: the
// controls keep the template's order, in which assistive technology reads them, and a word wider
// than its static control still shows whole, as the substitute face is a little wider than the one
// the layout was made for.
void TemplateDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (QWidget* widget : m_items)
        if (auto* box = qobject_cast<GroupBoxControl*>(widget); box && box->isVisible())
            box->paintFrame(painter);
    // Texts come after all the frames, so a frame line can't cross out a text it overlaps.
    for (QWidget* widget : m_items)
        if (auto* text = qobject_cast<StaticTextControl*>(widget); text && text->isVisible())
            text->paintText(painter);
}

// Replaces QDialog's closing: with a handler installed, the dialog stays open unless that handler
// ends it.
void TemplateDialog::reject() { command(IDCANCEL); }

void TemplateDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric pad carries KeypadModifier, which is therefore ignored; Enter with
    // Shift, Ctrl or Alt goes to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A focused push button is the one Enter presses; otherwise the default button.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        command(focused ? focused->property(ControlIdProperty).toInt() : defaultCommandId());
        return;
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::command(int id)
{
    if (onCommand)
        onCommand(id);
    else if (id == IDOK || id == IDCANCEL)
        done(id);
}
