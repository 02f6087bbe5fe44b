#pragma once

#include <gtest/gtest.h>

#include "platform/FrameWnd.h"
#include "platform/View.h"

namespace probe {

// The program's start as its main begins it: the backend's preparation (PrepareShell), then
// theApp.InitInstance; its frame and view, or the failure says which is missing. `initialised`
// says whether InitInstance succeeded, so that the caller ends the program with ExitInstance.
::testing::AssertionResult StartProgram(bool& initialised, CFrameWnd*& frame, CView*& view);

}  // namespace probe
