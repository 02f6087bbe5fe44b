#pragma once

#include "platform/DialogTemplate.h"

// The fewest questions the start settings dialog accepts; the game itself takes fewer.
inline constexpr int DialogMinQuestionCount = 10;

// The program's dialog template with that resource id, or null.
const DialogTemplate* FindDialogTemplate(unsigned id);
