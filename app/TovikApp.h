#pragma once

#include "platform/WinApp.h"

class CTovikApp : public CWinApp {
public:
    CTovikApp();
    ~CTovikApp() override;

    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP messageMap;

    BOOL InitInstance() override;

protected:
    void OnAppAbout();

private:
    static const AFX_MSGMAP_ENTRY messageEntries[];
};

extern CTovikApp theApp;
