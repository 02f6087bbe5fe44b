/*
 * Runs the quiz as a cycle of four phases: title, settings dialog, quiz, result and back to the
 * title. Paints, keys and clicks enter through functions that branch on state.phase; keys and
 * clicks during the quiz meet in HandleChoice, which moves on, repeats the question or ends the
 * game. GameState carries everything from one event to the next, so the phase and counters are
 * updated before the host is asked to draw them. Most drawing uses the current event's canvas, but
 * GoToTitle makes the view repaint itself.
 */
#include "game/GameController.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "game/ElementTable.h"
#include "game/QuestionGenerator.h"
#include "game/ResultScore.h"
#include "game/ScreenLayout.h"

namespace {

constexpr std::uint32_t VK_SPACE = 0x20;
constexpr std::uint32_t VK_LEFT = 0x25;
constexpr std::uint32_t VK_UP = 0x26;
constexpr std::uint32_t VK_RIGHT = 0x27;
constexpr std::uint32_t VK_DOWN = 0x28;

constexpr std::uint32_t White = 0x00FFFFFF;
constexpr LayoutRect WholeWindow{-5, -5, 500, 400};
constexpr std::uint32_t VerdictPauseMs = 300;

// Used only inside assert, so it has no caller when NDEBUG is defined; maybe_unused avoids a
// warning then.
[[maybe_unused]] bool SettingsNormalised(const GameSettings& s)
{
    return 1 <= s.first && s.first <= s.last && s.last <= ElementCount && 1 <= s.count && s.count <= MaxQuestionCount &&
           (s.order == QuestionOrder::Sequential || s.order == QuestionOrder::Random);
}

// Exactly one box holds the answer; the others hold any other element.
[[maybe_unused]] bool QuestionWellFormed(const GameState& state)
{
    const CurrentQuestion& q = state.question;
    // The answer is a zero-based index while the settings are element numbers: a range of 1 to 103
    // allows 0 to 102.
    if (q.answer < state.settings.first - 1 || q.answer > state.settings.last - 1) {
        return false;
    }
    int hits = 0;
    for (std::int8_t choice : q.choices) {
        if (choice < 0 || choice >= ElementCount) {
            return false;
        }
        hits += choice == q.answer ? 1 : 0;
    }
    return hits == 1;
}

std::optional<ChoiceSlot> SlotForKey(std::uint32_t key)
{
    switch (key) {
    case VK_UP:
        return ChoiceSlot::Top;
    case VK_LEFT:
        return ChoiceSlot::Left;
    case VK_DOWN:
        return ChoiceSlot::Bottom;
    case VK_RIGHT:
        return ChoiceSlot::Right;
    default:
        return std::nullopt;
    }
}

std::optional<ChoiceSlot> SlotAtPoint(std::int32_t x, std::int32_t y)
{
    if (ScreenLayout::TopChoiceBox.Contains(x, y))
        return ChoiceSlot::Top;
    if (ScreenLayout::LeftChoiceBox.Contains(x, y))
        return ChoiceSlot::Left;
    if (ScreenLayout::BottomChoiceBox.Contains(x, y))
        return ChoiceSlot::Bottom;
    if (ScreenLayout::RightChoiceBox.Contains(x, y))
        return ChoiceSlot::Right;
    return std::nullopt;
}

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

}  // namespace

void PaintPhase(GameState& state, GameHost& host, Canvas& canvas)
{
    switch (state.phase) {
    case GamePhase::Title:
        // Reseeds on every title paint. The clock counts whole seconds, so two paints within one
        // second give the same seed.
        host.Srand(host.Time());
        host.PaintTitleScreen(canvas);
        break;
    case GamePhase::Setup:
        host.PaintTitleScreen(canvas);
        break;
    case GamePhase::Quiz:
        host.PaintQuizScreen(canvas, state);
        break;
    case GamePhase::Result:
        // The phase is already Result here, so this redraws the stored rate without computing a
        // new one.
        ShowResult(state, host, canvas);
        break;
    default:
        break;
    }
}

void HandleKeyDown(GameState& state, GameHost& host, Canvas& canvas, std::uint32_t key)
{
    assert(key != 0);
    switch (state.phase) {
    case GamePhase::Title:
        if (key == VK_SPACE) {
            StartGame(state, host, canvas);
        }
        break;
    case GamePhase::Quiz:
        // A nonzero key tells HandleChoice to ignore the coordinates, which is why key 0 is
        // reserved for clicks.
        HandleChoice(state, host, canvas, key, 0, 0);
        break;
    case GamePhase::Result:
        GoToTitle(state, host);
        break;
    default:
        break;
    }
}

void HandleLeftButtonDown(GameState& state, GameHost& host, Canvas& canvas, std::int32_t x, std::int32_t y)
{
    switch (state.phase) {
    case GamePhase::Title:
        StartGame(state, host, canvas);
        break;
    case GamePhase::Quiz:
        HandleChoice(state, host, canvas, 0, x, y);
        break;
    case GamePhase::Result:
        GoToTitle(state, host);
        break;
    default:
        break;
    }
}

