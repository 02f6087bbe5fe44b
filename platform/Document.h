#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/CmdTarget.h"

class CSingleDocTemplate;
class CView;

// A file opened for reading only (the backend's file access).
class CFile {
public:
    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    BOOL Open(const char* path);  // FALSE for a file that can't be opened or isn't a regular file
    void Close();

private:
    std::intptr_t m_hFile = -1;  // the system's handle; −1 when closed
};

// What Serialize is given: the direction only, as this program's document stores and loads nothing.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    explicit CArchive(Mode mode) : m_mode(mode) {}

    BOOL IsStoring() const { return m_mode == store; }

private:
    Mode m_mode;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;

    // A new document; FALSE on failure. Of a file, a document keeps only its name, as its title.
    virtual BOOL OnNewDocument();
    // Opens the file for reading and lets Serialize load from it; a file that can't be opened
    // gets a message and leaves the document as it was (FALSE).
    BOOL OnOpenDocument(const char* pathName);
    virtual void Serialize(CArchive& ar);

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title);  // retitles the frame
    void SetPathName(const char* pathName);  // the title becomes the file's name

    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

private:
    friend class CSingleDocTemplate;
    friend class CView;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    CView* m_pView = nullptr;
    CString m_strTitle;

    DECLARE_MESSAGE_MAP()
};
