#pragma once

#include <memory>
#include <string>
#include <vector>

// Modal windows met from inside their own modal loops. Each helper acts from a timer while it
// lives, so it goes on the stack before the call that opens the window.
namespace probe {

enum class MessageIcon { None, Information, Warning, Error, Question };

struct ShownMessage {
    std::string text;
    std::string caption;
    std::string ownerCaption;  // of the window that owns the box
    MessageIcon icon;
};

// Every message box that opens while it lives is recorded (its text, UTF-8) and closed with its
// OK button; the program's own dialogs are left alone.
class MessageBoxWatcher {
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();
    std::vector<std::string> Texts() const;
    std::vector<ShownMessage> Shown() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// While it lives, closes every modal window that opens as soon as it shows: dialogs cancelled as
// Esc would, message boxes dismissed (their texts recorded).
class ModalCloser {
public:
    ModalCloser();
    ~ModalCloser();
    int Dialogs() const;  // how many modal windows opened
    std::vector<std::string> MessageTexts() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

}  // namespace probe
