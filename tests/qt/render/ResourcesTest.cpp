/*
 * Looks up embedded pictures and the icon by id, checking known sizes and that a failed lookup
 * gives a null image.
 */
#include <gtest/gtest.h>

#include "platform/qt/Resources.h"
#include "res/ResourceIds.h"

TEST(Resources, PicturesAreFoundByTheirIdsAndMissingOnesGiveNullImages)
{
    EXPECT_EQ(LoadBitmapResource(IDB_TITLE_LOGO).size(), QSize(290, 45));
    EXPECT_EQ(LoadBitmapResource(IDB_STARFIELD_TILE).size(), QSize(110, 85));
    const QImage icon = LoadIconResource(IDR_APP_FRAME);
    ASSERT_FALSE(icon.isNull()) << "the icon reader plugin is missing or the icon is not embedded";
    EXPECT_GE(icon.width(), 32);
    // The id exists, as the icon above shows, but lookup also depends on the kind of resource.
    EXPECT_TRUE(LoadBitmapResource(IDR_APP_FRAME).isNull()) << "an icon id is not a bitmap";
    EXPECT_TRUE(LoadBitmapResource(4242).isNull());
    EXPECT_TRUE(LoadIconResource(4242).isNull());
}
