#include "res/VersionInfo.h"

namespace {
constexpr VersionInfoResource versionInfo{
    .fileVersion = {1, 0, 0, 1},
    .productVersion = {1, 0, 0, 1},
    .language = 0x0411,
    .codePage = 1200,
    .comments = "",
    .companyName = "Tovik Project",
    .fileDescription = "Vorrin",
    .fileVersionText = "2.0",
    .internalName = "Tovik",
    .legalCopyright = "Copyright (C) the Tovik Project contributors",
    .legalTrademarks = "",
    .originalFilename = "Tovik.EXE",
    .privateBuild = "",
    .productName = "Vorrin",
    .productVersionText = "2.0",
    .specialBuild = "",
};
}  // namespace

const VersionInfoResource& AppVersionInfo() { return versionInfo; }
