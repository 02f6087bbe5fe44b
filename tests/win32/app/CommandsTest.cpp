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
