#pragma once

#include <memory>

#include <QMessageBox>
#include <QString>
#include <QWidget>

// A modal box with one OK button over owner, captioned with the application's title as all the
// framework's messages are; the caller shows it with exec().
std::unique_ptr<QMessageBox> NewMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text);

// The data exchange's message: a modal warning box over the dialog, with one OK button.
void ShowDataExchangeMessage(QWidget* dialog, const QString& text);
