/*
 * Checks the canvas classes against real GDI: what selecting, drawing and deleting return, and
 * which GDI objects are alive at each point. Drawing goes to a Surface whose pixels are read
 * afterwards, while object lifetimes are checked by asking GDI about raw handles kept from the
 * wrappers. Expected text sizes are measured at run time, so they follow the installed font.
 */
#include <gtest/gtest.h>

#include "support/DibSurface.h"

using namespace dib;

// Each call has to come back with its failure value, null, FALSE or 0, and must not reach GDI with
// a null context.
TEST(Canvas, AttachedToNothingItDoesNothing)
{
    CDC dc;
    CBrush brush;
    brush.CreateSolidBrush(0x0000FF);
    CFont font;
    font.CreatePointFont(90, Mincho);
    CDC other;
    EXPECT_EQ(CanvasHdc(dc), nullptr);
    EXPECT_EQ(dc.SelectObject(&brush), nullptr);
    EXPECT_EQ(dc.SelectObject(&font), nullptr);
    EXPECT_FALSE(dc.Rectangle(0, 0, 10, 10));
    EXPECT_EQ(dc.SetTextColor(0x0000FF), 0u);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), 0);
    EXPECT_FALSE(dc.TextOut(0, 0, "x"));
    EXPECT_EQ(dc.DrawText("x", CRect(0, 0, 10, 10), DT_CENTER), 0);
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, &other, 0, 0, SRCCOPY));
    EXPECT_FALSE(dc.DeleteDC());
}

// What SelectObject hands back and refuses, and that GDI objects go only when nothing holds them.
TEST(Canvas, SelectionHandsBackThePreviousObjectAndKeepsADeletedOneUntilDeselected)
{
    Surface surface(100, 100);
    // The raw handle is kept outside the wrapper, because after DeleteObject the CBrush can no
    // longer be asked for it. Both variables live outside the lambda so that they can be checked
    // after painting.
    HGDIOBJ redHandle = nullptr;
    bool aliveWhileSelected = false;
    surface.Paint([&](CDC& dc) {
        CBrush red, blue, empty;
        red.CreateSolidBrush(0x0000FF);
        blue.CreateSolidBrush(0xFF0000);
        redHandle = red.Handle()->object;
        // The context's initial brush comes back as an object of its own, which is selected again
        // at the end to restore the white fill.
        CBrush* stock = dc.SelectObject(&red);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(GetCurrentObject(CanvasHdc(dc), OBJ_BRUSH), redHandle);
        EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
        EXPECT_EQ(dc.SelectObject(&empty), nullptr) << "an object never created is not selected";
        CBitmap bitmap;
        // The bitmap object now shares the brush's handle, so its C++ type and the GDI object
        // behind it disagree.
        bitmap.Attach(blue.Handle());
        EXPECT_EQ(dc.SelectObject(&bitmap), nullptr) << "a brush is no bitmap, nor is this a memory canvas";

        // Gives up the wrapper's hold, but the canvas still has the brush selected, so the GDI
        // object has to live on and the next rectangle is still red.
        red.DeleteObject();
        aliveWhileSelected = GetObjectType(redHandle) == OBJ_BRUSH;
        dc.Rectangle(10, 10, 20, 20);
        // The canvas remembers the CBrush itself, so it hands back &red although that object has
        // been deleted.
        EXPECT_EQ(dc.SelectObject(&blue), &red);
        EXPECT_EQ(GetObjectType(redHandle), 0u) << "freed once deselected";
        dc.Rectangle(30, 30, 40, 40);
        EXPECT_EQ(dc.SelectObject(stock), &blue);
        dc.Rectangle(50, 50, 60, 60);
    });
    EXPECT_TRUE(aliveWhileSelected);
    EXPECT_EQ(surface.At(15, 15), Rgb(255, 0, 0)) << "the deleted brush still filled";
    EXPECT_EQ(surface.At(35, 35), Rgb(0, 0, 255));
    EXPECT_EQ(surface.At(55, 55), White);
    // The rectangle's corner is drawn by the default black pen; its inside, one line above, by the
    // white stock brush.
    EXPECT_EQ(surface.At(50, 50), Black);
}

TEST(Canvas, DeletedItPutsTheContextsOwnObjectsBackAndFreesWhatItHeld)
{
    Surface surface(10, 10);
    HDC hdc = surface.Hdc();
    // A brush selected from outside, before any canvas exists. The canvas must hide it behind
    // fresh defaults while it lives and put it back when it goes.
    HBRUSH own = CreateSolidBrush(0x00FF00);
    SelectObject(hdc, own);
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ fontBefore = GetCurrentObject(hdc, OBJ_FONT);
    HGDIOBJ penBefore = GetCurrentObject(hdc, OBJ_PEN);
    HGDIOBJ brushHandle = nullptr, fontHandle = nullptr;
    {
        std::unique_ptr<CDC> dc(NewCanvasOnHdc(hdc));
        EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH)) << "fresh defaults";
        EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetBkMode(hdc), OPAQUE);
        CBrush brush;
        brush.CreateSolidBrush(0x0000FF);
        CFont font;
        font.CreatePointFont(90, Mincho, dc.get());
        dc->SelectObject(&brush);
        dc->SelectObject(&font);
        brushHandle = brush.Handle()->object;
        fontHandle = font.Handle()->object;
    }  // the objects go first, still selected; then the canvas
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), own);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_FONT), fontBefore);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), penBefore);
    EXPECT_EQ(GetObjectType(brushHandle), 0u);
    EXPECT_EQ(GetObjectType(fontHandle), 0u);
    // GDI does not delete a brush that is still selected, so another one takes its place first.
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteObject(own);
}

