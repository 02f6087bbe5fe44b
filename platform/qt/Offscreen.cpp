/*
 * Works through environment variables, which Qt reads as the application object is constructed;
 * later changes don't move a running application.
 */
#include "platform/qt/Offscreen.h"

#include <QByteArray>
#include <QtGlobal>

void UseUnscaledOffscreenPlatform(bool keepChosenPlatform)
{
    if (!keepChosenPlatform || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);
}
