/*
 * Has the page record the message boxes it shows, and for ModalCloser close dialogs as well, for
 * as long as a C++ object lives. Each object holds the id of one watch, begun when its State is
 * built and ended when that is destroyed. The results stay on the page and are fetched anew at
 * each question.
 */
#include "tests/probe/Modal.h"

#include <emscripten.h>

#include "tests/probe/web/Page.h"

namespace probe {
namespace {

// clang-format off
EM_JS(int, probe_watch, (int closeDialogs), { return Module.probe.watch(!!closeDialogs); });
// Ends the watch and so the use of its id: the functions below look the id up without a check.
EM_JS(void, probe_unwatch, (int id), { Module.probe.unwatch(id); });
EM_JS(int, probe_watched_count, (int id), { return Module.probe.watchers.get(id).shown.length; });
EM_JS(int, probe_watched_dialogs, (int id), { return Module.probe.watchers.get(id).dialogs; });
EM_JS(int, probe_watched_icon, (int id, int at), { return Module.probe.watchers.get(id).shown[at].icon; });
// One of the texts of a recorded box (0 its text, 1 its caption, 2 its owner"s), for TakeText.
EM_JS(int, probe_watched_text, (int id, int at, int which), {
    const m = Module.probe.watchers.get(id).shown[at];
    Module.probeText = [m.text, m.caption, m.owner][which];
    return lengthBytesUTF8(Module.probeText);
});
// clang-format on

std::vector<ShownMessage> Recorded(int watcher)
{
    std::vector<ShownMessage> shown;
    // The texts share one slot on the page, so each must be taken before the next is asked for.
    // The braces guarantee this, since their elements are evaluated from left to right.
    for (int i = 0, n = probe_watched_count(watcher); i < n; ++i)
        shown.push_back({TakeText(probe_watched_text(watcher, i, 0)), TakeText(probe_watched_text(watcher, i, 1)),
                         TakeText(probe_watched_text(watcher, i, 2)), MessageIcon(probe_watched_icon(watcher, i))});
    return shown;
}

std::vector<std::string> TextsOf(const std::vector<ShownMessage>& shown)
{
    std::vector<std::string> texts;
    for (const ShownMessage& m : shown)
        texts.push_back(m.text);
    return texts;
}

}  // namespace

// The watching is the page's: a message box waits for its answer without the program's loop.
struct MessageBoxWatcher::State {
    // The 0 leaves dialogs alone; ModalCloser passes 1.
    int id = probe_watch(0);
    ~State() { probe_unwatch(id); }
};
MessageBoxWatcher::MessageBoxWatcher() : m_state(std::make_unique<State>()) {}
MessageBoxWatcher::~MessageBoxWatcher() = default;
std::vector<std::string> MessageBoxWatcher::Texts() const { return TextsOf(Shown()); }
std::vector<ShownMessage> MessageBoxWatcher::Shown() const { return Recorded(m_state->id); }

struct ModalCloser::State {
    int id = probe_watch(1);
    ~State() { probe_unwatch(id); }
};
ModalCloser::ModalCloser() : m_state(std::make_unique<State>()) {}
ModalCloser::~ModalCloser() = default;
// Counted by the page, apart from the message boxes that MessageTexts lists.
int ModalCloser::Dialogs() const { return probe_watched_dialogs(m_state->id); }
std::vector<std::string> ModalCloser::MessageTexts() const { return TextsOf(Recorded(m_state->id)); }

}  // namespace probe
