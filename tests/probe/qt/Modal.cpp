#include "tests/probe/Modal.h"

#include "tests/support/ModalWindows.h"

namespace probe {

struct MessageBoxWatcher::State {
    ::MessageBoxWatcher watcher;
};
MessageBoxWatcher::MessageBoxWatcher() : m_state(std::make_unique<State>()) {}
MessageBoxWatcher::~MessageBoxWatcher() = default;
std::vector<std::string> MessageBoxWatcher::Texts() const
{
    std::vector<std::string> texts;
    for (const ShownMessage& m : m_state->watcher.shown)
        texts.push_back(m.text.toStdString());
    return texts;
}

struct ModalCloser::State {
    ::ModalCloser closer;
};
ModalCloser::ModalCloser() : m_state(std::make_unique<State>()) {}
ModalCloser::~ModalCloser() = default;
int ModalCloser::Dialogs() const { return m_state->closer.dialogs; }
std::vector<std::string> ModalCloser::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const ShownMessage& m : m_state->closer.messages)
        texts.push_back(m.text.toStdString());
    return texts;
}

}  // namespace probe
