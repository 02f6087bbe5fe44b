/*
 * Runs a template dialog modally. DoModal builds the widget, ties it to this object as its peer,
 * lets OnInitDialog prepare it and then waits in the event loop. EndDialog records the result and
 * closes the widget; the outcome travels through m_bEnded and m_nModalResult, so what exec returns
 * is not used.
 */
#include "platform/Dialog.h"

#include <memory>

#include <QLineEdit>
#include <QPointer>

#include "platform/Edit.h"
#include "platform/MessageDelivery.h"
#include "platform/Resources.h"
#include "platform/qt/DialogBuilder.h"
#include "platform/qt/WndPeer.h"

namespace {

TemplateDialog* DialogWidget(const CDialog* dialog) { return qobject_cast<TemplateDialog*>(PeerWidget(dialog)); }

}  // namespace

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = AfxFindDialogTemplate(m_nIDHelp);
    if (!dialogTemplate)
        return -1;
    QWidget* owner = PeerWidget(m_pParentWnd ? m_pParentWnd : AfxGetMainWnd());
    QPointer<TemplateDialog> widget = new TemplateDialog(*dialogTemplate, owner);
    widget->setWindowModality(Qt::ApplicationModal);
    widget->onCommand = [this](int id) {
        AfxMessage message;
        message.message = WM_COMMAND;
        message.id = UINT(id);
        DeliverMessage(*this, message);
    };
    AttachPeer(*this, MakeWndPeer(widget.data()));
    m_bEnded = false;
    m_nModalResult = -1;

    if (OnInitDialog()) {
        if (QWidget* first = widget->firstTabStop()) {
            first->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(first))
                edit->selectAll();
        }
    }
    // OnInitDialog may already have called EndDialog; starting the loop then would show a dialog
    // that has ended.
    if (!m_bEnded && widget)
        widget->exec();
    // A dialog closed without EndDialog counts as cancelled.
    const int result = m_bEnded ? m_nModalResult : IDCANCEL;
    delete widget.data();
    AttachPeer(*this, nullptr);
    return result;
}

void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nModalResult = nResult;
    if (TemplateDialog* widget = DialogWidget(this))
        widget->done(nResult);
}

CEdit::CEdit() = default;

CEdit::~CEdit() = default;
