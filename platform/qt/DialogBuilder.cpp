#include "platform/qt/DialogBuilder.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextLayout>
#include <QValidator>

#include "platform/DialogAccessibility.h"
#include "platform/MulDiv.h"
#include "platform/StandardIds.h"
#include "platform/WinApp.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/Resources.h"

namespace {

namespace ds = dlgstyle;

// A single-line edit box keeps the first line of a text pasted into it, as Windows' does: what
// comes in with a line break is cut there, and what stood after the insertion stays.
class FirstLineOfInsertions final : public QValidator {
public:
    using QValidator::QValidator;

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
    mutable QString m_last;
};

const char* const ControlIdProperty = "dialogControlId";

int CellHeight(const QFont& font)
{
    const CellMetrics cell = TextCellMetrics(font);
    return cell.ascent + cell.descent;
}

bool IsButtonType(const DialogItemTemplate& item, std::uint32_t type)
{
    return item.controlClass == DialogControlClass::Button && (item.style & ds::BS_TYPEMASK) == type;
}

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

// Static texts and group boxes are read by their texts, as the system's controls are.
QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object)
{
    if (auto* text = qobject_cast<StaticTextControl*>(object))
        return new QAccessibleWidget(text, QAccessible::StaticText);
    if (auto* box = qobject_cast<GroupBoxControl*>(object))
        return new QAccessibleWidget(box, QAccessible::Grouping);
    return nullptr;
}

void InstallControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, CellHeight(font)};
}

QRect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits units)
{
    return {MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4), MulDiv(cy, units.cy, 8)};
}

QFont DialogFontOf(const DialogTemplate& dialogTemplate)
{
    if (!(dialogTemplate.style & ds::DS_SETFONT) || !dialogTemplate.faceName)
        return PointFont(90, QStringLiteral("ＭＳ Ｐゴシック"));
    return PointFont(dialogTemplate.pointSize * 10, QString::fromUtf8(dialogTemplate.faceName));
}

StaticTextControl::StaticTextControl(const QString& text, bool centred, QWidget* parent)
    : QWidget(parent), m_text(text), m_centred(centred)
{
}

std::vector<StaticTextControl::Line> StaticTextControl::layoutLines() const
{
    std::vector<Line> lines;
    const QFont& f = font();
    const QFontMetrics metrics(f);
    const int lineHeight = CellHeight(f);
    int top = 0;
    for (const QString& paragraph : m_text.split(u'\n')) {
        int underlined = -1;
        const QString shown = StripMnemonics(paragraph, &underlined);
        if (shown.isEmpty()) {
            lines.push_back({shown, -1, QRect(m_centred ? width() / 2 : 0, top, 0, lineHeight)});
            top += lineHeight;
            continue;
        }
        QTextLayout layout(shown, f);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const int start = line.textStart();
            int length = line.textLength();
            // A wrapped line ends at the blank it was broken at; the blank takes no room.
            if (i + 1 < layout.lineCount())
                while (length > 0 && shown[start + length - 1].isSpace())
                    --length;
            const QString part = shown.mid(start, length);
            const int w = metrics.horizontalAdvance(part);
            const int mark = underlined >= start && underlined < start + length ? underlined - start : -1;
            lines.push_back({part, mark, QRect(m_centred ? (width() - w) / 2 : 0, top, w, lineHeight)});
            top += lineHeight;
        }
    }
    return lines;
}

void StaticTextControl::paintText(QPainter& painter) const
{
    painter.save();
    painter.translate(pos());
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int ascent = TextCellMetrics(font()).ascent;
    for (const Line& line : layoutLines()) {
        if (line.underlined < 0) {
            painter.drawText(line.rect.left(), line.rect.top() + ascent, line.text);
            continue;
        }
        QTextLayout layout(line.text, font());
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        layout.setFormats({QTextLayout::FormatRange{line.underlined, 1, underline}});
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(1e6);
        layout.endLayout();
        layout.draw(&painter, QPointF(line.rect.left(), line.rect.top() + ascent - textLine.ascent()));
    }
    painter.restore();
}

