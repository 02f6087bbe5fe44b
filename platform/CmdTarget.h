#pragma once

#include <cstddef>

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
    UINT wParam = 0;   // WM_KEYDOWN: virtual-key code; WM_LBUTTONDOWN: button flags
    UINT repeat = 0;   // WM_KEYDOWN: repeat count
    UINT flags = 0;    // WM_KEYDOWN: key flags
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

    // Looks the message up in this object's map chain and calls the first handler found.
    BOOL Dispatch(const AfxMessage& msg);

    static const AFX_MSGMAP messageMap;
};
