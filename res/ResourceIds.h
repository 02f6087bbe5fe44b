#pragma once

#include <cstdint>

// Every resource of the program is in Japanese (Japan).
inline constexpr std::uint16_t ResourceLanguage = 0x0411;

// Resource and command ids. One id names the main menu, the accelerators, the document
// template string and the application icon.
inline constexpr unsigned IDR_APP_FRAME = 128;
inline constexpr unsigned IDD_ABOUT_BOX = 100;
inline constexpr unsigned IDD_START_SETTINGS = 131;
inline constexpr unsigned IDB_TITLE_LOGO = 130;      // TitleLogoBitmap
inline constexpr unsigned IDB_STARFIELD_TILE = 132;  // StarfieldTileBitmap

inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_FROM_NUMBER = 1002;
inline constexpr int IDC_TO_NUMBER = 1003;
inline constexpr int IDC_QUESTION_COUNT = 1004;
inline constexpr int IDC_ORDER_SEQUENTIAL = 1005;
inline constexpr int IDC_ORDER_RANDOM = 1006;

inline constexpr unsigned IDM_GO_TO_TITLE = 32771;
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;

inline constexpr unsigned AFX_IDS_APP_TITLE = 57344;
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr unsigned AFX_IDS_SCRESTORE = 61202;
inline constexpr unsigned AFX_IDS_SCTASKLIST = 61203;