GroupBoxControl::GroupBoxControl(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupBoxControl::paintFrame(QPainter& painter) const
{
    painter.save();
    painter.translate(pos());
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setFont(font());
    paintOwnFrame(painter);
    painter.restore();
}

void GroupBoxControl::paintOwnFrame(QPainter& painter) const
{
    const int textHeight = CellHeight(font());
    const QRect frame(0, textHeight / 2, width() - 1, height() - textHeight / 2 - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (m_text.isEmpty())
        return;
    const int indent = BaseUnitsOf(font()).cx;
    const QRect textRect(indent, 0, width() - 2 * indent, textHeight);
    const QRect used = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, m_text);
    painter.fillRect(used.adjusted(-2, 0, 2, 0) & textRect.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, m_text);
}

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
    if (!group() || (!back && key != Qt::Key_Down && key != Qt::Key_Right) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton*> buttons = group()->buttons();
    const qsizetype count = buttons.size();
    qsizetype index = buttons.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
        QAbstractButton* next = buttons[(index + (back ? count - step : step)) % count];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    event->accept();
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_template(dialogTemplate)
{
    InstallFontSubstitutions();
    InstallControlAccessibility();
    setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    setFont(DialogFontOf(dialogTemplate));
    m_units = BaseUnitsOf(font());
    const QRect client =
        DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy, m_units);
    setFixedSize(client.size());
    setSizeGripEnabled(false);

    QButtonGroup* radioGroup = nullptr;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if (item.style & ds::WS_GROUP)
            radioGroup = nullptr;
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        const QRect rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, m_units);
        QWidget* widget = nullptr;
        switch (item.controlClass) {
        case DialogControlClass::Edit: {
            auto* edit = new QLineEdit(this);
            edit->setFrame(item.style & ds::WS_BORDER);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            edit->setValidator(new FirstLineOfInsertions(edit));
            widget = edit;
            break;
        }
        case DialogControlClass::Static:
            if ((item.style & ds::SS_TYPEMASK) == ds::SS_ICON) {
                auto* icon = new QLabel(this);
                const QImage image = LoadIconResource(item.resourceId);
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
        if (!qobject_cast<RadioButtonControl*>(widget))
            widget->setFocusPolicy(FocusPolicyOf(item));
        widget->setVisible(item.style & ds::WS_VISIBLE);
        m_items.push_back(widget);
    }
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

QWidget* TemplateDialog::itemById(int id) const
{
    const int index = indexOfId(id);
    return index < 0 ? nullptr : m_items[std::size_t(index)];
}

int TemplateDialog::defaultCommandId() const
{
    for (const DialogItemTemplate& item : m_template.items)
        if (IsButtonType(item, ds::BS_DEFPUSHBUTTON))
            return item.id;
    return IDOK;
}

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
    for (QWidget* widget : m_items)
        if (auto* text = qobject_cast<StaticTextControl*>(widget); text && text->isVisible())
            text->paintText(painter);
}

void TemplateDialog::reject() { command(IDCANCEL); }

void TemplateDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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

void CheckRadioInGroup(const std::vector<QAbstractButton*>& group, int index)
{
    for (QAbstractButton* button : group)
        if (button->group())
            button->group()->setExclusive(false);
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(int(i) == index);
    for (QAbstractButton* button : group)
        if (button->group())
            button->group()->setExclusive(true);
}

void ShowDataExchangeMessage(QWidget* dialog, const QString& text)
{
    const std::unique_ptr<QMessageBox> box = NewMessageBox(dialog, QMessageBox::Warning, text);
    box->setObjectName(QStringLiteral("dataExchangeMessage"));
    if (dialog)
        box->setFont(dialog->font());
    box->exec();
}
