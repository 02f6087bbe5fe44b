#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/DialogTemplate.h"
#include "platform/WindowsNames.h"

// The program's resources in the layer's formats. The layer holds none of its own: the
// application hands it its lookups (AfxSetResources) before InitInstance runs.

// A menu: top-level popups, each with its items; an item with a null text is a separator.
struct MenuItemResource {
    const char* text;
    unsigned id;
};

struct MenuPopupResource {
    const char* text;
    std::span<const MenuItemResource> items;
};

#ifndef _WIN32
inline constexpr std::uint8_t FVIRTKEY = 0x01;
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;
#endif

// One key combination of an accelerator table: a virtual-key code with the modifiers that must be
// held (and no others).
struct AcceleratorEntry {
    std::uint8_t flags;
    std::uint16_t key;
    std::uint16_t command;
};

// The fixed part's flags, operating system and file type, numbered as the version block stores them.
// All six flags are meaningful: debug, pre-release, patched, private, info-inferred, special.
inline constexpr std::uint32_t VersionFlagsMaskAll = 0x3F;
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

// Each lookup finds the resource with that id (empty or null when there is none); a lookup left
// null finds nothing.
struct AfxResources {
    std::span<const MenuPopupResource> (*findMenu)(unsigned id) = nullptr;
    std::span<const AcceleratorEntry> (*findAcceleratorTable)(unsigned id) = nullptr;
    const DialogTemplate* (*findDialogTemplate)(unsigned id) = nullptr;
    std::string_view (*findString)(unsigned id) = nullptr;  // UTF-8
    const VersionInfoResource& (*versionInfo)() = nullptr;
};

void AfxSetResources(const AfxResources& resources);

std::span<const MenuPopupResource> AfxFindMenu(unsigned id);
std::span<const AcceleratorEntry> AfxFindAcceleratorTable(unsigned id);
const DialogTemplate* AfxFindDialogTemplate(unsigned id);
std::string_view AfxFindString(unsigned id);
const VersionInfoResource* AfxGetVersionInfo();  // null when the program has none
