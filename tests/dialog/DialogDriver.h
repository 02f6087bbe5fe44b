#pragma once

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/ModalWindows.h"
#include "tests/support/QtWait.h"

#include "platform/Dialog.h"
#include "platform/qt/DialogBuilder.h"

// Runs a dialog's real modal loop and acts in it as a user would.

// Runs `action`, which opens a modal dialog, and `steps` once that dialog is shown and holds the
// focus. Steps that leave the dialog open fail the test, and the dialog is cancelled.
inline void WhileModal(const std::function<void()>& action, const std::function<void(TemplateDialog&)>& steps)
{
    bool ran = false;
    const Poller starter([&] {
        if (ran)
            return;
        TemplateDialog* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TemplateDialog*>(widget); dialog && dialog->isVisible())
                shown = dialog;
        if (!shown || !shown->isActiveWindow() || !QApplication::focusWidget())
            return;
        EXPECT_EQ(QApplication::activeModalWidget(), shown) << "the dialog is modal";
        ran = true;
        steps(*shown);
        QApplication::processEvents();
        if (shown->isVisible()) {
            ADD_FAILURE() << "the dialog is still open after the test's steps";
            shown->done(IDCANCEL);
        }
    });
    const ModalWatchdog watchdog;
    action();
    EXPECT_TRUE(ran) << "the dialog never came up with the focus";
}

inline int RunModal(CDialog& dialog, const std::function<void(TemplateDialog&)>& steps)
{
    int result = 0;
    WhileModal([&] { result = dialog.DoModal(); }, steps);
    return result;
}

inline QLineEdit* Edit(TemplateDialog& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.itemById(id)); }
inline QAbstractButton* Button(TemplateDialog& dialog, int id)
{
    return qobject_cast<QAbstractButton*>(dialog.itemById(id));
}

// Replaces a box's text the way a user does: click into it, select all, type.
inline void TypeInto(TemplateDialog& dialog, int id, const QString& text)
{
    QLineEdit* edit = Edit(dialog, id);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() < 0x80;
    if (latin1) {
        QTest::keyClicks(edit, text);
    } else {
        // Japanese text arrives from the input method as a committed string.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
}

inline void PressKey(TemplateDialog& dialog, Qt::Key key)
{
    QTest::keyClick(dialog.windowHandle(), key);
    QApplication::processEvents();
}
