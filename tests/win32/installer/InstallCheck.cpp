// What the installer leaves on the machine, read through Windows itself: the Installed suite after
// the silent installation, the Removed suite after the silent removal. With --remove-leftovers it
// takes away what an interrupted run left, so that the next run starts from a clean machine.
// TOVIK_PROGRAM is the built tovik.exe (a Windows path), which the installed one must equal.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include "platform/win32/WideText.h"
#include "res/VersionInfo.h"

namespace {

const VersionInfoResource& product() { return AppVersionInfo(); }

// Gives an empty string if the folder cannot be found. The buffer belongs to the caller and is
// freed in either case; CoTaskMemFree accepts null.
std::wstring knownFolder(REFKNOWNFOLDERID id)
{
    wchar_t* path = nullptr;
    SHGetKnownFolderPath(id, 0, nullptr, &path);
    std::wstring result = path ? path : L"";
    CoTaskMemFree(path);
    return result;
}

std::wstring installFolder() { return knownFolder(FOLDERID_ProgramFiles) + L"\\" + Widen(product().productName); }
std::wstring shortcutPath()
{
    return knownFolder(FOLDERID_CommonPrograms) + L"\\" + Widen(product().productName) + L".lnk";
}
// The key is named after internalName, while the folder and the shortcut use productName.
std::wstring uninstallKey()
{
    return L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + Widen(product().internalName);
}

// Holds for files and folders alike, as both have attributes.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Only whether the key opens matters, so the handle is closed again at once.
bool keyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, uninstallKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Binary mode, so that line ends are not converted and the bytes can be compared. A file that
// cannot be opened gives an empty string, so callers have to check for that: two unreadable files
// would compare equal.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Installed, ProgramAndUninstallerInProgramFiles)
{
    const std::wstring folder = installFolder();
    // Stops the test here, because the directory iterator below throws if the folder is not there.
    ASSERT_TRUE(exists(folder)) << Narrow(folder);
    EXPECT_TRUE(exists(folder + L"\\uninstall.exe"));
    const char* built = std::getenv("TOVIK_PROGRAM");
    ASSERT_NE(built, nullptr) << "TOVIK_PROGRAM names the built tovik.exe";
    const std::string installed = fileBytes(folder + L"\\tovik.exe");
    EXPECT_FALSE(installed.empty());
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both programs byte by byte on a
    // difference.
    EXPECT_TRUE(installed == fileBytes(built)) << "the installed tovik.exe is not the built one";
    // Nothing else: the uninstaller removes these two and then the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST(Installed, StartMenuShortcutStartsTheProgramWithItsIcon)
{
    const std::wstring folder = installFolder();
    // COM has to be started on this thread before the shell link can be created. S_OK is demanded,
    // so the test also fails if COM was already running here.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void**)&link), S_OK);
    // A second interface of the same object: Load through it fills the link that the IShellLinkW
    // calls below read.
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, (void**)&file), S_OK);
    ASSERT_EQ(file->Load(shortcutPath().c_str(), STGM_READ), S_OK) << "no shortcut " << Narrow(shortcutPath());
    wchar_t text[MAX_PATH]{};
    int iconIndex = -1;
    EXPECT_EQ(link->GetPath(text, MAX_PATH, nullptr, 0), S_OK);
    EXPECT_EQ(Narrow(text), Narrow(folder + L"\\tovik.exe"));
    EXPECT_EQ(link->GetIconLocation(text, MAX_PATH, &iconIndex), S_OK);
    EXPECT_EQ(Narrow(text), Narrow(folder + L"\\tovik.exe"));
    EXPECT_EQ(iconIndex, 0) << "the program's one icon group";
    EXPECT_EQ(link->GetWorkingDirectory(text, MAX_PATH), S_OK);
    EXPECT_EQ(Narrow(text), Narrow(folder));
    // Both interfaces are released before COM is shut down, since the object must not outlive it.
    file->Release();
    link->Release();
    CoUninitialize();
}

TEST(Installed, EntryInTheListOfInstalledProgramsFromTheVersionBlock)
{
    const std::wstring folder = installFolder();
    const VersionInfoResource& v = product();
    // The two uninstall commands are quoted because the path under Program Files contains a space;
    // the quiet one has its /S outside the quotes. The ",0" after the icon's path is the icon
    // index.
    const std::pair<const wchar_t*, std::wstring> texts[] = {
        {L"DisplayName", Widen(v.productName) + L" " + Widen(v.productVersionText)},
        {L"DisplayVersion", Widen(v.productVersionText)},
        {L"Publisher", Widen(v.companyName)},
        {L"DisplayIcon", folder + L"\\tovik.exe,0"},
        {L"UninstallString", L"\"" + folder + L"\\uninstall.exe\""},
        {L"QuietUninstallString", L"\"" + folder + L"\\uninstall.exe\" /S"},
        {L"InstallLocation", folder},
    };
    ASSERT_TRUE(keyExists()) << "no key HKLM\\" << Narrow(uninstallKey());
    for (const auto& [name, expected] : texts) {
        SCOPED_TRACE(Narrow(name));
        wchar_t value[1024]{};
        // In bytes, not characters. Set anew for each value, because RegGetValueW overwrites it
        // with the length it read.
        DWORD size = sizeof value;
        ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, uninstallKey().c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(Narrow(value), Narrow(expected));
    }
    // Gives -1 if the value is absent or is no DWORD, so that neither can pass for a stored 0 or
    // 1.
    auto number = [](const wchar_t* name) {
        DWORD value = 0, size = sizeof value;
        LONG status =
            RegGetValueW(HKEY_LOCAL_MACHINE, uninstallKey().c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size);
        return status == ERROR_SUCCESS ? long(value) : -1L;
    };
    EXPECT_EQ(number(L"NoModify"), 1);
    EXPECT_EQ(number(L"NoRepair"), 1);
    // In KiB: at least the program itself.
    const auto programSize = std::filesystem::file_size(folder + L"\\tovik.exe");
    // The size may exceed the program's by less than 1 MiB, which leaves room for the uninstaller.
    // A program of 3000000 bytes counts as 2929 KiB, so 2929 to 3952 are accepted.
    EXPECT_GE(number(L"EstimatedSize"), long(programSize / 1024));
    EXPECT_LT(number(L"EstimatedSize"), long(programSize / 1024) + 1024);
}

// Contradicts the Installed suite on purpose, so a run has to select one of the two with a test
// filter.
TEST(Removed, NoFolderNoShortcutNoEntry)
{
    EXPECT_FALSE(exists(installFolder())) << Narrow(installFolder());
    EXPECT_FALSE(exists(shortcutPath())) << Narrow(shortcutPath());
    EXPECT_FALSE(keyExists()) << "HKLM\\" << Narrow(uninstallKey());
}

// The steps ignore errors, since on a clean machine there is nothing to remove. Success is judged
// by looking again: 0 if folder, shortcut and key are all gone, 1 if one of them is still there.
int removeLeftovers()
{
    std::error_code ignored;
    std::filesystem::remove_all(installFolder(), ignored);
    DeleteFileW(shortcutPath().c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, uninstallKey().c_str());
    return exists(installFolder()) || exists(shortcutPath()) || keyExists() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Runtime errors go to stderr and system error boxes are off, since in an unattended run a box
    // would wait for a click forever.
    _set_error_mode(_OUT_TO_STDERR);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc == 2 && std::string(argv[1]) == "--remove-leftovers") {
        return removeLeftovers();
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
