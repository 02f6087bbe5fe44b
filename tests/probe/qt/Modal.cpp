/*
 * Puts the Qt watchers of message boxes and dialogs behind the probe's own types, so that callers
 * get standard strings and the probe's icon values instead of Qt's. Each watcher lives in a State
 * that its wrapper owns, from construction to destruction, and the getters copy out what it has
 * recorded so far.
 */
#include "tests/probe/Modal.h"

#include "tests/support/ModalWindows.h"

namespace probe {

// The leading :: picks the global class; without it the name would mean the probe's class.
struct MessageBoxWatcher::State {
    ::MessageBoxWatcher watcher;
};
MessageBoxWatcher::MessageBoxWatcher() : m_state(std::make_unique<State>()) {}
// Defaulted here, where State is complete, because unique_ptr can't delete an incomplete type.
MessageBoxWatcher::~MessageBoxWatcher() = default;
std::vector<std::string> MessageBoxWatcher::Texts() const
{
    std::vector<std::string> texts;
    for (const ::ShownMessage& m : m_state->watcher.shown)
        texts.push_back(m.text.toStdString());
    return texts;
}

std::vector<ShownMessage> MessageBoxWatcher::Shown() const
{
    std::vector<ShownMessage> shown;
    for (const ::ShownMessage& m : m_state->watcher.shown) {
        MessageIcon icon = MessageIcon::None;
        switch (m.icon) {
        case QMessageBox::Information:
            icon = MessageIcon::Information;
            break;
        case QMessageBox::Warning:
            icon = MessageIcon::Warning;
            break;
        case QMessageBox::Critical:
            icon = MessageIcon::Error;
            break;
        case QMessageBox::Question:
            icon = MessageIcon::Question;
            break;
        case QMessageBox::NoIcon:
            break;
        }
        shown.push_back({m.text.toStdString(), m.title.toStdString(), m.parentTitle.toStdString(), icon});
    }
    return shown;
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
    for (const ::ShownMessage& m : m_state->closer.messages)
        texts.push_back(m.text.toStdString());
    return texts;
}

}  // namespace probe
