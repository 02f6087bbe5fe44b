#include <QApplication>
#include <QGuiApplication>
#include <QString>

#include "platform/WinApp.h"
#include "platform/qt/FontMapping.h"
#include "res/VersionInfo.h"

// The program's entry: the Qt application around the one application object.
int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    const VersionInfoResource& version = AppVersionInfo();
    QCoreApplication::setApplicationName(QString::fromUtf8(version.internalName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version.productVersionText));
    QCoreApplication::setOrganizationName(QString::fromUtf8(version.companyName));
    QGuiApplication::setDesktopFileName(QStringLiteral("tovik"));  // the installed tovik.desktop
    InstallFontSubstitutions();

    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    return app->Run();
}
