// The setup editor's application object: settings, document templates, the main window and the
// hand-over to the start-up discovery.
#pragma once

#include "platform/framework.h"

// An empty window class the application keeps one object of for its lifetime.
class CRKComm : public CWnd {
public:
    CRKComm() = default;
};

class CMirvaneApp : public CWinApp {
public:
    CMirvaneApp();

    BOOL InitApplication() override;
    BOOL InitInstance() override;
    int ExitInstance() override;

    void LoadSettings();
    CString GetTargetHost() const;
    // Stores the address and writes "TargetHost" at once.
    void SetTargetHost(const CString& host);
    void GetSavedWindowRect(int& left, int& top, int& width, int& height) const;
    // Stores the placement and writes "PrivateSetting" at once.
    void SaveWindowRect(int left, int top, int width, int height);

    afx_msg void OnAbout();

    CString m_targetHost;
    int m_windowLeft = kDefaultWindowLeft;
    int m_windowTop = kDefaultWindowTop;
    int m_windowWidth = kDefaultWindowWidth;
    int m_windowHeight = kDefaultWindowHeight;
    CRKComm* m_pComm = nullptr;
    // The settings were read in this run; until then there is no address worth writing back.
    BOOL m_bSettingsLoaded = FALSE;

    // The address used when none is stored: where the bundled simulated instrument listens.
    static constexpr const char* kDefaultTargetHost = "127.0.0.1";
    // The main window's place when none is stored: centred (both -1), 720 by 700 pixels.
    static constexpr int kDefaultWindowLeft = -1, kDefaultWindowTop = -1;
    static constexpr int kDefaultWindowWidth = 720, kDefaultWindowHeight = 700;

    DECLARE_MESSAGE_MAP()
};

extern CMirvaneApp theApp;

// Registers the editor's resource tables (menus, strings, dialogs); safe to call again.
void RegisterMirvaneResources();
