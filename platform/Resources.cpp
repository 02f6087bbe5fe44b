/*
 * Keeps one program-wide copy of the application's lookup functions and forwards each request to
 * the matching one. Until AfxSetResources runs, the function pointers are null, and each request
 * gets an empty or null result instead of a call through null.
 */
#include "platform/Resources.h"

namespace {
AfxResources resources;
}

void AfxSetResources(const AfxResources& programResources) { resources = programResources; }

std::span<const MenuPopupResource> AfxFindMenu(unsigned id)
{
    return resources.findMenu ? resources.findMenu(id) : std::span<const MenuPopupResource>();
}

std::span<const AcceleratorEntry> AfxFindAcceleratorTable(unsigned id)
{
    return resources.findAcceleratorTable ? resources.findAcceleratorTable(id) : std::span<const AcceleratorEntry>();
}

const DialogTemplate* AfxFindDialogTemplate(unsigned id)
{
    return resources.findDialogTemplate ? resources.findDialogTemplate(id) : nullptr;
}

std::string_view AfxFindString(unsigned id)
{
    return resources.findString ? resources.findString(id) : std::string_view();
}

const VersionInfoResource* AfxGetVersionInfo() { return resources.versionInfo ? &resources.versionInfo() : nullptr; }
