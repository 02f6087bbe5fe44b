#pragma once

#include <vector>

#include "platform/DialogTemplate.h"

// The template in the system's in-memory format (DLGTEMPLATE, its items DWORD-aligned, the font
// after the caption when DS_SETFONT is set), for DialogBoxIndirectParamW. Controls are named by
// the predefined class atoms; an item with a resourceId names that resource by number.
std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialogTemplate);
