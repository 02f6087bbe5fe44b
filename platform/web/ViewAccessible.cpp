#include <string>

#include <emscripten.h>

#include "platform/View.h"

namespace {

// clang-format off
EM_JS(void, tovik_describe_view, (const char* name, const char* description, const char* announce), {
    Module.tovik.describeView(UTF8ToString(name), UTF8ToString(description), Module.tovikItems || [],
                              UTF8ToString(announce));
    Module.tovikItems = [];
});
EM_JS(void, tovik_add_item, (int role, const char* name, const char* description, int pressable, int x, int y), {
    (Module.tovikItems = Module.tovikItems || []).push({ role, name: UTF8ToString(name),
        description: UTF8ToString(description), pressable: !!pressable, x, y });
});
// clang-format on

}  // namespace

// The page mirrors the whole screen again after each change: it has no more than a few items.
void AnnounceAccessibleRemovals(CView&, const AccessibleChanges&) {}

void AnnounceAccessibleChanges(CView& view, const AccessibleChanges& changes)
{
    const AccessibleScreen& screen = view.AccessibleDescription();
    // Read out: a new screen by its name, else the items that came or changed their name.
    std::string announce;
    if (changes.screenReplaced || changes.nameChanged)
        announce = screen.name;
    for (const auto* places : {&changes.added, &changes.renamed})
        for (std::size_t at : *places)
            if (!changes.screenReplaced && at < screen.items.size())
                announce += (announce.empty() ? "" : " ") + screen.items[at].name;
    for (const AccessibleItem& item : screen.items) {
        const CPoint press = PressPoint(item.bounds);
        tovik_add_item(int(item.role), item.name.c_str(), item.description.c_str(), item.pressable, press.x, press.y);
    }
    tovik_describe_view(screen.name.c_str(), screen.description.c_str(), announce.c_str());
}
