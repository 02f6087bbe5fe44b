/*
 * Redraws each reference screen and compares it pixel by pixel with its committed picture.
 */
#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "tests/qt/render/reference/QtReference.h"

using namespace probe;

// The committed pictures the Windows tests compare GDI's screens with are what Qt draws now.
TEST(ReferenceScreens, CommittedPicturesAreWhatQtDraws)
{
    for (const ReferenceScreen& screen : ReferenceScreens()) {
        SCOPED_TRACE(screen.file);
        const QImage committed(QStringLiteral(TOVIK_REFERENCE_DIR "/") + QString::fromLatin1(screen.file));
        // A file that cannot be loaded gives a null image of size 0 × 0, so this also catches a
        // missing picture.
        ASSERT_EQ(committed.size(), QSize(500, 400)) << "no picture at " TOVIK_REFERENCE_DIR;
        const QImage drawn = RenderReference(screen);
        EXPECT_TRUE(SamePixels(drawn, committed.convertToFormat(QImage::Format_RGB32), drawn.rect()))
            << "out of date: cmake --build build --target update-reference-screens";
        // Shows that the text areas really were masked; two unmasked pictures could also agree.
        EXPECT_GT(Count(drawn, Is(ReferenceMaskColour)), 0);
    }
}