// The size is in tenths of a point and the height is size * 96 / 720, rounded: 160 gives 21.33 and
// so 21, 200 gives 26.67 and so 27. It is negative because that asks for the height of the
// characters themselves, while a positive one would include the internal leading.
TEST(Canvas, PointFontsAskForTheEmHeightInTheFaceNamed)
{
    struct Case {
        const char* shows;
        int size;
        const char* face;
        LONG height;
    } cases[] = {
        {"9 points at 96 DPI", 90, "ＭＳ 明朝", -12},
        {"33 points", 330, "ＭＳ 明朝", -44},
        {"16 points: 21.33 rounds down", 160, "ＭＳ 明朝", -21},
        {"20 points: 26.67 rounds up, as MulDiv does", 200, "ＭＳ 明朝", -27},
        {"200 points", 2000, "ＭＳ 明朝", -267},
        {"another face, as given", 120, "ＭＳ Ｐゴシック", -16},
    };
    Surface surface(1, 1);
    std::unique_ptr<CDC> dc(NewCanvasOnHdc(surface.Hdc()));
    // The heights in the table hold at 96 DPI alone, so on another resolution the test stops here.
    ASSERT_EQ(GetDeviceCaps(surface.Hdc(), LOGPIXELSY), 96);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // Without a reference canvas the font has to come out the same as with one on this
        // context.
        for (CDC* reference : {static_cast<CDC*>(nullptr), dc.get()}) {
            CFont font;
            ASSERT_TRUE(font.CreatePointFont(c.size, c.face, reference));
            LOGFONTW requested{};
            ASSERT_EQ(GetObjectW(font.Handle()->object, sizeof requested, &requested), int(sizeof requested));
            EXPECT_EQ(requested.lfHeight, c.height);
            EXPECT_EQ(requested.lfWeight, FW_NORMAL);
            EXPECT_FALSE(requested.lfItalic || requested.lfUnderline || requested.lfStrikeOut);
            EXPECT_EQ(requested.lfCharSet, DEFAULT_CHARSET);
            EXPECT_EQ(Narrow(requested.lfFaceName), c.face);
        }
    }
}

TEST(Canvas, MemoryCanvasCopiesItsBitmapAndNothingWithoutOne)
{
    Surface surface(300, 100);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(4242));
    EXPECT_EQ(missing.Handle(), nullptr);
    surface.Paint([](CDC& dc) {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
        // Returns TRUE although nothing is copied; that the surface stays as it was is checked
        // after painting.
        EXPECT_TRUE(dc.BitBlt(0, 0, 110, 85, &memory, 0, 0, SRCCOPY)) << "no bitmap yet: nothing copied";
        CBitmap tile;
        ASSERT_TRUE(tile.LoadBitmap(9001));
        CBitmap* initial = memory.SelectObject(&tile);
        ASSERT_NE(initial, nullptr);
        EXPECT_TRUE(dc.BitBlt(120, 10, 50, 40, &memory, 60, 45, SRCCOPY));
        EXPECT_EQ(memory.SelectObject(initial), &tile);
        EXPECT_TRUE(memory.DeleteDC());
        // The first call detached the canvas, so the second finds nothing to delete.
        EXPECT_FALSE(memory.DeleteDC());
    });
    EXPECT_EQ(surface.At(0, 0), Untouched);
    EXPECT_EQ(surface.At(109, 84), Untouched);
    const Picture tile = ResourcePicture(9001);
    const Picture shown = surface.Shot();
    // The source starts at 60, 45 and is 50 by 40, so it is the tile's part from 60, 45 to 110,
    // 85.
    EXPECT_EQ(Crop(shown, CRect(120, 10, 170, 50)), Crop(tile, CRect(60, 45, 110, 85)));
    // Counts changed pixels on the whole surface: exactly the 2000 of the copied part, so neither
    // copy wrote anywhere else.
    EXPECT_EQ(Count(shown, [](Pixel p) { return p != Untouched; }), 50 * 40);
}

TEST(Canvas, DrawTextCentresEachLineBreaksOnlyAtLineFeedsAndClips)
{
    const TextBox a = MeasureText(200, Mincho, L"元素"), b = MeasureText(200, Mincho, L"出題数 -- 030");
    const int line = a.height;
    int height = 0;
    const Picture image = Painted(
        [&](CDC& dc) {
            CFont font;
            font.CreatePointFont(200, Mincho);
            dc.SelectObject(&font);
            // The text is drawn on an opaque background, so each line's cell becomes a green box
            // whose bounds give its position and width.
            dc.SetBkColor(RGB(0, 255, 0));
            // The rectangle is three lines high and the text has four, so the last one falls
            // outside.
            height = dc.DrawText("元素\n\n出題数 -- 030\n元素", CRect(100, 10, 400, 10 + 3 * line), DT_CENTER);
        },
        500, 200);
    // The returned height counts all four lines, the empty and the clipped one included.
    EXPECT_EQ(height, 4 * line);
    struct Row {
        const char* shows;
        int top;
        int width;
    } rows[] = {
        {"the first line, centred", 10, a.width},
        {"a line feed alone gives an empty line", 10 + line, 0},
        {"a longer line, centred", 10 + 2 * line, b.width},
        {"the fourth line lies below the rectangle: clipped", 10 + 3 * line, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shows);
        // Searches a band one line high across the whole picture, so text outside the rectangle's
        // sides would be found too.
        const CRect cell = BoundsOf(image, Is(GreenCell), CRect(0, r.top, 500, r.top + line));
        if (r.width == 0) {
            EXPECT_EQ(cell, CRect());
            continue;
        }
        EXPECT_TRUE(ExpectedRect(
            cell, CRect(100 + (300 - r.width) / 2, r.top, 100 + (300 - r.width) / 2 + r.width, r.top + line)));
    }
}
