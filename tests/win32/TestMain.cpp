#include <cstdlib>

#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv)
{
    // A failed assert prints to the error output and ends the program instead of opening a
    // message box, and a crash opens no system dialog.
    _set_error_mode(_OUT_TO_STDERR);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
