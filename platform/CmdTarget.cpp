#include "platform/CmdTarget.h"

const AFX_MSGMAP CCmdTarget::messageMap{nullptr, nullptr, 0};

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return &messageMap; }

const CRuntimeClass CCmdTarget::runtimeClass = AbstractRuntimeClass<CCmdTarget>("CCmdTarget", nullptr);

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &runtimeClass; }

BOOL CCmdTarget::Dispatch(const AfxMessage& msg)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pBaseMap) {
        for (std::size_t i = 0; i < map->nEntries; ++i) {
            const AFX_MSGMAP_ENTRY& entry = map->lpEntries[i];
            if (entry.nMessage == msg.message && (msg.message != WM_COMMAND || entry.nID == msg.id)) {
                entry.pfn(*this, msg);
                return TRUE;
            }
        }
    }
    return FALSE;
}
