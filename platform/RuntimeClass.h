#pragma once

#include <memory>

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

// A new object of runtimeClass if that is a T; else null, and nothing is kept.
template <class T>
std::unique_ptr<T> CreateObjectAs(const CRuntimeClass* runtimeClass)
{
    std::unique_ptr<CCmdTarget> object(runtimeClass ? runtimeClass->CreateObject() : nullptr);
    if (!dynamic_cast<T*>(object.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

// DECLARE_DYNAMIC in a class and IMPLEMENT_DYNAMIC in its source give it a runtime class chained to
// its base class's; the DYNCREATE pair also lets the framework create it (frame, view, document).
#define DECLARE_DYNAMIC(class_name)          \
public:                                      \
    static const CRuntimeClass runtimeClass; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) DECLARE_DYNAMIC(class_name)

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                                \
    const CRuntimeClass class_name::runtimeClass{#class_name, int(sizeof(class_name)), 0xFFFF, pfnNew, \
                                                 &base_class_name::runtimeClass};                      \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return &runtimeClass; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &CreateRuntimeObject<class_name>)
