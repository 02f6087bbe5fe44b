#include <cstdlib>

#include <QApplication>
#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include "tools/Offscreen.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's suppressions, also for runs that CTest starts without the environment.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" TOVIK_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
#endif

// GoogleTest with a QApplication around it, on the offscreen platform with scaling switched off,
// so that pixel figures are exact (test discovery runs without CTest's environment). HOME and
// XDG_CONFIG_HOME point into a fresh temporary folder, where the tests can see whether anything
// was written, and which keeps the real ones out of reach.
int main(int argc, char** argv)
{
    UseUnscaledOffscreenPlatform(true);
    QByteArray base = qgetenv("TMPDIR");
    base = (base.isEmpty() ? QByteArray("/tmp") : base) + "/tovik-test-XXXXXX";
    if (!mkdtemp(base.data()))
        return 2;
    qputenv("HOME", base + "/home");
    qputenv("XDG_CONFIG_HOME", base + "/config");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the tests left there is theirs to check; the folder goes either way.
    QDir(QString::fromLocal8Bit(base)).removeRecursively();
    return result;
}
