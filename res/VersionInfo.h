#pragma once

#include <array>
#include <cstdint>

// The version block: the fixed part's numeric versions and the one string block (language 0x0411,
// code page 1200). Entries the block leaves empty are empty strings.
struct VersionInfoResource {
    std::array<std::uint16_t, 4> fileVersion;
    std::array<std::uint16_t, 4> productVersion;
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
