#pragma once

#include <span>

// A menu resource: top-level popups, each with its items; an item with a null text is a separator.
struct MenuItemResource {
    const char* text;
    unsigned id;
};

struct MenuPopupResource {
    const char* text;
    std::span<const MenuItemResource> items;
};

// The popups of menu `id`; empty when there is no such menu.
std::span<const MenuPopupResource> FindMenuResource(unsigned id);