void GoToTitle(GameState& state, GameHost& host)
{
    // Must come before RepaintNow, whose paint routine chooses the screen by phase. The settings
    // are kept and become the dialog's starting values next time.
    state.phase = GamePhase::Title;
    host.RepaintNow();
}

void StartGame(GameState& state, GameHost& host, Canvas& canvas)
{
    GameSettings& settings = state.settings;

    // While the modal dialog is open, paints still show the title, but keys and clicks fall
    // through to the default branches and cannot start a second game.
    state.phase = GamePhase::Setup;
    GameHost::DialogValues values{settings.first, settings.last, settings.count,
                                  settings.order != QuestionOrder::Sequential ? 1 : 0};
    host.RunStartSettingsDialog(values);

    settings.first = values.fromNumber;
    settings.last = values.toNumber;
    settings.count = values.questionCount;
    // The low byte as a signed value: −1 (no radio button) stays −1 until normalised below.
    settings.order = static_cast<QuestionOrder>(static_cast<std::int8_t>(values.order & 0xFF));

    // Clamping comes before the swap, so both ends are valid element numbers: 200 and 5 become 103
    // and 5, then 5 and 103.
    settings.first = Clamp(settings.first, 1, ElementCount);
    settings.last = Clamp(settings.last, 1, ElementCount);
    if (settings.first > settings.last) {
        std::swap(settings.first, settings.last);
    }
    settings.count = Clamp(settings.count, 1, MaxQuestionCount);
    if (settings.order != QuestionOrder::Sequential && settings.order != QuestionOrder::Random) {
        settings.order = QuestionOrder::Sequential;
    }
    assert(SettingsNormalised(settings));

    state.phase = GamePhase::Quiz;
    state.wrong = 0;
    // Sequential order adds one before anything else, so every game begins at element number first.
    state.question.answer = static_cast<std::int8_t>(settings.first - 2);
    // Clears the title screen before the first quiz screen is drawn over it.
    host.FillBox(canvas, White, WholeWindow);
    // The current question is not counted: a game of 30 starts at 29 and drops to −1 on the
    // thirtieth right answer.
    state.remaining = settings.count - 1;
    // With first at 1 the answer is −1 on entry, and sequential order raises it to 0, the index of
    // element 1. Random order overwrites it.
    NextQuestion(state, host);
    assert(QuestionWellFormed(state));
    host.PaintQuizScreen(canvas, state);
}

void HandleChoice(GameState& state, GameHost& host, Canvas& canvas, std::uint32_t key, std::int32_t x, std::int32_t y)
{
    // Other keys, and clicks outside the four boxes, give no slot and leave the state untouched.
    const std::optional<ChoiceSlot> slot = key != 0 ? SlotForKey(key) : SlotAtPoint(x, y);
    if (!slot) {
        return;
    }
    assert(state.phase == GamePhase::Quiz);
    assert(QuestionWellFormed(state));
    assert(0 <= state.remaining && state.remaining < state.settings.count);

    if (state.question.choices[static_cast<std::size_t>(*slot)] == state.question.answer) {
        state.remaining = state.remaining - 1;
        host.PaintVerdict(canvas, true);
        host.Sleep(VerdictPauseMs);
        // In a game of one question, remaining goes from 0 to −1 on the first right answer, so no
        // further question is drawn up.
        if (state.remaining == -1) {
            ShowResult(state, host, canvas);
        } else {
            NextQuestion(state, host);
            assert(QuestionWellFormed(state));
            host.PaintQuizScreen(canvas, state);
        }
    } else {
        // Held at the top rather than wrapping: the count has no other bound.
        if (state.wrong < std::numeric_limits<std::int32_t>::max()) {
            state.wrong = state.wrong + 1;
        }
        host.PaintVerdict(canvas, false);
        host.Sleep(VerdictPauseMs);
        // The question and remaining stay as they were, so the player tries again until right; the
        // repaint replaces the verdict's mark.
        host.PaintQuizScreen(canvas, state);
    }
}

void ShowResult(GameState& state, GameHost& host, Canvas& canvas)
{
    // The rate includes a random draw, so it is computed once, on leaving the quiz. Otherwise each
    // repaint of the result would show a different figure.
    if (state.phase != GamePhase::Result) {
        const GameSettings& s = state.settings;
        // For elements 1 to 103, 30 questions and no mistakes the base is 112, so the rate falls
        // from 33.6 up to just under 35.1.
        state.rate = ComputeMasteryRate(s.first, s.last, s.count, state.wrong, host);
    }
    // Set after the test above, which relies on the old phase to recognise a game that has just
    // ended.
    state.phase = GamePhase::Result;
    host.PaintResultScreen(canvas, state);
}
