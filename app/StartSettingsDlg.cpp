/*
 * Moves the question range, count and order between the dialog's controls and its public members.
 * The caller fills the members before DoModal and reads them afterwards.
 */
#include "app/StartSettingsDlg.h"

#include "game/GameState.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"

BEGIN_MESSAGE_MAP(CStartSettingsDlg, CDialog)
END_MESSAGE_MAP()

CStartSettingsDlg::CStartSettingsDlg(CWnd* pParent)
    : CDialog(IDD_START_SETTINGS, pParent), m_nFromNumber(0), m_nToNumber(0), m_nQuestionCount(0), m_nOrder(-1)
{
}

CStartSettingsDlg::~CStartSettingsDlg() = default;

void CStartSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUESTION_COUNT, m_editQuestionCount);
    DDX_Control(pDX, IDC_TO_NUMBER, m_editToNumber);
    DDX_Control(pDX, IDC_FROM_NUMBER, m_editFromNumber);
    DDX_Text(pDX, IDC_FROM_NUMBER, m_nFromNumber);
    // Each check tests the value just exchanged. No check compares the two element numbers, so a
    // reversed range passes here and StartGame swaps it.
    DDV_MinMaxInt(pDX, m_nFromNumber, 1, ElementCount);
    DDX_Text(pDX, IDC_TO_NUMBER, m_nToNumber);
    DDV_MinMaxInt(pDX, m_nToNumber, 1, ElementCount);
    DDX_Text(pDX, IDC_QUESTION_COUNT, m_nQuestionCount);
    DDV_MinMaxInt(pDX, m_nQuestionCount, DialogMinQuestionCount, MaxQuestionCount);
    DDX_Radio(pDX, IDC_ORDER_SEQUENTIAL, m_nOrder);
}
