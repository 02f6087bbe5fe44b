#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DialogAccessibility.h"

namespace {

using namespace dlgstyle;
using Class = DialogControlClass;
using Role = DialogControlRole;

constexpr std::uint32_t Visible = WS_CHILD | WS_VISIBLE;

// Two edit boxes in a row, each with a label before it on its left (the system would name the box
// after it), one after it on its right and one below; then the other kinds of control.
const DialogItemTemplate items[] = {
    {-1, Class::Static, Visible | SS_LEFT, 0, 2, 10, 8, "左"},
    {10, Class::Edit, Visible | WS_BORDER, 12, 0, 20, 12, ""},
    {-1, Class::Static, Visible | SS_LEFT, 12, 12, 20, 8, "(下)"},
    {-1, Class::Static, Visible | SS_LEFT, 32, 2, 10, 8, "右&&隣"},
    {11, Class::Edit, Visible | WS_BORDER, 44, 0, 20, 12, ""},
    {-1, Class::Static, Visible | SS_LEFT, 44, 30, 20, 8, "遠く下"},
    {12, Class::Edit, Visible | WS_BORDER, 0, 40, 20, 12, ""},
    {-1, Class::Static, Visible | SS_LEFT, 30, 40, 10, 8, "&x"},
    {-1, Class::Button, Visible | BS_GROUPBOX, 0, 60, 80, 30, " 枠 "},
    {20, Class::Button, Visible | BS_AUTORADIOBUTTON, 4, 70, 30, 10, "&Radio"},
    {1, Class::Button, Visible | BS_DEFPUSHBUTTON, 40, 70, 30, 10, "OK"},
    {-1, Class::Static, Visible | SS_ICON, 0, 90, 20, 20, "#128", 128},
};
const DialogTemplate fixture{1, 0x0411, 0, 0, 0, 0, 100, 120, "", 9, "", items};

TEST(DialogAccessibility, NamesEditBoxesByTheLabelOnTheirRightAndDescribesThemByTheOneBelow)
{
    const std::vector<DialogControlAccessibility> want = {
        {Role::StaticText, "左", ""},     {Role::EditText, "右&隣", "(下)"},  // not "左", the text before it
        {Role::StaticText, "(下)", ""},   {Role::StaticText, "右&隣", ""},
        {Role::EditText, "", "遠く下"},  // nothing on its right before the next box
        {Role::StaticText, "遠く下", ""}, {Role::EditText, "x", ""},
        {Role::StaticText, "x", ""},      {Role::Grouping, "枠", ""},
        {Role::RadioButton, "Radio", ""}, {Role::PushButton, "OK", ""},
        {Role::Graphic, "", ""},
    };
    const std::vector<DialogControlAccessibility> got = DescribeDialogControls(fixture);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(int(got[i].role), int(want[i].role)) << "control " << i + 1;
        EXPECT_EQ(got[i].name, want[i].name) << "control " << i + 1;
        EXPECT_EQ(got[i].description, want[i].description) << "control " << i + 1;
    }
}

}  // namespace
