/*
 * Starts the program step by step and returns at the first step that fails. The caller's frame and
 * view are written only once the step before has succeeded, so they should start as null.
 */
#include "tests/probe/Start.h"

#include "app/TovikApp.h"
#include "tests/probe/Shell.h"

namespace probe {

::testing::AssertionResult StartProgram(bool& initialised, CFrameWnd*& frame, CView*& view)
{
    PrepareShell();
    initialised = theApp.InitInstance();
    if (!initialised)
        return ::testing::AssertionFailure() << "InitInstance failed";
    frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!frame)
        return ::testing::AssertionFailure() << "no main frame";
    view = frame->GetActiveView();
    if (!view)
        return ::testing::AssertionFailure() << "the frame has no view";
    return ::testing::AssertionSuccess();
}

}  // namespace probe
