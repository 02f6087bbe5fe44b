#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Dialog.h"

// Helpers that act on modal windows from inside their modal loops, the way a user would. Each
// one polls from a timer while it lives, so it goes on the stack before the call that opens the
// window.

// Runs `poll` every 5 ms of the event loop while it lives, modal loops included.
class Poller {
public:
    explicit Poller(std::function<void()> poll)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(poll));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

struct ShownMessage {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QWidget* parent;
    QString parentTitle;  // of the parent's window, kept for after it has gone
};

// Records a message box and dismisses it with its OK button (rejects one without).
inline ShownMessage Dismiss(QMessageBox& box)
{
    ShownMessage shown{box.text(), box.windowTitle(), box.icon(), box.parentWidget(),
                       box.parentWidget() ? box.parentWidget()->window()->windowTitle() : QString()};
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box.reject();
    return shown;
}

// Every message box that opens while it lives is recorded and dismissed; other windows are left
// alone.
class MessageBoxWatcher {
public:
    std::vector<ShownMessage> shown;

private:
    void Poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->property("recorded").toBool())
                continue;
            box->setProperty("recorded", true);
            shown.push_back(Dismiss(*box));
        }
    }
    Poller m_poller{[this] { Poll(); }};
};

inline std::vector<QString> Texts(const MessageBoxWatcher& watcher)
{
    std::vector<QString> texts;
    for (const ShownMessage& m : watcher.shown)
        texts.push_back(m.text);
    return texts;
}

// While it lives, closes every modal window that opens (`dialogs` counts them): other dialogs
// cancelled with Esc, message boxes dismissed (and recorded), the Open dialog given `fileToOpen`
// typed into its name box and Enter, or cancelled.
class ModalCloser {
public:
    QString fileToOpen;
    std::vector<ShownMessage> messages;
    int dialogs = 0;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal != m_last) {
            m_last = modal;
            ++dialogs;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(Dismiss(*box));
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !fileToOpen.isEmpty()) {
            // Typed into the name box only once it has the focus, as a user's keys are: the
            // dialog drops the folder list's selection only then, and Enter opens that selection
            // rather than the name typed.
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            if (!name->hasFocus()) {
                files->activateWindow();
                name->setFocus(Qt::MouseFocusReason);
                return;
            }
            name->clear();
            QTest::keyClicks(name, fileToOpen);
            if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
                QTest::keyClick(completer->popup(), Qt::Key_Escape);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (modal->inherits("QDialog")) {
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    }
    QPointer<QWidget> m_last;
    Poller m_poller{[this] { Poll(); }};
};

// Whatever goes wrong, no modal loop outlives the deadline: a dialog still open then fails the
// test and is cancelled.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int deadlineMs = 10000)
    {
        m_timer.setInterval(deadlineMs);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                    ADD_FAILURE() << "a dialog was still open at the deadline: " << dialog->windowTitle().toStdString();
                    dialog->done(IDCANCEL);
                }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};
