#include <string_view>

#include "platform/Document.h"
#include "platform/win32/WideText.h"

namespace {
// The device namespace (\\.\PhysicalDrive0, \\.\pipe\name, \\.\COM1): never a document.
bool IsDevicePath(std::string_view path)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    return path.size() >= 4 && separator(path[0]) && separator(path[1]) && path[2] == '.' && separator(path[3]);
}
}  // namespace

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* path)
{
    Close();
    // Only regular disk files: not directories, pipes, consoles or devices (NUL, CON and COM1
    // name devices in every folder), whose opening may block or do anything.
    if (!path || IsDevicePath(path))
        return FALSE;
    const std::wstring name = Widen(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        return FALSE;
    }
    m_hFile = reinterpret_cast<std::intptr_t>(file);
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_hFile));
    m_hFile = -1;
}
