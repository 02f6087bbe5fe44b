/*
 * Keeps the main frame's keyboard shortcuts in a constant table and hands it out by resource id as
 * a span over the table itself, which stays valid for the whole run.
 */
#include "res/Accelerators.h"

#include "res/ResourceIds.h"

namespace {
#ifndef _WIN32  // <windows.h>'s there, through the platform headers
constexpr std::uint16_t VK_BACK = 0x08, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F6 = 0x75;
#endif

// With FVIRTKEY the key is a virtual-key code, and a letter's code is its capital, so 'N' has to
// be upper case. Undo, cut, copy and paste have two shortcuts each.
constexpr AcceleratorEntry appFrameAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},       {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},       {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},     {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},   {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE}, {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};
}  // namespace

std::span<const AcceleratorEntry> FindAcceleratorTable(unsigned id)
{
    if (id == IDR_APP_FRAME)
        return appFrameAccelerators;
    return {};
}
