/*
 * Checks the GDI side of the canvas against the system itself: brushes and fonts are made and
 * selected through the layer's classes, and raw GDI calls on the same handles and device context
 * then tell what really happened. Two tests follow the lifetime of objects deleted while selected,
 * one during painting and one as the canvas goes. The other two cover fonts: whether the face
 * served has the glyphs the program shows, and which height, weight and name a point size turns
 * into.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/ElementTable.h"
#include "game/ResultScore.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiHandle.h"
#include "platform/win32/WideText.h"
#include "render/Screens.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "tests/probe/Canvas.h"
#include "tests/win32/support/DibSection.h"

using probe::Mincho;

// A GDI object deleted while a canvas has it selected lives on until it is deselected, and goes then.
TEST(GdiCanvas, DeletedSelectedObjectIsFreedOnceDeselected)
{
    probe::Surface surface(100, 100);
    HGDIOBJ redHandle = nullptr;
    bool aliveWhileSelected = false;
    bool freedWhenDeselected = false;
    surface.Paint([&](CDC& dc) {
        CBrush red, blue;
        red.CreateSolidBrush(0x0000FF);
        blue.CreateSolidBrush(0xFF0000);
        // Kept as a bare handle because the wrapper is emptied of it below, while the test still
        // has to ask GDI about the object.
        redHandle = red.Handle()->object;
        dc.SelectObject(&red);
        EXPECT_EQ(GetCurrentObject(CanvasHdc(dc), OBJ_BRUSH), redHandle);
        red.DeleteObject();
        aliveWhileSelected = GetObjectType(redHandle) == OBJ_BRUSH;
        dc.SelectObject(&blue);
        // GetObjectType returns 0 for a handle that no longer names an object. Selecting blue is
        // what pushes red out of the context and lets it go.
        freedWhenDeselected = GetObjectType(redHandle) == 0;
    });
    EXPECT_TRUE(aliveWhileSelected);
    EXPECT_TRUE(freedWhenDeselected);
}

// The faces the screens and the dialogs ask for are Japanese ones, whether the system has them or
// stands in for them: every character they show has a glyph of its own in the face served.
TEST(GdiCanvas, MappedFaceHasEveryGlyphOfTheScreensTexts)
{
    std::string screens = "残り0123456789問○×" + std::string(TitleNotice) + FormatResultText(34.35, 1, 103, 30, 1234);
    for (const ElementEntry& e : ElementTable)
        screens += std::string(e.name) + e.symbol;
    std::string dialogs;
    for (const unsigned id : {IDD_START_SETTINGS, IDD_ABOUT_BOX}) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr);
        dialogs += dialog->caption;
        // Items with a resource number are left out: their text is not shown as characters.
        for (const DialogItemTemplate& item : dialog->items)
            if (!item.resourceId)
                dialogs += item.text;
    }
    const struct {
        const char* face;
        const std::string& texts;
    } cases[] = {{Mincho.c_str(), screens}, {"ＭＳ Ｐゴシック", dialogs}};
    HDC screen = GetDC(nullptr);
    for (const auto& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(330, c.face));
        HGDIOBJ previous = SelectObject(screen, font.Handle()->object);
        std::wstring texts = Widen(c.texts);
        // A line break is layout, has no glyph and would be reported as missing.
        std::erase(texts, L'\n');
        std::vector<WORD> glyphs(texts.size());
        // Gives one index per UTF-16 unit, with 0xFFFF for a character the selected font lacks, so
        // index i below matches character i of the text.
        GetGlyphIndicesW(screen, texts.c_str(), int(texts.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        wchar_t served[LF_FACESIZE] = {};
        GetTextFaceW(screen, LF_FACESIZE, served);
        // The face name has to be asked for before this, while the font is still selected; the
        // font must be out of the context before it is destroyed at the end of the pass.
        SelectObject(screen, previous);
        std::printf("%s is served by %s\n", c.face, Narrow(served).c_str());
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << c.face << " served by " << Narrow(served) << ": no glyph for \""
                                         << Narrow(texts.substr(i, 1)) << "\"";
    }
    ReleaseDC(nullptr, screen);
}

TEST(GdiCanvas, DeletedItPutsTheContextsOwnObjectsBackAndFreesWhatItHeld)
{
    DibSection surface(10, 10);
    HDC hdc = surface.Hdc();
    HBRUSH own = CreateSolidBrush(0x00FF00);
    SelectObject(hdc, own);
    // Brush and background mode are moved off their defaults first, so that both the canvas's
    // fresh state and the later restoring can be told apart from doing nothing.
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ fontBefore = GetCurrentObject(hdc, OBJ_FONT);
    HGDIOBJ penBefore = GetCurrentObject(hdc, OBJ_PEN);
    HGDIOBJ brushHandle = nullptr, fontHandle = nullptr;
    {
        // Declared before the brush and the font, so it is destroyed after them, in the reverse
        // order of declaration.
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
    // Takes the test's own brush out of the context before deleting it.
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteObject(own);
}

TEST(GdiCanvas, PointFontsAskForTheEmHeightInTheFaceNamed)
{
    struct Case {
        const char* shows;
        int size;
        const char* face;
        // Negative, as LOGFONT counts an em height rather than a cell height. Sizes are in tenths
        // of a point: 330 gives 330 × 96 ÷ 720 = 44, so -44.
        LONG height;
    } cases[] = {
        {"9 points at 96 DPI", 90, "ＭＳ 明朝", -12},
        {"33 points", 330, "ＭＳ 明朝", -44},
        {"16 points: 21.33 rounds down", 160, "ＭＳ 明朝", -21},
        {"20 points: 26.67 rounds up, as MulDiv does", 200, "ＭＳ 明朝", -27},
        {"200 points", 2000, "ＭＳ 明朝", -267},
        {"another face, as given", 120, "ＭＳ Ｐゴシック", -16},
    };
    DibSection surface(1, 1);
    std::unique_ptr<CDC> dc(NewCanvasOnHdc(surface.Hdc()));
    // The heights in the table hold only at this resolution.
    ASSERT_EQ(GetDeviceCaps(surface.Hdc(), LOGPIXELSY), 96);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // The same height is expected with no reference canvas as with one.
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
