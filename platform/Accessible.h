#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

// What a view shows, told to assistive technology (screen readers): the application describes its
// screen as a short list of items, and each backend exposes that list through its platform's
// accessibility interface. Texts are UTF-8; bounds are in the view's client coordinates.

enum class AccessibleRole : std::uint8_t { Text, Button, Graphic };

struct AccessibleItem {
    AccessibleRole role = AccessibleRole::Text;
    std::string name;
    std::string description;
    CRect bounds;
    bool pressable = false;  // its default action: a left press at the centre of bounds, as a click there
    bool operator==(const AccessibleItem&) const = default;
};

struct AccessibleScreen {
    std::string name;  // the view's own name: which screen it shows
    std::string description;
    bool pressable = false;  // the view's default action: a left press at the centre of its client area
    std::vector<AccessibleItem> items;
    // What a screen reader says when this screen comes or changes, most urgent first; empty for
    // nothing beyond the view's name and description.
    std::string spoken;
    bool operator==(const AccessibleScreen&) const = default;
};

// What changed from one screen to the next, as the backends announce it. A screen of another name
// replaces all the items; otherwise items are matched by their place in the list.
struct AccessibleChanges {
    bool screenReplaced = false;
    bool nameChanged = false;  // of the view
    bool descriptionChanged = false;  // of the view
    std::vector<std::size_t> removed;  // places in the old list, last first
    std::vector<std::size_t> added;  // places in the new list
    std::vector<std::size_t> renamed;  // places in both lists whose name changed
    std::vector<std::size_t> redescribed;  // places in both lists whose description changed
    bool spokenChanged = false;
};

AccessibleChanges CompareAccessibleScreens(const AccessibleScreen& before, const AccessibleScreen& after);

// Where a press on an item lands: the centre of its bounds.
constexpr CPoint PressPoint(const CRect& bounds)
{
    return CPoint(bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2);
}
