// The preset commands of the main frame: recall, save, rename and delete, each a command to the
// instrument followed by the completion and error check, and the enabling of their menu items.
#include "editor/shell/MainFrm.h"

#include "editor/shell/DlgRename.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/ModuleSettings.h"

namespace {

enum class CheckResult {
    Failed,  // nothing was sent (the user said No), or a query could not be sent (the link has
             // shown why and is closed)
    Lost,    // a reply was lost or unreadable (the link has shown why): whether the instrument
             // carried the command out is unknown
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
    if (!frame.Query("*OPC?", reply)) return CheckResult::Failed;
    if (reply.IsEmpty()) return CheckResult::Lost;
    if (!frame.Query("SYST:ERR?", reply)) return CheckResult::Failed;
    int error = 0;
    if (!ReplyLeadingInt(reply, error)) return CheckResult::Lost;
    if (error == 0) return CheckResult::Done;
    AfxMessageBox(CString(errorTitle) + reply, MB_OK | MB_ICONERROR);
    return CheckResult::Error;
}

// Reads the preset catalogue again. One that fails half-way leaves the table as it was, so the
// menus are not enabled by half a new table; FALSE then.
BOOL ReadPresetCatalogOrKeep(CMainFrame& frame)
{
    PresetEntry before[kPresetCount];
    for (int i = 0; i < kPresetCount; ++i) before[i] = g_presetTable[i];
    const BOOL userDefaultBefore = frame.m_bUserDefaultPreset;
    if (frame.ReadPresetCatalog()) return TRUE;
    for (int i = 0; i < kPresetCount; ++i) g_presetTable[i] = before[i];
    frame.m_bUserDefaultPreset = userDefaultBefore;
    return FALSE;
}

// Shows the presets as the instrument holds them: the catalogue read again into the menus and,
// after a recall, every open editing window closed and read again. FALSE, the table kept and
// nothing else touched, when the catalogue cannot be read.
BOOL ShowStoredPresets(CMainFrame& frame, bool reopenWindows)
{
    frame.SetStatusText("Reading preset file names");
    if (!ReadPresetCatalogOrKeep(frame)) return FALSE;
    frame.RebuildPresetMenus();
    if (reopenWindows) frame.ReopenOpenDocuments();
    frame.SetStatusText("Ready");
    return TRUE;
}

// The check of a command that changes the presets. When its reply was lost the instrument may
// have carried the command out or not: the menus then show what it holds, read again. When that
// read fails as well, the user has had the link's boxes and the menus show the table as kept
// (a rename has already put its new name there).
CheckResult CheckPresetChange(CMainFrame& frame, const char* errorTitle)
{
    const CheckResult result = CompletionCheck(frame, errorTitle);
    if (result != CheckResult::Lost) return result;
    if (!ShowStoredPresets(frame, false)) frame.RebuildPresetMenus();
    return result;
}

bool Ask(const char* format, const CString& name)
{
    CString question;
    question.Format(format, name.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// The save behind SavePreset and the numbered save, whose check is `check`.
CheckResult StorePreset(CMainFrame& frame, const CString& name,
                        CheckResult (*check)(CMainFrame&, const char*) = CompletionCheck)
{
    if (!Ask("Save '%s' ?", name)) return CheckResult::Failed;
    CString text;
    text.Format("Saving %s...", name.GetString());
    frame.SetStatusText(text);
    CWaitCursor wait;
    text.Format("MMEM:STOR:PRES \"%s\"", name.GetString());
    if (!frame.SendLine(text)) return CheckResult::Failed;
    return check(frame, "Save error!\n");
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
    // A recall whose check was lost may have changed every setting: it is shown as one that
    // succeeded. When the catalogue cannot be read after that either, the user has had the
    // link's boxes, and the menus and windows stay as they were: a window closed now could not
    // be read again.
    const CheckResult result = CompletionCheck(*this, "Recall error!\n");
    if (result == CheckResult::Failed || result == CheckResult::Error) return;
    if (ShowStoredPresets(*this, true) || result == CheckResult::Lost) return;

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
    const CheckResult result = StorePreset(*this, name);
    return result == CheckResult::Done || result == CheckResult::Error;
}

void CMainFrame::SaveNumberedPreset(int index)
{
    if (!ValidIndex(index)) return;
    const CheckResult result = StorePreset(*this, g_presetTable[index].name, CheckPresetChange);
    if (result == CheckResult::Failed || result == CheckResult::Lost) return;
    // Only a save the instrument accepted makes the preset exist.
    if (result == CheckResult::Done) {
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
    if (CheckPresetChange(*this, "Save error! (Rename)\n") != CheckResult::Done) return;
    // The instrument took the new name with the rename, whatever the store below gives.
    g_presetTable[index].name = newName;
    // The current settings go under the new name as well. A store whose check was lost has
    // shown the presets as read again (or kept, the new name with them).
    command.Format("MMEM:STOR:PRES \"%s\"", newName.GetString());
    if (SendLine(command) && CheckPresetChange(*this, "Save error!\n") == CheckResult::Lost) return;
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
    if (CheckPresetChange(*this, "Delete error!\n") != CheckResult::Done) return;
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
