#pragma once

#include <array>
#include <cstdint>

// The fixed part's flags, operating system and file type, numbered as the version block stores them.
inline constexpr std::uint32_t VersionFlagsMaskAll = 0x3F;  // debug, pre-release, patched, private, info-inferred, special
inline constexpr std::uint32_t VersionOsWindows32 = 0x4;
inline constexpr std::uint32_t VersionFileTypeApp = 0x1;

// The version block: the fixed part and the one string block (language and code page below).
// Entries the block leaves empty are empty strings.
struct VersionInfoResource {
    std::array<std::uint16_t, 4> fileVersion;
    std::array<std::uint16_t, 4> productVersion;
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOs;
    std::uint32_t fileType;
    std::uint32_t fileSubtype;
    std::uint16_t language;
    std::uint16_t codePage;
    const char* comments;
    const char* companyName;
    const char* fileDescription;
    const char* fileVersionText;
    const char* internalName;
    const char* legalCopyright;
    const char* legalTrademarks;
    const char* originalFilename;
    const char* privateBuild;
    const char* productName;
    const char* productVersionText;
    const char* specialBuild;
};

const VersionInfoResource& AppVersionInfo();
