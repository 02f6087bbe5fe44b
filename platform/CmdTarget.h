#pragma once

#include <type_traits>

#include "platform/RuntimeClass.h"
#include "platform/Types.h"
#include "platform/WindowsNames.h"

class CCmdTarget;

#ifndef _WIN32
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
#endif

// One window message or command as it reaches a handler.
struct AfxMessage {
    UINT message = 0;
    UINT id = 0;  // command id for WM_COMMAND
    UINT wParam = 0;  // WM_KEYDOWN: virtual-key code
    CPoint point;  // WM_LBUTTONDOWN: client coordinates
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nID;  // command id for WM_COMMAND, 0 otherwise
    void (*pfn)(CCmdTarget& target, const AfxMessage& msg);
};

// A class's handler table, chained to its base class's; entries are consulted before the base's.
// The entries end with one whose pfn is null.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    static const CRuntimeClass runtimeClass;

    // Looks the message up in this object's map chain and calls the first handler found.
    BOOL Dispatch(const AfxMessage& msg);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

// Map entries that call a member handler with the message's own arguments, so that a class's
// table reads as a list of its handlers.
namespace AfxMsgEntry {
template <class>
struct HandlerClass;
template <class T, class R, class... A>
struct HandlerClass<R (T::*)(A...)> {
    using type = T;
};
template <auto handler>
using HandlerClassOf = typename HandlerClass<decltype(handler)>::type;

template <auto handler>
constexpr AFX_MSGMAP_ENTRY Command(UINT id)
{
    return {WM_COMMAND, id,
            [](CCmdTarget& t, const AfxMessage&) { (static_cast<HandlerClassOf<handler>&>(t).*handler)(); }};
}

template <auto handler>
constexpr AFX_MSGMAP_ENTRY Paint()
{
    return {WM_PAINT, 0,
            [](CCmdTarget& t, const AfxMessage&) { (static_cast<HandlerClassOf<handler>&>(t).*handler)(); }};
}

// Key-downs come one at a time (repeat count 1) and handlers get neither key nor button flags:
// nothing reads them.
template <auto handler>
constexpr AFX_MSGMAP_ENTRY KeyDown()
{
    return {WM_KEYDOWN, 0, [](CCmdTarget& t, const AfxMessage& m) {
                (static_cast<HandlerClassOf<handler>&>(t).*handler)(m.wParam, 1, 0);
            }};
}

template <auto handler>
constexpr AFX_MSGMAP_ENTRY LButtonDown()
{
    return {WM_LBUTTONDOWN, 0, [](CCmdTarget& t, const AfxMessage& m) {
                (static_cast<HandlerClassOf<handler>&>(t).*handler)(0, m.point);
            }};
}
}  // namespace AfxMsgEntry

// DECLARE_MESSAGE_MAP() in a class, and in its source the entries between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP(), give it a message map chained to its base class's.
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                          \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                            \
    {                                                                                                          \
        using ThisClass = theClass;                                                                            \
        using TheBaseClass = baseClass;                                                                        \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>, "a message map chains to its base class's"); \
        static constexpr AFX_MSGMAP_ENTRY entries[] = {
// clang-format off
#define END_MESSAGE_MAP()                                                                  \
            {0, 0, nullptr}                                                                \
        };                                                                                 \
        static constexpr AFX_MSGMAP messageMap{&TheBaseClass::GetThisMessageMap, entries}; \
        return &messageMap;                                                                \
    }
// clang-format on

#define ON_COMMAND(id, memberFxn) AfxMsgEntry::Command<memberFxn>(id),
#define ON_WM_PAINT() AfxMsgEntry::Paint<&ThisClass::OnPaint>(),
#define ON_WM_KEYDOWN() AfxMsgEntry::KeyDown<&ThisClass::OnKeyDown>(),
#define ON_WM_LBUTTONDOWN() AfxMsgEntry::LButtonDown<&ThisClass::OnLButtonDown>(),
