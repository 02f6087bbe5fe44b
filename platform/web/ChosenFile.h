#pragma once

#include <string_view>

namespace web {

// The file the player has just chosen in the page's chooser, known by its name alone: the page
// has no file system and the document reads nothing of it. CFile opens only this name; empty: none.
void SetChosenFile(std::string_view name);

}  // namespace web
