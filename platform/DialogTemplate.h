#pragma once

#include <cstdint>
#include <span>

#include "platform/WindowsNames.h"

// Style bits of dialog templates, in the numbering of the template format. Kept in their own
// namespace so that they never clash with the window styles of the frame; on Windows they are
// <windows.h>'s, and the namespace is empty.
namespace dlgstyle {

#ifndef _WIN32
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;

inline constexpr std::uint32_t DS_SETFONT = 0x0040;
inline constexpr std::uint32_t DS_MODALFRAME = 0x0080;

inline constexpr std::uint32_t ES_LEFT = 0x0000;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;

inline constexpr std::uint32_t SS_TYPEMASK = 0x001F;
inline constexpr std::uint32_t SS_LEFT = 0x0000;
inline constexpr std::uint32_t SS_CENTER = 0x0001;
inline constexpr std::uint32_t SS_ICON = 0x0003;

inline constexpr std::uint32_t BS_TYPEMASK = 0x000F;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr std::uint32_t BS_GROUPBOX = 0x0007;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x0009;
#endif

}  // namespace dlgstyle

enum class DialogControlClass : std::uint8_t { Button, Edit, Static };

// One control of a template. Positions and sizes in dialog units; texts in UTF-8.
struct DialogItemTemplate {
    int id;
    DialogControlClass controlClass;
    std::uint32_t style;
    std::int16_t x, y, cx, cy;
    const char* text;
    unsigned resourceId = 0;  // nonzero: the text names this resource by number (SS_ICON)
};

struct DialogTemplate {
    unsigned id;
    std::uint16_t language;
    std::uint32_t style;
    std::uint32_t exStyle;
    std::int16_t x, y, cx, cy;
    const char* caption;
    int pointSize;  // DS_SETFONT
    const char* faceName;  // DS_SETFONT
    std::span<const DialogItemTemplate> items;  // creation, tab and drawing order
};
