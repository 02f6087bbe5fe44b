#pragma once

#include <cstddef>

#include "platform/RuntimeClass.h"
#include "platform/Types.h"

class CCmdTarget;

inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;

// One window message or command as it reaches a handler.
struct AfxMessage {
    UINT message = 0;
    UINT id = 0;       // command id for WM_COMMAND
    UINT wParam = 0;   // WM_KEYDOWN: virtual-key code
    CPoint point;      // WM_LBUTTONDOWN: client coordinates
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nID;  // command id for WM_COMMAND, 0 otherwise
    void (*pfn)(CCmdTarget& target, const AfxMessage& msg);
};

// A class's handler table, chained to its base class's; entries are consulted before the base's.
struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;
    const AFX_MSGMAP_ENTRY* lpEntries;
    std::size_t nEntries;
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

    static const AFX_MSGMAP messageMap;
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
    return {WM_COMMAND, id, [](CCmdTarget& t, const AfxMessage&) { (static_cast<HandlerClassOf<handler>&>(t).*handler)(); }};
}

template <auto handler>
constexpr AFX_MSGMAP_ENTRY Paint()
{
    return {WM_PAINT, 0, [](CCmdTarget& t, const AfxMessage&) { (static_cast<HandlerClassOf<handler>&>(t).*handler)(); }};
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
