#pragma once

// What the layer itself shows, whatever the backend (UTF-8).
inline constexpr const char* AfxTextUntitled = "無題";
inline constexpr const char* AfxTextCannotOpenFile =
    "このファイルを開けません。";  // after the file's name and a line feed
inline constexpr const char* AfxTextParseInt = "整数を入力してください。";
inline constexpr const char* AfxTextParseIntRange = "%d から %d までの整数を入力してください。";  // the bounds
