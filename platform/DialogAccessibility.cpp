/*
 * Works out a role, a name and a description for each control of a template from its class, style,
 * position and text. DescribeDialogControls goes through the items once and, for an edit box, also
 * looks ahead as far as the next edit box, with RightOf and Below telling a name from a
 * description. The order of the items therefore matters as much as their places.
 */
#include "platform/DialogAccessibility.h"

namespace {

using namespace dlgstyle;

// "&&" is one "&", "&x" is x, a trailing "&" vanishes; blanks at either end are dropped.
std::string ShownText(const char* text)
{
    std::string shown;
    for (const char* p = text ? text : ""; *p; ++p) {
        // The increment steps over the marker, so the character after it is copied as it is, even
        // another "&". After a trailing marker p is on the terminator, and the break keeps the
        // loop from stepping past it.
        if (*p == '&' && *++p == '\0')
            break;
        shown += *p;
    }
    const std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

DialogControlRole RoleOf(const DialogItemTemplate& item)
{
    switch (item.controlClass) {
    case DialogControlClass::Edit:
        return DialogControlRole::EditText;
    case DialogControlClass::Static:
        // The type is a number in the low bits, not a set of flags, so the whole masked value is
        // compared: SS_ICON (3) shares a bit with SS_CENTER (1).
        return (item.style & SS_TYPEMASK) == SS_ICON ? DialogControlRole::Graphic : DialogControlRole::StaticText;
    case DialogControlClass::Button:
        switch (item.style & BS_TYPEMASK) {
        case BS_GROUPBOX:
            return DialogControlRole::Grouping;
        case BS_AUTORADIOBUTTON:
            return DialogControlRole::RadioButton;
        default:
            return DialogControlRole::PushButton;
        }
    }
    return DialogControlRole::StaticText;
}

bool IsText(const DialogItemTemplate& item)
{
    return item.controlClass == DialogControlClass::Static && (item.style & SS_TYPEMASK) != SS_ICON;
}

// Edges in dialog units, right and bottom exclusive.
bool RightOf(const DialogItemTemplate& label, const DialogItemTemplate& box)
{
    // Touching edges count, and the rows need only overlap: a box at x 10, y 10, 40 wide and 12
    // high accepts a label at x 50, y 12.
    return label.x >= box.x + box.cx && label.y < box.y + box.cy && box.y < label.y + label.cy;
}

bool Below(const DialogItemTemplate& label, const DialogItemTemplate& box)
{
    return label.y >= box.y + box.cy && label.x < box.x + box.cx && box.x < label.x + label.cx;
}

}  // namespace

std::vector<DialogControlAccessibility> DescribeDialogControls(const DialogTemplate& dialogTemplate)
{
    const auto& items = dialogTemplate.items;
    std::vector<DialogControlAccessibility> result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        DialogControlAccessibility control{RoleOf(items[i]), {}, {}};
        if (control.role == DialogControlRole::EditText) {
            for (std::size_t j = i + 1; j < items.size() && items[j].controlClass != DialogControlClass::Edit; ++j) {
                if (!IsText(items[j]))
                    continue;
                // A label whose shown text is blank leaves the field empty, so a later one can
                // still fill it.
                if (control.name.empty() && RightOf(items[j], items[i]))
                    control.name = ShownText(items[j].text);
                else if (control.description.empty() && Below(items[j], items[i]))
                    control.description = ShownText(items[j].text);
            }
        } else if (control.role != DialogControlRole::Graphic) {
            control.name = ShownText(items[i].text);
        }
        result.push_back(std::move(control));
    }
    return result;
}
