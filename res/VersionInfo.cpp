/*
 * Holds the program's version resource as one constant and lends it out by reference, valid for
 * the whole run.
 */
#include "res/VersionInfo.h"

#include "res/ProductVersion.h"
#include "res/ResourceIds.h"

namespace {
// TOVIK_VERSION feeds just the two version texts; the four-part numbers are written out here, so a
// new version has to change them as well.
constexpr VersionInfoResource versionInfo{
    .fileVersion = {1, 0, 0, 1},
    .productVersion = {1, 0, 0, 1},
    .fileFlagsMask = VersionFlagsMaskAll,
    .fileFlags = 0,
    .fileOs = VersionOsWindows32,
    .fileType = VersionFileTypeApp,
    .fileSubtype = 0,
    .language = ResourceLanguage,
    .codePage = 1200,
    .comments = "",
    .companyName = "トーヴィク開発室",
    .fileDescription = "Vorrin",
    .fileVersionText = TOVIK_VERSION,
    .internalName = "Tovik",
    .legalCopyright = "Copyright (C) 2026 トーヴィク開発室",
    .legalTrademarks = "",
    .originalFilename = "Tovik.EXE",
    .privateBuild = "",
    .productName = "Vorrin",
    .productVersionText = TOVIK_VERSION,
    .specialBuild = "",
};
}  // namespace

const VersionInfoResource& AppVersionInfo() { return versionInfo; }
