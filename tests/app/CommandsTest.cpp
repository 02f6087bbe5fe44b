#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include <QTemporaryDir>

#include "ShellFixture.h"
#include "app/MainFrame.h"
#include "app/TovikDoc.h"
#include "app/TovikView.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "res/ResourceIds.h"

namespace {
QString WriteFile(const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(name);
    FILE* f = std::fopen(path.toLocal8Bit().constData(), "w");
    std::fputs("whatever is in it stays unread\n", f);
    std::fclose(f);
    return path;
}

// Names that can't be opened as documents; none of them may block the program.
struct Unopenable {
    const char* what;
    QString path;
};
std::vector<Unopenable> UnopenableNames(const QTemporaryDir& dir)
{
    const QString fifo = dir.filePath("pipe");
    EXPECT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString link = dir.filePath("link-to-pipe");
    EXPECT_EQ(::symlink(fifo.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    return {{"missing file", dir.filePath("missing")},
            {"FIFO", fifo},
            {"symbolic link to a FIFO", link},
            {"directory", dir.path()},
            {"character device", "/dev/null"}};
}

void ExpectCantOpenMessage(const ModalCloser& closer, const QString& path)
{
    ASSERT_EQ(closer.messages.size(), 1u);
    EXPECT_EQ(closer.messages[0].text, path + "\nこのファイルを開けません。");
}
}  // namespace

// The document's title is its file's name: what follows the last slash; a backslash is a
// character of the name here.
TEST(Document, TitleIsTheLastComponentOfThePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/ゲーム/元素.tvk", "元素.tvk"},
        {"drill.tvk", "drill.tvk"},
        {"games//drill.tvk", "drill.tvk"},
        {"games\\drill.tvk", "games\\drill.tvk"},
        {"games/", ""},
    };
    for (const auto& [path, title] : cases) {
        CDocument document;
        document.SetPathName(path);
        EXPECT_EQ(document.GetTitle(), CString(title)) << path;
    }
}

TEST_F(ShellTest, NewAndOpenRetitleTheFrameAndLeaveTheQuizOnItsQuestion)
{
    QTemporaryDir dir;
    const QString file = WriteFile(dir, "drill.tvk");
    StartQuiz();
    const GameState before = State();
    CDocument* document = frame->GetActiveDocument();

    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QString("Tovik - 無題"));
    EXPECT_EQ(frame->GetActiveDocument(), document);  // the one document, re-initialised

    {
        ModalCloser closer;
        closer.fileToOpen = file;
        QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(closer.dialogs, 1);
        EXPECT_TRUE(closer.messages.empty());
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->windowTitle(), QString("Tovik - drill.tvk"));

    // A name that can't be opened, chosen in the Open dialog: a message, and nothing changes. (The
    // dialog itself enters a directory and refuses a missing name: those two take the way of the
    // dialog's choice directly.)
    for (const Unopenable& name : UnopenableNames(dir)) {
        SCOPED_TRACE(name.what);
        ModalCloser closer;
        if (const QFileInfo info(name.path); !info.exists() || info.isDir()) {
            EXPECT_EQ(document->GetDocTemplate()->OpenDocumentFile(name.path.toLocal8Bit().constData()), nullptr);
        } else {
            closer.fileToOpen = name.path;
            QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
            EXPECT_EQ(closer.dialogs, 2);  // the Open dialog, then the message
        }
        ExpectCantOpenMessage(closer, name.path);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->windowTitle(), QString("Tovik - drill.tvk"));
    }

    EXPECT_EQ(State(), before);
    EXPECT_EQ(Presented(), QuizScreen(State()));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(), 3);
}

// The program keeps no settings: not even the Open dialog writes anything to the user's folders.
TEST_F(ShellTest, TheOpenDialogLeavesNothingOnDisk)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString home = QDir::homePath();
    ASSERT_TRUE(config.startsWith(QDir::tempPath()) && home.startsWith(QDir::tempPath()))
        << "the tests run with a temporary home";
    {
        ModalCloser closer;
        QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(closer.dialogs, 1);
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(config).entryList(all).join(' ').toStdString(), "");
    EXPECT_EQ(QDir(home + "/.config").entryList(all).join(' ').toStdString(), "");
}

// Exit, the close box and the window menu's Close end the program's loop at once with status 0.
TEST_F(ShellTest, ExitAndCloseEndTheProgramWithStatusZero)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Game > Exit", [&] { ActionFor(ID_APP_EXIT, true)->trigger(); }},
        {"close box", [&] { window->close(); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        if (!window) {
            TheGameState() = GameState{};
            ASSERT_TRUE(theApp.InitInstance());
            window = dynamic_cast<QMainWindow*>(PeerWidget(AfxGetMainWnd()));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        ModalCloser closer;
        QTimer::singleShot(0, way);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(3000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_EQ(closer.dialogs, 0);
        EXPECT_FALSE(window->isVisible());
        theApp.ExitInstance();
        window = nullptr;
    }
}

// A name on the command line that can't be opened: the layer's message, no window, and
// InitInstance's caller gets the failure.
TEST(CommandLine, ANameThatCantBeOpenedEndsBeforeAnyWindow)
{
    InstallFontSubstitutions();
    QTemporaryDir dir;
    for (const Unopenable& name : UnopenableNames(dir)) {
        SCOPED_TRACE(name.what);
        theApp.AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                                     &CTovikView::runtimeClass));
        CCommandLineInfo info;
        info.ParseParam(name.path.toLocal8Bit().constData(), FALSE, TRUE);
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
        ModalCloser closer;
        EXPECT_FALSE(theApp.ProcessShellCommand(info));
        ExpectCantOpenMessage(closer, name.path);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && qobject_cast<QMainWindow*>(w));
        theApp.ExitInstance();
    }
}

TEST(CommandLine, OneFileNameOpensIt)
{
    InstallFontSubstitutions();
    QTemporaryDir dir;
    const QString file = WriteFile(dir, "start.tvk");
    theApp.AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                                 &CTovikView::runtimeClass));
    CCommandLineInfo info;
    info.ParseParam("platform", TRUE, FALSE);  // a flag is nobody's
    info.ParseParam(file.toLocal8Bit().constData(), FALSE, FALSE);
    info.ParseParam("second", FALSE, TRUE);  // only the first file counts
    EXPECT_EQ(info.m_strFileName, CString(file.toStdString()));
    EXPECT_TRUE(theApp.ProcessShellCommand(info));
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    ASSERT_NE(PeerWidget(AfxGetMainWnd()), nullptr);
    EXPECT_EQ(PeerWidget(AfxGetMainWnd())->windowTitle(), QString("Tovik - start.tvk"));
    theApp.ExitInstance();
}
