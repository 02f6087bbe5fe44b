/*
 * Finds a message's handler by walking from the object's own class towards the root, so a derived
 * class's entry hides a base's for the same message.
 */
#include "platform/CmdTarget.h"

// The root of every chain: written out, as it has no base class to chain to.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static constexpr AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static constexpr AFX_MSGMAP messageMap{nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const CRuntimeClass CCmdTarget::runtimeClass{"CCmdTarget", int(sizeof(CCmdTarget)), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &runtimeClass; }

BOOL CCmdTarget::Dispatch(const AfxMessage& msg)
{
    // GetMessageMap is virtual, so the walk starts at the most derived map; the root's null
    // pfnGetBaseMap ends it.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            // Only commands are told apart by id.
            if (entry->nMessage == msg.message && (msg.message != WM_COMMAND || entry->nID == msg.id)) {
                entry->pfn(*this, msg);
                return TRUE;
            }
        }
    }
    return FALSE;
}
