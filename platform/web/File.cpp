#include <string>

#include "platform/Document.h"
#include "platform/web/ChosenFile.h"

namespace {

std::string& Chosen()
{
    static std::string chosen;
    return chosen;
}

}  // namespace

namespace web {

void SetChosenFile(std::string_view name) { Chosen().assign(name); }

}  // namespace web

CFile::~CFile() { Close(); }

// A page's file is one the player chose, by its name; nothing of it is read.
BOOL CFile::Open(const char* path)
{
    Close();
    if (!path || Chosen().empty() || Chosen() != path)
        return FALSE;
    m_hFile = 0;
    return TRUE;
}

void CFile::Close() { m_hFile = -1; }
