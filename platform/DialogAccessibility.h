#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogTemplate.h"

// How assistive technology is to read the controls of a dialog template, the same on every
// backend. The system's own rule (an edit box takes the name of the static text before it in the
// template) misnames this program's boxes, whose labels follow them: an edit box is named by the
// first static text after it (before the next edit box) that stands to its right in its row, and
// described by the first that stands below it. Other controls are named by their texts as shown
// (mnemonic markers resolved, outer blanks dropped); an icon has no name.

enum class DialogControlRole : std::uint8_t { EditText, StaticText, Grouping, RadioButton, PushButton, Graphic };

struct DialogControlAccessibility {
    DialogControlRole role = DialogControlRole::StaticText;
    std::string name;
    std::string description;
    bool operator==(const DialogControlAccessibility&) const = default;
};

// One entry a control, in template order.
std::vector<DialogControlAccessibility> DescribeDialogControls(const DialogTemplate& dialogTemplate);
