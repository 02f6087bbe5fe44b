/*
 * Moves values between a dialog's controls and the program's variables. The exchange object leads
 * to the dialog window, and a control is looked up there by its id whenever it is needed. The text
 * helpers leave their target alone when the id names no line edit, and a failed check ends in an
 * exception once the focus is back on the control last exchanged.
 */
#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/Dialog.h"
#include "platform/DialogControls.h"
#include "platform/qt/DialogBuilder.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/WndPeer.h"

namespace {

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
    // Thrown even when no dialog was found, so the caller's remaining exchanges are skipped in
    // either case.
    throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A window that already has a peer keeps it, so running the exchange again attaches no second
    // one.
    if (PeerWidget(&rControl))
        return;
    if (QWidget* control = ControlOf(pDX, nIDC))
        AttachPeer(rControl, MakeWndPeer(control));
}

bool ReadEditText(const CDataExchange* pDX, int nIDC, CString& text)
{
    const auto* edit = qobject_cast<QLineEdit*>(ControlOf(pDX, nIDC));
    if (!edit)
        return false;
    text = CString(edit->text().toStdString());
    return true;
}

void WriteEditText(const CDataExchange* pDX, int nIDC, const CString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(ControlOf(pDX, nIDC)))
        edit->setText(QString::fromStdString(text.str()));
}

void ShowExchangeMessage(const CDataExchange* pDX, const CString& text)
{
    ShowDataExchangeMessage(DialogOf(pDX), QString::fromStdString(text.str()));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    TemplateDialog* dialog = DialogOf(pDX);
    const int first = dialog ? dialog->indexOfId(nIDC) : -1;
    if (first < 0) {
        // Called only for its warning about the id; value stays as it was.
        ControlOf(pDX, nIDC);
        return;
    }
    std::vector<QAbstractButton*> radios;
    for (const int id : RadioGroupOf(dialog->dialogTemplate(), nIDC))
        radios.push_back(qobject_cast<QAbstractButton*>(dialog->itemById(id)));
    if (!pDX->m_bSaveAndValidate) {
        CheckRadioInGroup(radios, value);
        return;
    }
    // The result is a position in the group, not a control id: the third button checked gives 2,
    // none checked gives -1.
    value = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            value = int(i);
}
