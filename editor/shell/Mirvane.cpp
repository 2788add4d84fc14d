// The application object: settings, templates, main window, start-up and exit.
#include "editor/shell/Mirvane.h"

#include <cstdio>

#include "editor/shell/About.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/EditorCatalog.h"
#include "platform/profile.h"
#include "platform/socket.h"

namespace {
const char* const kSection = "Settings";
const char* const kCompany = "Corvane";
}  // namespace

// Built before the application object and destroyed after it: the main frame names the
// entries while the application runs.
PresetEntry g_presetTable[kPresetCount];
CMirvaneApp theApp;

BEGIN_MESSAGE_MAP(CMirvaneApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CMirvaneApp::OnAbout)
END_MESSAGE_MAP()

CMirvaneApp::CMirvaneApp() = default;

BOOL CMirvaneApp::InitApplication()
{
    // The title comes from the string table, so the tables must be there first.
    RegisterMirvaneResources();
    return CWinApp::InitApplication();
}

BOOL CMirvaneApp::InitInstance()
{
    m_pComm = nullptr;
    m_bSettingsLoaded = FALSE;
    // Boxes whose call names no icon: warning on OK boxes, question on Yes/No boxes.
    AfxSetDefaultMessageBoxIcons(MB_ICONWARNING, MB_ICONQUESTION);

    if (!AfxSocketInit()) {
        AfxMessageBox(IDS_SOCKETS_INIT_FAILED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    EnableControlContainer();
    SetRegistryKey(kCompany);
    LoadSettings();

    // A previous run in the same process (tests start the editor repeatedly) left its
    // templates behind; the editor's own are registered afresh each time.
    for (CDocTemplate* tmpl : m_templates) delete tmpl;
    m_templates.clear();
    RegisterCatalogTemplates(*this);

    CMainFrame* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
    m_pMainWnd = pMainFrame;

    m_pComm = new CRKComm;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();

    if (!pMainFrame->ReadConfiguration()) {
        // Destroying the main window ends the program; ExitInstance still writes the address.
        pMainFrame->ShowWindow(SW_HIDE);
        pMainFrame->DestroyWindow();
        return FALSE;
    }
    pMainFrame->RebuildModuleMenu();
    pMainFrame->RebuildPresetMenus();
    return TRUE;
}

int CMirvaneApp::ExitInstance()
{
    delete m_pComm;
    m_pComm = nullptr;
    // A start that failed before the settings were read must not overwrite the stored address
    // with an empty one.
    if (m_bSettingsLoaded) SetTargetHost(m_targetHost);
    return CWinApp::ExitInstance();
}

void CMirvaneApp::LoadSettings()
{
    m_targetHost = ProfileGetString(kCompany, m_pszProfileName, kSection, "TargetHost", kDefaultTargetHost);
    m_windowLeft = kDefaultWindowLeft;
    m_windowTop = kDefaultWindowTop;
    m_windowWidth = kDefaultWindowWidth;
    m_windowHeight = kDefaultWindowHeight;
    CString placement = ProfileGetString(kCompany, m_pszProfileName, kSection, "PrivateSetting", "");
    // Fields that do not scan keep their defaults.
    std::sscanf(placement, "%d, %d, %d, %d", &m_windowLeft, &m_windowTop, &m_windowWidth, &m_windowHeight);
    m_bSettingsLoaded = TRUE;
}

CString CMirvaneApp::GetTargetHost() const
{
    return m_targetHost;
}

void CMirvaneApp::SetTargetHost(const CString& host)
{
    m_targetHost = host;
    ProfileWriteString(kCompany, m_pszProfileName, kSection, "TargetHost", m_targetHost);
}

void CMirvaneApp::GetSavedWindowRect(int& left, int& top, int& width, int& height) const
{
    left = m_windowLeft;
    top = m_windowTop;
    width = m_windowWidth;
    height = m_windowHeight;
}

void CMirvaneApp::SaveWindowRect(int left, int top, int width, int height)
{
    m_windowLeft = left;
    m_windowTop = top;
    m_windowWidth = width;
    m_windowHeight = height;
    CString text;
    text.Format("%d, %d, %d, %d", left, top, width, height);
    ProfileWriteString(kCompany, m_pszProfileName, kSection, "PrivateSetting", text);
}

void CMirvaneApp::OnAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}
