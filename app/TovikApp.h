/*
 * Declares the application class, its startup and About command, and the single global instance.
 */
#pragma once

#include "platform/WinApp.h"

class CTovikApp : public CWinApp {
public:
    CTovikApp();
    ~CTovikApp() override;

    BOOL InitInstance() override;

protected:
    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CTovikApp theApp;
