/*
 * Paints each reference screen through GDI and compares it with its stored picture pixel by pixel,
 * passing over the screen's text areas.
 */
#include <gtest/gtest.h>

#include "tests/probe/Canvas.h"
#include "tests/render/reference/ReferenceScreens.h"

using namespace probe;

// Outside the text areas GDI draws every screen exactly as the Qt backend does.
TEST(ReferenceScreens, GdiDrawsWhatQtDrawsBesideTheText)
{
    for (const ReferenceScreen& screen : ReferenceScreens()) {
        SCOPED_TRACE(screen.file);
        const Picture reference = ResourcePicture(screen.resourceId);
        // The comparison covers the full 500 by 400 drawing, so a picture of another size has to
        // end the test here.
        ASSERT_EQ(reference.width, 500);
        ASSERT_EQ(reference.height, 400);
        const Picture drawn = Painted(screen.paint, 500, 400, White);
        auto inText = [&](int x, int y) {
            for (const CRect& area : screen.textAreas)
                if (area.PtInRect(CPoint(x, y)))
                    return true;
            return false;
        };
        EXPECT_TRUE(SamePixels(drawn, reference, Whole(drawn), inText));
        EXPECT_GT(Count(reference, Is(ReferenceMaskColour)), 0) << "the committed picture's masks";
    }
}
