#include <cstdlib>

#include <gtest/gtest.h>

// GoogleTest's main for the test programs run in the browser: the status goes to exit, which the
// page reports. A main that returns after the program has once waited for the page (Asyncify)
// returns to no caller, and the page would never learn how the run ended.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::exit(RUN_ALL_TESTS());
}
