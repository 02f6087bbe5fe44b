/*
 * Drops the object's share of its handle; a repeated delete returns FALSE.
 */
#include "platform/GdiObject.h"

CGdiObject::~CGdiObject() = default;

BOOL CGdiObject::DeleteObject()
{
    if (!m_handle)
        return FALSE;
    m_handle.reset();
    return TRUE;
}
