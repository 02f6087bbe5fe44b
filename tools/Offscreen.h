#pragma once

#include <QtGlobal>

// Before the application object: Qt on the offscreen platform with no scale factor and no forced
// font DPI, so that what is drawn has exact pixel figures. keepChosenPlatform leaves a platform
// that the environment names already (a test that gives the offscreen platform a screen of its own).
// For the tests, the benchmarks and the screen pictures; the program itself runs on the desktop's.
inline void UseUnscaledOffscreenPlatform(bool keepChosenPlatform = false)
{
    if (!keepChosenPlatform || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);
}
