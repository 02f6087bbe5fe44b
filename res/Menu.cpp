/*
 * Keeps the main frame's menu as constant tables and finds it by resource id.
 */
#include "res/Menu.h"

#include "res/ResourceIds.h"

namespace {
// The entry with null text is the separator; an ampersand marks the next letter as the shortcut.
constexpr MenuItemResource gameItems[] = {
    {"Go to &title", IDM_GO_TO_TITLE},
    {nullptr, 0},
    {"E&xit", ID_APP_EXIT},
};
constexpr MenuItemResource helpItems[] = {
    {"&About \"Tovik\"...", ID_APP_ABOUT},
};
constexpr MenuPopupResource appFrameMenu[] = {
    {"&Game", gameItems},
    {"&Help", helpItems},
};
}  // namespace

std::span<const MenuPopupResource> FindMenuResource(unsigned id)
{
    if (id == IDR_APP_FRAME)
        return appFrameMenu;
    return {};
}
