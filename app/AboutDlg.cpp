#include "app/AboutDlg.h"

#include "res/ResourceIds.h"

const AFX_MSGMAP CAboutDlg::messageMap{&CDialog::messageMap, nullptr, 0};

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT_BOX) {}

CAboutDlg::~CAboutDlg() = default;

const AFX_MSGMAP* CAboutDlg::GetMessageMap() const { return &messageMap; }

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
