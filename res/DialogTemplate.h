#pragma once

#include "platform/DialogTemplate.h"

// The program's dialog template with that resource id, or null.
const DialogTemplate* FindDialogTemplate(unsigned id);
