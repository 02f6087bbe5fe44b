/*
 * Paints the game's screens from a game state that it only reads, using the box, label and tile
 * primitives. The title, quiz and result screens lay a background first, as it covers what was
 * there, then put boxes and text on top. The verdict has no background, so the screen under it
 * must be painted before it.
 */
#include "render/Screens.h"

#include "game/ElementTable.h"
#include "game/ResultScore.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"
#include "res/ResourceIds.h"

namespace {

const CString LabelFace = "ＭＳ 明朝";
const CSize StarfieldTile{110, 85};
const CRect DrawingArea{0, 0, 500, 400};

// Mode 1 centres the text in rect with a transparent background, so the zero position and the
// background colour have no effect.
void DrawBlackLabel(CDC& dc, int size, const CString& text, CRect rect)
{
    DrawLabel(dc, 0, 0, 0x000000, 0x000000, size, LabelFace, text, 1, rect);
}

}  // namespace

void PaintTitleScreen(CDC& dc)
{
    CBitmap logo;
    logo.LoadBitmap(IDB_TITLE_LOGO);
    CDC memory;
    // BitBlt copies from a canvas, not from a bitmap, so the logo is selected into a memory canvas
    // first.
    memory.CreateCompatibleDC(&dc);
    CBitmap* previous = memory.SelectObject(&logo);

    // Starting at -1 keeps the pen's outline at the top and left off the drawing area.
    FillBox(dc, 0xFFFFFF, CRect(-1, -1, 500, 400));
    dc.BitBlt(100, 60, 290, 45, &memory, 0, 0, SRCCOPY);

    memory.SelectObject(previous);
    logo.DeleteObject();
    memory.DeleteDC();

    DrawLabel(dc, 30, 280, 0x000000, 0xFFFFFF, 90, LabelFace, TitleNotice, 0, CRect());
}

void PaintQuizScreen(CDC& dc, const GameState& state)
{
    TileBitmap(dc, IDB_STARFIELD_TILE, StarfieldTile, DrawingArea);

    using namespace ScreenRects;
    for (const CRect& box : {QuestionBox, RemainingBox, TopChoiceBox, LeftChoiceBox, BottomChoiceBox, RightChoiceBox})
        dc.Rectangle(box);

    const CurrentQuestion& question = state.question;
    CString remaining;
    // Padded to three digits, so that 7 left reads 残り007問.
    remaining.Format("残り%03d問", int(state.remaining));
    DrawBlackLabel(dc, 330, ElementTable[question.answer].name, QuestionBox);
    DrawBlackLabel(dc, 160, remaining, RemainingBox);
    // The order here decides which box shows which choice: slot 0 is the top, then left, bottom
    // and right.
    const CRect choiceBoxes[4] = {TopChoiceBox, LeftChoiceBox, BottomChoiceBox, RightChoiceBox};
    for (int slot = 0; slot < 4; ++slot)
        DrawBlackLabel(dc, 300, ElementTable[question.choices[slot]].symbol, choiceBoxes[slot]);
}

void PaintVerdict(CDC& dc, bool correct)
{
    // A COLORREF has red in its low byte, so 0x0000FF is red; the size is in tenths of a point, so
    // 2000 is 200 points.
    DrawLabel(dc, 0, 0, 0x0000FF, 0x000000, 2000, LabelFace, correct ? "○" : "×", 1, DrawingArea);
}

void PaintResultScreen(CDC& dc, const GameState& state)
{
    TileBitmap(dc, IDB_STARFIELD_TILE, StarfieldTile, DrawingArea);
    const CRect box{50, 50, 450, 280};
    dc.Rectangle(box);
    const GameSettings& s = state.settings;
    DrawBlackLabel(dc, 200, FormatResultText(state.rate, s.first, s.last, s.count, state.wrong), box);
}
