#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/Dialog.h"
#include "platform/StandardTexts.h"
#include "platform/qt/DialogBuilder.h"
#include "platform/qt/WndPeer.h"

namespace {

namespace ds = dlgstyle;

TemplateDialog* DialogOf(const CDataExchange* pDX) { return qobject_cast<TemplateDialog*>(PeerWidget(pDX->m_pDlgWnd)); }

// A control the exchange names must exist: the template and the code are the program's own.
QWidget* ControlOf(const CDataExchange* pDX, int nIDC)
{
    TemplateDialog* dialog = DialogOf(pDX);
    QWidget* control = dialog ? dialog->itemById(nIDC) : nullptr;
    if (!control)
        qWarning("data exchange: dialog %u has no control %d", pDX->m_pDlgWnd->GetTemplateId(), nIDC);
    return control;
}

}  // namespace

CDataExchange::CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

void CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
}

void CDataExchange::PrepareEditCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = TRUE;
}

void CDataExchange::Fail()
{
    if (TemplateDialog* dialog = DialogOf(this)) {
        // The message box has just closed: not every window system hands the activation back.
        dialog->activateWindow();
        if (QWidget* control = dialog->itemById(m_idLastControl)) {
            control->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(control); edit && m_bEditLastControl)
                edit->selectAll();
        }
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (PeerWidget(&rControl))
        return;
    if (QWidget* control = ControlOf(pDX, nIDC))
        AttachPeer(rControl, new WndPeer{control});
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareEditCtrl(nIDC);
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(pDX, nIDC));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    std::int32_t parsed = 0;
    if (!ParseDialogInteger(edit->text().toStdString(), parsed)) {
        ShowDataExchangeMessage(DialogOf(pDX), QString::fromUtf8(AfxTextParseInt));
        pDX->Fail();
    }
    value = parsed;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || (minVal <= value && value <= maxVal))
        return;
    CString text;
    text.Format(AfxTextParseIntRange, minVal, maxVal);
    ShowDataExchangeMessage(DialogOf(pDX), QString::fromStdString(text.str()));
    pDX->Fail();
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    TemplateDialog* dialog = DialogOf(pDX);
    const int first = dialog ? dialog->indexOfId(nIDC) : -1;
    if (first < 0) {
        ControlOf(pDX, nIDC);
        return;
    }
    // The group runs from nIDC up to the next control that starts a group.
    std::vector<QAbstractButton*> radios;
    for (int i = first; i < dialog->itemCount(); ++i) {
        const DialogItemTemplate& item = dialog->itemTemplate(i);
        if (i > first && (item.style & ds::WS_GROUP))
            break;
        if (item.controlClass == DialogControlClass::Button && (item.style & ds::BS_TYPEMASK) == ds::BS_AUTORADIOBUTTON)
            radios.push_back(qobject_cast<QAbstractButton*>(dialog->item(i)));
    }
    if (!pDX->m_bSaveAndValidate) {
        CheckRadioInGroup(radios, value);
        return;
    }
    value = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            value = int(i);
}
