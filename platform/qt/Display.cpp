#include "platform/qt/Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QtGlobal>

namespace {

QtMessageHandler qtHandler = nullptr;
std::string programName = "tovik";
std::string displayOption;  // the display that Qt's -display option names, quoted; empty without one

std::string Quoted(const char* variable)
{
    const char* value = std::getenv(variable);
    std::string quoted;
    if (value && *value)
        quoted.append(1, '"').append(value).append(1, '"');
    return quoted;
}

// The one fatal error Qt raises while it constructs the application is that no platform plugin
// could open its display; its own words then advise reinstalling the program, which is no help.
void PlainlyWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    const std::string display = Quoted("DISPLAY");
    const std::string wayland = Quoted("WAYLAND_DISPLAY");
    std::string japanese, english;
    if (!displayOption.empty()) {
        japanese = "-display の示すディスプレイ " + displayOption + " を開けません";
        english = "cannot open the display " + displayOption + " that -display names";
    } else if (display.empty()) {
        japanese = "ディスプレイを開けません（DISPLAY が設定されていません）";
        english = "cannot open the display: DISPLAY is not set";
    } else {
        japanese = "DISPLAY の示すディスプレイ " + display + " を開けません";
        english = "cannot open the display " + display + " that DISPLAY names";
    }
    if (!wayland.empty()) {
        japanese += "（WAYLAND_DISPLAY は " + wayland + "）";
        english += " (WAYLAND_DISPLAY is " + wayland + ")";
    }
    std::fprintf(stderr, "%s: %s。\n%s: %s.\n", programName.c_str(), japanese.c_str(), programName.c_str(),
                 english.c_str());
    std::fflush(stderr);
    // Nothing of the program has started; Qt's half-made application is left as it is.
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    if (argc > 0 && argv[0] && *argv[0]) {
        programName = argv[0];
        programName.erase(0, programName.rfind('/') + 1);
    }
    // Qt takes its options out of argv as it reads them: the display option is noted first.
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] && (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0))
            displayOption = std::string(1, '"').append(argv[i + 1]).append(1, '"');
    qtHandler = qInstallMessageHandler(PlainlyWithoutDisplay);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    return app;
}
