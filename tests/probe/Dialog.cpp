/*
 * Runs a CDialog through WhileModal and hands back what DoModal returned.
 */
#include "tests/probe/Dialog.h"

namespace probe {

int RunModal(CDialog& dialog, const std::function<void(Dialog&)>& steps)
{
    int result = 0;
    WhileModal([&] { result = dialog.DoModal(); }, steps);
    return result;
}

}  // namespace probe
