#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "app/MainFrame.h"
#include "app/TovikDoc.h"
#include "app/TovikView.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/win32/WideText.h"
#include "res/ResourceIds.h"

namespace {
// The layer's names are UTF-8; std::filesystem takes a narrow name in the system code page.
std::filesystem::path Utf8Path(std::string_view name) { return std::u8string(name.begin(), name.end()); }

// A folder of its own under the system's temporary folder, removed with everything in it.
struct TemporaryFolder {
    TemporaryFolder()
    {
        path = std::filesystem::temp_directory_path() / ("tovik-shell-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::string File(const char* name) const
    {
        const std::filesystem::path file = path / Utf8Path(name);
        std::ofstream(file) << "whatever is in it stays unread\n";
        return Narrow(file.wstring());
    }
    std::string Name(const char* name) const { return Narrow((path / Utf8Path(name)).wstring()); }
    std::filesystem::path path;
};
}  // namespace

TEST(File, OpensOnlyRegularDiskFiles)
{
    TemporaryFolder folder;
    const std::string file = folder.File("drill.tvk");
    const std::wstring pipeName = L"\\\\.\\pipe\\tovik-shell-test";
    HANDLE pipe =
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const std::pair<const char*, std::string> refused[] = {
        {"missing file", folder.Name("missing")},
        {"directory", Narrow(folder.path.wstring())},
        {"the null device", "NUL"},
        {"the null device in a folder", folder.Name("nul")},
        {"device path", "\\\\.\\NUL"},
        {"named pipe", Narrow(pipeName)},
        {"named pipe with slashes", "//./pipe/tovik-shell-test"},
    };
    for (const auto& [what, path] : refused) {
        CFile f;
        EXPECT_FALSE(f.Open(path.c_str())) << what;
    }
    CloseHandle(pipe);

    CFile f;
    EXPECT_TRUE(f.Open(file.c_str()));
    // Read-only, and shared: the file stays the user's to change or remove meanwhile.
    EXPECT_TRUE(std::filesystem::remove(file));
    f.Close();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ShellTest, NewAndOpenRetitleTheFrameAndLeaveTheQuizOnItsQuestion)
{
    TemporaryFolder folder;
    const std::string file = folder.File("元素.tvk");
    StartQuiz();
    const GameState before = State();
    CDocument* document = cframe->GetActiveDocument();

    PressKey('N', Ctrl);
    EXPECT_EQ(WindowText(frame), L"Tovik - 無題");
    EXPECT_EQ(cframe->GetActiveDocument(), document);  // the one document, re-initialised

    ASSERT_NE(document->GetDocTemplate()->OpenDocumentFile(file.c_str()), nullptr);
    EXPECT_EQ(WindowText(frame), L"Tovik - 元素.tvk");
    {
        // A name that can't be opened: the layer's message over the frame, and nothing changes.
        ModalCloser closer;
        const std::string missing = folder.Name("missing");
        EXPECT_EQ(document->GetDocTemplate()->OpenDocumentFile(missing.c_str()), nullptr);
        ASSERT_EQ(closer.dialogs, 1);
        EXPECT_EQ(Narrow(closer.texts[0]), missing + "\nこのファイルを開けません。");
    }
    Pump();
    EXPECT_EQ(WindowText(frame), L"Tovik - 元素.tvk");
    EXPECT_EQ(GetFocus(), view);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Presented(), QuizScreen(State()));
}

// The document's title is its file's name: what follows the last slash or backslash, or a drive.
TEST(Document, TitleIsTheLastComponentOfThePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\ゲーム\\元素.tvk", "元素.tvk"},
        {"C:/games/drill.tvk", "drill.tvk"},
        {"C:\\games/mixed\\drill.tvk", "drill.tvk"},
        {"\\\\server\\share\\drill.tvk", "drill.tvk"},
        {"C:drill.tvk", "drill.tvk"},
        {"drill.tvk", "drill.tvk"},
        {"drill.tvk\\", ""},
    };
    for (const auto& [path, title] : cases) {
        CDocument document;
        document.SetPathName(path);
        EXPECT_EQ(document.GetTitle(), CString(title)) << path;
    }
}

