/*
 * Builds one-button message boxes that the caller owns, and shows the data exchange's warning by
 * running one modally and destroying it on return.
 */
#include "platform/qt/MessageBox.h"

#include <QGuiApplication>

#include "platform/WinApp.h"

std::unique_ptr<QMessageBox> NewMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    const CWinApp* app = AfxGetApp();
    // With no application object the caption falls back to Qt's display name.
    const QString title =
        app ? QString::fromStdString(app->GetAppTitle().str()) : QGuiApplication::applicationDisplayName();
    return std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, owner);
}

void ShowDataExchangeMessage(QWidget* dialog, const QString& text)
{
    const std::unique_ptr<QMessageBox> box = NewMessageBox(dialog, QMessageBox::Warning, text);
    box->setObjectName(QStringLiteral("dataExchangeMessage"));
    if (dialog)
        box->setFont(dialog->font());
    box->exec();
}
