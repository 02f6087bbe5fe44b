#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Document.h"

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* path)
{
    Close();
    // Opening a FIFO waits for a writer, and opening a device may do anything: only regular files
    // (also behind symbolic links) are opened. Non-blocking, in case the name is swapped for a
    // FIFO between the two looks: the C++ library's streams can't open so, hence POSIX here.
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return FALSE;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return FALSE;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile >= 0)
        ::close(int(m_hFile));
    m_hFile = -1;
}
