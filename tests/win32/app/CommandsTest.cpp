#include <filesystem>

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/Document.h"
#include "platform/win32/WideText.h"
#include "tests/probe/Shell.h"

// What only Windows has: its devices and named pipes, which no document may be read from.

TEST(File, OpensOnlyRegularDiskFiles)
{
    probe::ScratchFolder folder;
    const std::string file = folder.File("drill.tvk");
    const std::wstring pipeName = L"\\\\.\\pipe\\tovik-shell-test";
    HANDLE pipe =
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const std::pair<const char*, std::string> refused[] = {
        {"missing file", folder.Name("missing")},
        {"directory", folder.Path()},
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
    EXPECT_TRUE(std::filesystem::remove(Widen(file)));
    f.Close();
    EXPECT_FALSE(folder.Exists("drill.tvk"));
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
    probe::ScratchFolder folder;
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
