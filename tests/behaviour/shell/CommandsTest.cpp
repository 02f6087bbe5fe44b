#include "app/MainFrame.h"
#include "app/TovikApp.h"
#include "app/TovikDoc.h"
#include "app/TovikView.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "res/ResourceIds.h"
#include "tests/behaviour/shell/ShellTest.h"
#include "tests/probe/Backend.h"

using namespace probe;

TEST_F(ShellTest, NewAndOpenRetitleTheFrameAndLeaveTheQuizOnItsQuestion)
{
    ScratchFolder folder;
    const std::string file = folder.File("元素.tvk");
    StartQuiz();
    const GameState before = State();
    CDocument* document = shell.Frame()->GetActiveDocument();

    shell.PressKey('N', Modifier::Ctrl);
    HandlePending();
    EXPECT_EQ(shell.Caption(), "Tovik - 無題");
    EXPECT_EQ(shell.Frame()->GetActiveDocument(), document);  // the one document, re-initialised

    ASSERT_NE(document->GetDocTemplate()->OpenDocumentFile(file.c_str()), nullptr);
    EXPECT_EQ(shell.Caption(), "Tovik - 元素.tvk");
    {
        // A name that can't be opened: the layer's message over the frame, and nothing changes.
        ModalCloser closer;
        const std::string missing = folder.Name("missing");
        EXPECT_EQ(document->GetDocTemplate()->OpenDocumentFile(missing.c_str()), nullptr);
        EXPECT_EQ(closer.Dialogs(), 1);
        EXPECT_EQ(closer.MessageTexts(), std::vector<std::string>{missing + "\nこのファイルを開けません。"});
    }
    ASSERT_TRUE(shell.WaitForViewFocus());
    EXPECT_EQ(shell.Caption(), "Tovik - 元素.tvk");
    EXPECT_EQ(State(), before);
    EXPECT_EQ(shell.Shown(), QuizScreen(State()));
    EXPECT_TRUE(folder.Exists("元素.tvk"));
    EXPECT_EQ(folder.Entries(), 1);  // nothing saved beside it
}

// Exit, the close box and the window system's keys for Close end the program's loop at once with
// status 0, asking nothing.
TEST_F(ShellTest, ExitAndCloseEndRunWithStatusZero)
{
    std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Game > Exit", [&] { shell.ChooseLater(ID_APP_EXIT); }},
        {"close box", [&] { shell.CloseLater(); }},
    };
    // Alt+F4 is the system's own on Windows; on Linux it is the window manager's, and the offscreen
    // platform has none; in the browser it is the desktop's, which closes the browser's window.
    if (backend == Backend::Win32)
        ways.push_back({"Alt+F4", [&] { shell.CloseWithKeysLater(); }});
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        if (shell.FrameGone()) {
            TheGameState() = GameState{};
            ASSERT_TRUE(shell.Start());
        }
        ModalCloser closer;
        way();
        EXPECT_EQ(shell.Run(), 0);
        EXPECT_EQ(closer.Dialogs(), 0);
        EXPECT_TRUE(shell.FrameGone());
        EXPECT_EQ(AfxGetMainWnd(), nullptr);  // Run ended with ExitInstance
    }
}

// A name on the command line that can't be opened: the layer's message, no window, and
// InitInstance's caller gets the failure.
TEST(CommandLine, ANameThatCantBeOpenedEndsBeforeAnyWindow)
{
    PrepareShell();
    ScratchFolder folder;
    const std::pair<const char*, std::string> names[] = {
        {"missing file", folder.Name("missing")},
        {"folder", folder.Path()},
    };
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        theApp.AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                                     &CTovikView::runtimeClass));
        CCommandLineInfo info;
        info.ParseParam(name.c_str(), FALSE, TRUE);
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
        ModalCloser closer;
        EXPECT_FALSE(theApp.ProcessShellCommand(info));
        EXPECT_EQ(closer.MessageTexts(), std::vector<std::string>{name + "\nこのファイルを開けません。"});
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        EXPECT_EQ(ShownFrames(), 0);
        theApp.ExitInstance();
    }
}
