#include <thread>

#include <QApplication>
#include <QString>

#include "platform/WinApp.h"
#include "platform/qt/FontMapping.h"
#include "res/VersionInfo.h"

// The font configuration library under Qt's font database, when the process has it (Qt's own
// libraries bring it in on X11). Loading its configuration is the largest part of the first text.
extern "C" int FcInit() __attribute__((weak));

// The program's entry: the Qt application around the one application object.
int main(int argc, char** argv)
{
    // The font configuration loads on a second thread while Qt starts and connects to the
    // display, instead of when the first text is laid out; it touches no Qt object, and it is
    // done before any text is.
    std::thread fontConfiguration;
    if (FcInit)
        fontConfiguration = std::thread([] { FcInit(); });
    QApplication qtApp(argc, argv);
    if (fontConfiguration.joinable())
        fontConfiguration.join();

    const VersionInfoResource& version = AppVersionInfo();
    QCoreApplication::setApplicationName(QString::fromUtf8(version.internalName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version.productVersionText));
    QCoreApplication::setOrganizationName(QString::fromUtf8(version.companyName));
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
