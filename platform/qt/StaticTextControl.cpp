/*
 * Lays out and paints a label's text line by line. layoutLines splits the text at line feeds,
 * strips the mnemonic markers, wraps each paragraph to the widget's width and stacks the lines
 * from the top in the control's own coordinates. paintText shifts the painter to the control's
 * place in its parent and draws those lines. Nothing is cached, so each call follows the current
 * size and font.
 */
#include "platform/qt/StaticTextControl.h"

#include <QFontMetrics>
#include <QTextLayout>

#include "platform/qt/FontMapping.h"
#include "platform/qt/Mnemonics.h"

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
            // An empty paragraph still takes a line's height, so in "a\n\nb" the b starts at twice
            // lineHeight.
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
            // The index counts from the paragraph's start, so it is rebased to the line: index 8
            // in a line starting at 6 becomes 2.
            const int mark = underlined >= start && underlined < start + length ? underlined - start : -1;
            // WordWrap never splits a word, so one wider than the control gives a negative left
            // when centred: (100 - 140) / 2 = -20.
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
        // The line is wrapped already; a huge width keeps it from breaking again.
        textLine.setLineWidth(1e6);
        layout.endLayout();
        // drawText takes the baseline but draw takes the layout's top, so subtracting the line's
        // own ascent puts both kinds of line on the same baseline.
        layout.draw(&painter, QPointF(line.rect.left(), line.rect.top() + ascent - textLine.ascent()));
    }
    painter.restore();
}
