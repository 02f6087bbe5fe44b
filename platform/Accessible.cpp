/*
 * Compares two screen descriptions place by place: a common prefix of items is kept and checked
 * for new texts, and the rest is reported as removed and added.
 */
#include "platform/Accessible.h"

#include <algorithm>

AccessibleChanges CompareAccessibleScreens(const AccessibleScreen& before, const AccessibleScreen& after)
{
    AccessibleChanges changes;
    changes.screenReplaced = before.name != after.name;
    changes.nameChanged = before.name != after.name;
    changes.descriptionChanged = before.description != after.description;
    changes.spokenChanged = before.spoken != after.spoken;
    const std::size_t oldCount = before.items.size();
    const std::size_t newCount = after.items.size();
    // An item that changes its role or bounds is another item in the same place.
    std::size_t kept = changes.screenReplaced ? 0 : std::min(oldCount, newCount);
    // The first mismatch ends the prefix, so later items count as removed and added even if equal.
    // With 7 old items, 6 new and no mismatch, kept is 6 and only place 6 is removed.
    for (std::size_t i = 0; i < kept; ++i)
        if (before.items[i].role != after.items[i].role || before.items[i].bounds != after.items[i].bounds ||
            before.items[i].pressable != after.items[i].pressable) {
            kept = i;
            break;
        }
    // Descending, so removing one place leaves the remaining listed places valid.
    for (std::size_t i = oldCount; i > kept; --i)
        changes.removed.push_back(i - 1);
    for (std::size_t i = kept; i < newCount; ++i)
        changes.added.push_back(i);
    for (std::size_t i = 0; i < kept; ++i) {
        if (before.items[i].name != after.items[i].name)
            changes.renamed.push_back(i);
        if (before.items[i].description != after.items[i].description)
            changes.redescribed.push_back(i);
    }
    return changes;
}
