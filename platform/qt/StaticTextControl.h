#pragma once

#include <vector>

#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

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
