#pragma once

#include <QPainter>
#include <QString>
#include <QWidget>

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
