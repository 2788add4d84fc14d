// The preset commands of the main frame: recall, save, rename and delete, each a command to the
// instrument followed by the completion and error check, and the enabling of their menu items.
#include "editor/shell/MainFrm.h"

#include "editor/shell/DlgRename.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/ModuleSettings.h"

namespace {

enum class CheckResult {
    Failed,  // a query could not be asked or was not answered (the link has shown why)
    Error,   // the instrument reported an error (shown)
    Done,
};

// "*OPC?" waits until the instrument has carried the command out; "SYST:ERR?" then tells whether
// it could. A non-zero error number is shown under the operation's title.
CheckResult CompletionCheck(CMainFrame& frame, const char* errorTitle)
{
    CString reply;
    // An empty reply is the link's sign of a read that failed; a missing or unreadable error
    // number is no news of success either.
    if (!frame.Query("*OPC?", reply) || reply.IsEmpty()) return CheckResult::Failed;
    if (!frame.Query("SYST:ERR?", reply)) return CheckResult::Failed;
    int error = 0;
    if (!ReplyLeadingInt(reply, error)) return CheckResult::Failed;
    if (error == 0) return CheckResult::Done;
    AfxMessageBox(CString(errorTitle) + reply, MB_OK | MB_ICONERROR);
    return CheckResult::Error;
}

bool Ask(const char* format, const CString& name)
{
    CString question;
    question.Format(format, name.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// The save behind SavePreset and the numbered save: TRUE once the check was answered; `error`
// tells whether the instrument reported one.
BOOL StorePreset(CMainFrame& frame, const CString& name, bool& error)
{
    error = false;
    if (!Ask("Save '%s' ?", name)) return FALSE;
    CString text;
    text.Format("Saving %s...", name.GetString());
    frame.SetStatusText(text);
    CWaitCursor wait;
    text.Format("MMEM:STOR:PRES \"%s\"", name.GetString());
    if (!frame.SendLine(text)) return FALSE;
    const CheckResult result = CompletionCheck(frame, "Save error!\n");
    if (result == CheckResult::Failed) return FALSE;
    error = result == CheckResult::Error;
    return TRUE;
}

bool ValidIndex(int index)
{
    return index >= 0 && index < kPresetCount;
}

int IndexOf(UINT nID, UINT firstId)
{
    return static_cast<int>(nID) - static_cast<int>(firstId);
}

}  // namespace

void CMainFrame::RecallPreset(CString name)
{
    if (!Ask("Recall '%s' ?", name)) return;
    CWaitCursor wait;
    CString text;
    text.Format("Recalling %s...", name.GetString());
    SetStatusText(text);
    text.Format("MMEM:LOAD:PRES \"%s\"", name.GetString());
    if (!SendLine(text)) return;
    if (CompletionCheck(*this, "Recall error!\n") != CheckResult::Done) return;

    SetStatusText("Reading preset file names");
    // A catalogue read that fails half-way must not leave the menus enabled by half a new table.
    PresetEntry before[kPresetCount];
    for (int i = 0; i < kPresetCount; ++i) before[i] = g_presetTable[i];
    const BOOL userDefaultBefore = m_bUserDefaultPreset;
    if (ReadPresetCatalog()) {
        RebuildPresetMenus();
        ReopenOpenDocuments();
        SetStatusText("Ready");
        return;
    }
    for (int i = 0; i < kPresetCount; ++i) g_presetTable[i] = before[i];
    m_bUserDefaultPreset = userDefaultBefore;

    CString reply;
    if (!Query("SYST:ERR?", reply) || reply.IsEmpty()) return;
    if (AfxAtoi(reply) != 0) {
        text.Format("%s\n\nCan not continue.", reply.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    } else {
        AfxMessageBox("Could not read preset file names correctly!\n\nCan not continue.", MB_OK | MB_ICONERROR);
    }
}

BOOL CMainFrame::SavePreset(CString name)
{
    bool error = false;
    return StorePreset(*this, name, error);
}

void CMainFrame::SaveNumberedPreset(int index)
{
    if (!ValidIndex(index)) return;
    bool error = false;
    if (!StorePreset(*this, g_presetTable[index].name, error)) return;
    // Only a save the instrument accepted makes the preset exist.
    if (!error) {
        g_presetTable[index].exists = TRUE;
        RebuildPresetMenus();
    }
    SetStatusText("Ready");
}

void CMainFrame::RenamePreset(int index)
{
    if (!ValidIndex(index)) return;
    CDlgRename dlg(this);
    dlg.m_currentName = g_presetTable[index].name;
    dlg.m_newName = "";
    if (dlg.DoModal() != IDOK) return;
    const CString newName = dlg.m_newName;

    CWaitCursor wait;
    CString command;
    command.Format("MMEM:PRES:REN %d,\"%s\"", index + 1, newName.GetString());
    if (!SendLine(command)) return;
    if (CompletionCheck(*this, "Save error! (Rename)\n") != CheckResult::Done) return;
    // The current settings go under the new name as well.
    command.Format("MMEM:STOR:PRES \"%s\"", newName.GetString());
    if (!SendLine(command)) return;
    if (CompletionCheck(*this, "Save error!\n") == CheckResult::Failed) return;
    // The instrument took the new name with the rename, whatever the store gave.
    g_presetTable[index].name = newName;
    RebuildPresetMenus();
}

void CMainFrame::DeletePreset(int index)
{
    if (!ValidIndex(index)) return;
    const CString name = g_presetTable[index].name;
    if (!Ask("Are you sure want to delete '%s' ?", name)) return;
    CWaitCursor wait;
    CString text;
    text.Format("Deleting %s...", name.GetString());
    SetStatusText(text);
    text.Format("MMEM:PRES:DEL %d;", index + 1);
    if (!SendLine(text)) return;
    if (CompletionCheck(*this, "Delete error!\n") != CheckResult::Done) return;
    // The name stays in the menus; only the items that need a stored preset go grey.
    g_presetTable[index].exists = FALSE;
    RebuildPresetMenus();
    SetStatusText("Ready");
}

void CMainFrame::OnRecallFactoryDefault()
{
    RecallPreset("Factory Default");
}
void CMainFrame::OnRecallPowerOnDefault()
{
    RecallPreset("Power On Default");
}
void CMainFrame::OnRecallUserDefault()
{
    RecallPreset("User Default");
}

void CMainFrame::OnRecallPreset(UINT nID)
{
    const int index = IndexOf(nID, ID_RECALL_PRESET_FIRST);
    if (ValidIndex(index)) RecallPreset(g_presetTable[index].name);
}

void CMainFrame::OnSavePowerOnDefault()
{
    if (SavePreset("Power On Default")) SetStatusText("Ready");
}

void CMainFrame::OnSavePreset(UINT nID)
{
    SaveNumberedPreset(IndexOf(nID, ID_SAVE_PRESET_FIRST));
}
void CMainFrame::OnRenamePreset(UINT nID)
{
    RenamePreset(IndexOf(nID, ID_RENAME_PRESET_FIRST));
}
void CMainFrame::OnDeletePreset(UINT nID)
{
    DeletePreset(IndexOf(nID, ID_DELETE_PRESET_FIRST));
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
void CMainFrame::OnUpdateRecallUserDefault(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bUserDefaultPreset);
}

namespace {
void EnableWhenStored(CCmdUI* pCmdUI, UINT firstId)
{
    const int index = IndexOf(pCmdUI->m_nID, firstId);
    pCmdUI->Enable(ValidIndex(index) && g_presetTable[index].exists);
}
}  // namespace

void CMainFrame::OnUpdateRecallPreset(CCmdUI* pCmdUI)
{
    EnableWhenStored(pCmdUI, ID_RECALL_PRESET_FIRST);
}
void CMainFrame::OnUpdateRenamePreset(CCmdUI* pCmdUI)
{
    EnableWhenStored(pCmdUI, ID_RENAME_PRESET_FIRST);
}
void CMainFrame::OnUpdateDeletePreset(CCmdUI* pCmdUI)
{
    EnableWhenStored(pCmdUI, ID_DELETE_PRESET_FIRST);
}
