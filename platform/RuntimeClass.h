#pragma once

#include "platform/Types.h"

class CCmdTarget;

// What the framework knows of a class it creates by itself (frame, view, document).
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: never stored
    CCmdTarget* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

template <class T>
CCmdTarget* CreateRuntimeObject()
{
    return new T;
}

// A dynamically creatable class's description.
template <class T>
constexpr CRuntimeClass DynamicRuntimeClass(const char* name, const CRuntimeClass* base)
{
    return {name, int(sizeof(T)), 0xFFFF, &CreateRuntimeObject<T>, base};
}

// A class the framework does not create by itself.
template <class T>
constexpr CRuntimeClass AbstractRuntimeClass(const char* name, const CRuntimeClass* base)
{
    return {name, int(sizeof(T)), 0xFFFF, nullptr, base};
}
