#pragma once

#include <span>

#include "platform/Resources.h"

// The popups of menu `id`; empty when there is no such menu.
std::span<const MenuPopupResource> FindMenuResource(unsigned id);
