#pragma once

#include <windows.h>

#include "platform/DialogTemplate.h"

// Subclasses the controls of a dialog just made from dialogTemplate, so that each answers
// WM_GETOBJECT for its client area with the system's own accessible object of the control, but
// named, described and given the role DescribeDialogControls says, with a radio button's checked
// state, a default push button's state and the buttons' default actions, as Windows' own controls
// report them.
void ExposeDialogControls(HWND dialog, const DialogTemplate& dialogTemplate);
