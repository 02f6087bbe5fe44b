#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "app/MainFrame.h"
#include "app/TovikApp.h"
#include "app/TovikDoc.h"
#include "app/TovikView.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/qt/WndPeer.h"
#include "res/ResourceIds.h"
#include "tests/behaviour/shell/ShellTest.h"
#include "tests/support/ModalWindows.h"

// What only the Qt backend has: its own Open dialog, names of files that are no regular files,
// which Linux shows in it and takes on the command line, and its paths.

namespace {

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

QWidget* View(const probe::Shell& shell) { return PeerWidget(shell.View()); }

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

// The file chosen in the Open dialog is opened; a name that can't be opened gives a message and
// changes nothing. (The dialog itself enters a directory and refuses a missing name: those two
// take the way of the dialog's choice directly.)
TEST_F(ShellTest, TheOpenDialogOpensTheChosenFileOrSaysItCant)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("drill.tvk");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("whatever is in it stays unread\n");
    }
    StartQuiz();
    const GameState before = State();
    CDocument* document = shell.Frame()->GetActiveDocument();
    {
        ModalCloser closer;
        closer.fileToOpen = file;
        QTest::keyClick(View(shell), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(closer.dialogs, 1);
        EXPECT_TRUE(closer.messages.empty());
    }
    ASSERT_TRUE(shell.WaitForViewFocus());
    EXPECT_EQ(shell.Caption(), "Tovik - drill.tvk");

    for (const Unopenable& name : UnopenableNames(dir)) {
        SCOPED_TRACE(name.what);
        ModalCloser closer;
        if (const QFileInfo info(name.path); !info.exists() || info.isDir()) {
            EXPECT_EQ(document->GetDocTemplate()->OpenDocumentFile(name.path.toLocal8Bit().constData()), nullptr);
        } else {
            closer.fileToOpen = name.path;
            QTest::keyClick(View(shell), Qt::Key_O, Qt::ControlModifier);
            EXPECT_EQ(closer.dialogs, 2);  // the Open dialog, then the message
        }
        ExpectCantOpenMessage(closer, name.path);
        ASSERT_TRUE(shell.WaitForViewFocus());
        EXPECT_EQ(shell.Caption(), "Tovik - drill.tvk");
    }
    EXPECT_EQ(State(), before);
    EXPECT_EQ(shell.Shown(), QuizScreen(State()));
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
        QTest::keyClick(View(shell), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(closer.dialogs, 1);
    }
    ASSERT_TRUE(shell.WaitForViewFocus());
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(config).entryList(all).join(' ').toStdString(), "");
    EXPECT_EQ(QDir(home + "/.config").entryList(all).join(' ').toStdString(), "");
}

// Names of what is no regular file, on the command line: the layer's message, no window.
TEST(CommandLine, ANameOfNoRegularFileEndsBeforeAnyWindow)
{
    probe::PrepareShell();
    QTemporaryDir dir;
    for (const Unopenable& name : UnopenableNames(dir)) {
        SCOPED_TRACE(name.what);
        theApp.AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                                     &CTovikView::runtimeClass));
        CCommandLineInfo info;
        info.ParseParam(name.path.toLocal8Bit().constData(), FALSE, TRUE);
        ModalCloser closer;
        EXPECT_FALSE(theApp.ProcessShellCommand(info));
        ExpectCantOpenMessage(closer, name.path);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(probe::ShownFrames(), 0);
        theApp.ExitInstance();
    }
}

TEST(CommandLine, OneFileNameOpensIt)
{
    probe::PrepareShell();
    QTemporaryDir dir;
    const QString file = dir.filePath("start.tvk");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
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

// The Open dialog belongs to the frame and opens centred over it: where the program puts the frame,
// near the screen's top-left corner, and elsewhere.
TEST_F(ShellTest, TheOpenDialogOpensCentredOverTheFrame)
{
    QWidget* frame = PeerWidget(shell.Frame());
    const QRect screen = frame->screen()->availableGeometry();
    const std::pair<const char*, QPoint> places[] = {
        {"as started", frame->pos()},
        {"in the screen's middle", screen.center() - QPoint(frame->width() / 2, frame->height() / 2)},
    };
    for (const auto& [where, place] : places) {
        SCOPED_TRACE(where);
        frame->move(place);
        QApplication::processEvents();
        QRect shown;
        QWidget* owner = nullptr;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (files && files->isVisible()) {
                shown = files->frameGeometry();
                owner = files->parentWidget();
                files->reject();
            }
        });
        watch.start(10);
        QTest::keyClick(View(shell), Qt::Key_O, Qt::ControlModifier);
        watch.stop();
        ASSERT_FALSE(shown.isNull()) << "no Open dialog showed";
        EXPECT_EQ(owner, frame);
        const QPoint off = shown.center() - frame->frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 1) << "dialog at " << shown.x() << ", " << shown.y();
        EXPECT_LE(std::abs(off.y()), 1) << "dialog at " << shown.x() << ", " << shown.y();
        EXPECT_TRUE(screen.contains(shown));
        ASSERT_TRUE(shell.WaitForViewFocus());
    }
}
