#include <QApplication>

#include <gtest/gtest.h>

// GoogleTest with a QApplication around it, on the offscreen platform with scaling switched off,
// so that pixel figures are exact (test discovery runs without CTest's environment), or fixed at
// TOVIK_TEST_SCALE_FACTOR where that is defined.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(name);
#ifdef TOVIK_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TOVIK_TEST_SCALE_FACTOR);  // a test of a high-density screen
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
