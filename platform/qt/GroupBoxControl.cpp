/*
 * Draws a group box with its parent's painter: paintFrame moves that painter to the box and
 * paintOwnFrame then works in the box's own coordinates, first the two-tone frame, then the
 * caption over its top line.
 */
#include "platform/qt/GroupBoxControl.h"

#include "platform/qt/DialogBuilder.h"
#include "platform/qt/FontMapping.h"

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
    // drawRect reaches one pixel past the rectangle's size, hence the -1s: at width 100 the dark
    // lines span x 0 to 98 and the light ones 1 to 99, just inside the clip.
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (m_text.isEmpty())
        return;
    const int indent = BaseUnitsOf(font()).cx;
    const QRect textRect(indent, 0, width() - 2 * indent, textHeight);
    const QRect used = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, m_text);
    // Blanks the frame line behind the caption, so it must come after the frame and before the
    // text.
    painter.fillRect(used.adjusted(-2, 0, 2, 0) & textRect.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, m_text);
}
