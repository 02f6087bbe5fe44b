/*
 * Builds the message box without showing it; the title falls back to Qt's display name while there
 * is no application object.
 */
#include "platform/qt/MessageBox.h"

#include <QGuiApplication>

#include "platform/WinApp.h"

std::unique_ptr<QMessageBox> NewMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    const CWinApp* app = AfxGetApp();
    const QString title =
        app ? QString::fromStdString(app->GetAppTitle().str()) : QGuiApplication::applicationDisplayName();
    return std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, owner);
}
