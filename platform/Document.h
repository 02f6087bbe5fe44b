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
    UINT Read(void* buffer, UINT count);  // bytes read; 0 at the end or on error
    void Close();

private:
    std::intptr_t m_hFile = -1;  // the system's handle; −1 when closed
};

// What Serialize reads from (this program never stores).
class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}

    BOOL IsLoading() const { return m_mode == load; }
    BOOL IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }
    UINT Read(void* buffer, UINT count) { return m_file ? m_file->Read(buffer, count) : 0; }

private:
    CFile* m_file;
    Mode m_mode;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;

    // Empties the document and forgets its file; FALSE on failure.
    virtual BOOL OnNewDocument();
    // Opens the file for reading and lets Serialize load from it; a file that can't be opened
    // gets a message and leaves the document as it was (FALSE).
    virtual BOOL OnOpenDocument(const char* pathName);
    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar);

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title);  // retitles the frame
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* pathName);  // the title becomes the file's name

    virtual BOOL IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    CView* GetView() const { return m_pView; }

private:
    friend class CSingleDocTemplate;
    friend class CView;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    CView* m_pView = nullptr;
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};
