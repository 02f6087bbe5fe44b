#pragma once

#include <cstdint>

// The framework's standard ids, which the tables use next to the program's own.
#include "platform/StandardIds.h"

// Every resource of the program is in Japanese (Japan).
inline constexpr std::uint16_t ResourceLanguage = 0x0411;

// Resource and command ids. One id names the main menu, the accelerators, the document
// template string and the application icon.
inline constexpr unsigned IDR_APP_FRAME = 128;
inline constexpr unsigned IDD_ABOUT_BOX = 100;
inline constexpr unsigned IDD_START_SETTINGS = 131;
inline constexpr unsigned IDB_TITLE_LOGO = 130;  // TitleLogoBitmap
inline constexpr unsigned IDB_STARFIELD_TILE = 132;  // StarfieldTileBitmap

inline constexpr int IDC_FROM_NUMBER = 1002;
inline constexpr int IDC_TO_NUMBER = 1003;
inline constexpr int IDC_QUESTION_COUNT = 1004;
inline constexpr int IDC_ORDER_SEQUENTIAL = 1005;
inline constexpr int IDC_ORDER_RANDOM = 1006;

inline constexpr unsigned IDM_GO_TO_TITLE = 32771;
