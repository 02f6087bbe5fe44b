#include "platform/Resources.h"
#include "res/DialogTemplate.h"
#include "res/StringTable.h"

// The program's dialog templates and strings, handed to the layer as the application object
// does. There is no application object here: its file brings in the frame and the document.
namespace {
const bool resourcesSet = [] {
    AfxResources resources;
    resources.findDialogTemplate = FindDialogTemplate;
    resources.findString = FindStringResource;
    AfxSetResources(resources);
    return true;
}();
}  // namespace