// Exit, the close box and the window menu's Close end the program's loop at once with status 0.
TEST_F(ShellTest, ExitAndCloseEndRunWithStatusZero)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Game > Exit", [&] { PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0); }},
        {"close box", [&] { PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [&] { PostKey(VK_F4, Alt); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        if (!frame) {
            TheGameState() = GameState{};
            ASSERT_TRUE(theApp.InitInstance());
            Attach();
        }
        ModalCloser closer;
        HWND closing = frame;
        way();
        // A watchdog: a loop that does not end by itself ends with 99.
        const UINT_PTR watchdog = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
        EXPECT_EQ(theApp.Run(), 0);
        KillTimer(nullptr, watchdog);
        EXPECT_EQ(closer.dialogs, 0);
        EXPECT_FALSE(IsWindow(closing));
        EXPECT_EQ(AfxGetMainWnd(), nullptr);  // Run ended with ExitInstance
        frame = nullptr;
    }
}

// A name on the command line that can't be opened: the layer's message, no window, and
// InitInstance's caller gets the failure.
TEST(CommandLine, ANameThatCantBeOpenedEndsBeforeAnyWindow)
{
    TemporaryFolder folder;
    for (const std::string& name : {folder.Name("missing"), Narrow(folder.path.wstring())}) {
        SCOPED_TRACE(name);
        theApp.AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                                     &CTovikView::runtimeClass));
        CCommandLineInfo info;
        info.ParseParam(name.c_str(), FALSE, TRUE);
        ModalCloser closer;
        EXPECT_FALSE(theApp.ProcessShellCommand(info));
        EXPECT_EQ(closer.dialogs, 1);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(FindWindowW(L"TovikFrame128", nullptr), nullptr);
        theApp.ExitInstance();
    }
}

namespace {
// The text of the first message box the process shows within 20 s, closed then with OK.
std::wstring TakeMessageOf(DWORD processId)
{
    struct Search {
        DWORD processId;
        HWND box = nullptr;
    } search{processId};
    for (int i = 0; i < 2000 && !search.box; ++i) {
        EnumWindows(
            [](HWND hwnd, LPARAM lParam) {
                auto* s = reinterpret_cast<Search*>(lParam);
                DWORD owner = 0;
                GetWindowThreadProcessId(hwnd, &owner);
                wchar_t name[16] = {};
                GetClassNameW(hwnd, name, 16);
                if (owner == s->processId && IsWindowVisible(hwnd) && std::wstring(name) == L"#32770")
                    s->box = hwnd;
                return s->box ? FALSE : TRUE;
            },
            LPARAM(&search));
        Sleep(10);
    }
    if (!search.box)
        return L"(no message box)";
    wchar_t text[1024] = {};
    GetWindowTextW(GetDlgItem(search.box, 0xFFFF), text, 1024);
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    return text;
}
}  // namespace

// tovik.exe takes the name from its command line as the system splits it: quotes keep spaces in
// it, a backslash before a quote escapes it, switches with either prefix are skipped, and a
// wildcard is part of the name.
TEST(CommandLine, TheProgramTakesItsFileNameAsTheSystemSplitsIt)
{
    TemporaryFolder folder;
    folder.File("drill.tvk");  // a file the wildcard would match
    const std::wstring at = Widen(folder.Name(""));
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"\"" + at + L"no such 元素.tvk\"", at + L"no such 元素.tvk"},
        {L"/x -y \"" + at + L"missing\"", at + L"missing"},
        {L"\"" + at + L"say \\\"so\\\".tvk\"", at + L"say \"so\".tvk"},
        {L"\"" + at + L"*.tvk\"", at + L"*.tvk"},
    };
    const std::wstring program = Widen(TOVIK_PROGRAM);
    for (const auto& [arguments, name] : cases) {
        SCOPED_TRACE(Narrow(arguments));
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process));
        EXPECT_EQ(Narrow(TakeMessageOf(process.dwProcessId)), Narrow(name) + "\nこのファイルを開けません。");
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        EXPECT_EQ(status, 1u);
        if (status == STILL_ACTIVE)
            TerminateProcess(process.hProcess, 2);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}
