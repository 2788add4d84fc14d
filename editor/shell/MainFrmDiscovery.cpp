// Start-up discovery: the address, the connection, the firmware check, the installed modules
// and the preset names, and the menus built from them.
#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/DlgIPAddress.h"
#include "editor/shell/EditorCatalog.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

namespace {

// The names the instrument reports for the module types (whether or not an editor is built).
struct ModuleName {
    const char* name;
    int type;
};

// Read in both directions: ModuleTypeFromName goes from name to type, GetModulePrompt from type
// back to name. Each type therefore needs a single row.
const ModuleName kModuleNames[] = {
    {"KU9", MODULE_KU9},
    {"SKN9", MODULE_SKN9},
    {"ZU9", MODULE_ZU9},
    {"JQB9", MODULE_JQB9},
    {"YJQB9", MODULE_YJQB9},
    {"NXP9", MODULE_NXP9},
    {"MWK9", MODULE_MWK9},
    {"MZWK9", MODULE_MZWK9},
    {"YKUZ9", MODULE_YKUZ9},
    {"YWQZ9", MODULE_YWQZ9},
    {"NAV9", MODULE_NAV9},
};

// The popup of `menu` whose item at `position` carries command `id`.
CMenu* FindPopupByItem(CMenu* menu, int position, UINT id, bool fromLast = false)
{
    if (!menu) return nullptr;
    const int count = static_cast<int>(menu->GetMenuItemCount());
    for (int k = 0; k < count; ++k) {
        CMenu* sub = menu->GetSubMenu(fromLast ? count - 1 - k : k);
        // The count is tested before the item is read. GetSubMenu gives null for a plain item, and
        // an item that itself opens a popup has no command of its own, so neither can match.
        if (sub && static_cast<int>(sub->GetMenuItemCount()) > position && sub->GetMenuItemID(position) == id)
            return sub;
    }
    return nullptr;
}

}  // namespace

// Each step needs the one before it, and the first failure ends the start-up with FALSE.
// RebuildModuleMenu and RebuildPresetMenus are not called here; they show the labels and names
// gathered by this method, so they have to run after it.
BOOL CMainFrame::ReadConfiguration()
{
    CWaitCursor wait;
    CDlgIPAddress dlg(this);
    if (dlg.DoModal() != IDOK) return FALSE;
    if (!Connect()) return FALSE;
    SetStatusText("Reading configuration");
    if (!CheckFirmware()) return FALSE;
    if (!ReadModuleCatalog()) {
        AfxMessageBox("Could not read configuration correctly!\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetStatusText("Reading preset file names");
    if (ReadPresetCatalog()) {
        SetStatusText("Ready");
        return TRUE;
    }
    CString error;
    // The instrument's own error text is preferred. A reply that starts with a nonzero number is
    // shown as it came; one starting with 0, or an empty one, gets the general text.
    if (!Query("SYST:ERR?", error)) return FALSE;
    CString text;
    if (AfxAtoi(error) != 0)
        text.Format("%s\n\nCan not continue.", error.GetString());
    else
        text = "Could not read preset file names correctly!\n\nCan not continue.";
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return FALSE;
}

BOOL CMainFrame::CheckFirmware()
{
    CString reply;
    if (!Query("*OPT?", reply)) return FALSE;

    // One "*OPT?" reply serves both the NAV9 hardware flag and the firmware version, so the flag
    // is set even when the version is then refused.
    g_nav9NewHardware = Nav9NewHardwareFromOptions(reply);
    CString firmware;
    if (!FirmwareFromOptions(reply, firmware)) return FALSE;

    m_firmwareVersion = AfxAtof(firmware);
    m_firmwareText = firmware;
    if (m_firmwareVersion < 1.4) {
        CString text;
        text.Format("Firmware version of RK950 is %s\n\nThis software requires [1.4] or later version.",
                    firmware.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

BOOL CMainFrame::ReadModuleCatalog()
{
    // "*CLS" empties the instrument's error queue, so a later "SYST:ERR?" does not report an error
    // from before start-up. It has no reply of its own, so the line still brings exactly one.
    if (!Query("*CLS;:INST:CAT?", m_catalogReply)) return FALSE;
    // An empty reply is a read that failed (the link has shown why), not an instrument without
    // modules: that one still lists its CPU board.
    if (m_catalogReply.IsEmpty()) return FALSE;
    return ParseModuleCatalog(m_catalogReply);
}

// The reply is passed by value, so m_catalogReply stays whole whatever the walk does with its
// text.
BOOL CMainFrame::ParseModuleCatalog(CString reply)
{
    // "CPU:0","KU9:1","NAV9:3"
    return WalkModuleCatalog(reply, [this](int slot, const CString& name) {
        // "KU9:1" fills index 0 with "1 : KU9". FindModuleSlot and RebuildModuleMenu rely on the
        // number standing before the name. The slot has to be 1 to kSlotCount, as it indexes both
        // tables without a check.
        m_slotLabel[slot - 1].Format("%d : %s", slot, name.GetString());
        g_slotModuleType[slot - 1] = ModuleTypeFromName(name);
        if (name == "NAV9") g_nav9Slot = slot;
    });
}

// More than a lookup: it also raises the module's presence flag, which the clock-family queries
// test. It never lowers one, so it should be called only with names of installed modules.
int CMainFrame::ModuleTypeFromName(const CString& name)
{
    for (const ModuleName& m : kModuleNames) {
        if (name != m.name) continue;
        switch (m.type) {
        case MODULE_SKN9: m_bSKN9Present = TRUE; break;
        case MODULE_ZU9: m_bZU9Present = TRUE; break;
        case MODULE_YJQB9: m_bYJQB9Present = TRUE; break;
        case MODULE_YKUZ9: m_bYKUZ9Present = TRUE; break;
        case MODULE_NAV9: m_bNAV9Present = TRUE; break;
        default: break;
        }
        return m.type;
    }
    // A name outside the table still keeps its slot label and menu item, but GetModulePrompt has
    // no prompt for it.
    return MODULE_NONE;
}

void CMainFrame::RebuildModuleMenu()
{
    CMenu* bar = GetMenu();
    CMenu* open = FindPopupByItem(bar ? bar->GetSubMenu(0) : nullptr, 0, ID_OPEN_SLOT1, true);
    if (!open) return;

    int nav9 = -1;
    for (int p = 0; p < kSlotCount && nav9 < 0; ++p)
        if (m_slotLabel[p].Find("NAV9") > 0) nav9 = p;

    if (nav9 >= 0) {
        // Keep the NAV9 popup (the fifth item) and put the plain slot items around it.
        for (int pos = 3; pos >= 0; --pos) open->DeleteMenu(static_cast<UINT>(pos), MF_BYPOSITION);
        // The order must be ascending. With NAV9 in slot 3 the popup starts at position 0, the
        // items of slots 1 and 2 push it to position 2, where it is relabelled, and slot 4 goes in
        // behind it.
        for (int p = 0; p < kSlotCount; ++p) {
            if (p == nav9) {
                CMenu* popup = open->GetSubMenu(p);
                // Handing the popup its own handle back keeps its submenu and changes only the
                // text.
                if (popup)
                    open->ModifyMenu(static_cast<UINT>(p), MF_BYPOSITION | MF_POPUP | MF_STRING,
                                     reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()), m_slotLabel[p]);
            } else {
                open->InsertMenu(static_cast<UINT>(p), MF_BYPOSITION | MF_STRING, ID_OPEN_SLOT1 + p, m_slotLabel[p]);
            }
        }
    } else {
        // Deleting from the end keeps the remaining positions valid. Without a NAV9 module its
        // popup goes too.
        for (int pos = static_cast<int>(open->GetMenuItemCount()) - 1; pos >= 0; --pos)
            open->DeleteMenu(static_cast<UINT>(pos), MF_BYPOSITION);
        // Slot commands are consecutive from ID_OPEN_SLOT1; GetModulePrompt subtracts that base to
        // get the slot index back.
        for (int p = 0; p < kSlotCount; ++p) open->AppendMenu(MF_STRING, ID_OPEN_SLOT1 + p, m_slotLabel[p]);
    }
    DrawMenuBar();
}

// Two passes: one query per preset for its name, then one for the list of presets that exist.
BOOL CMainFrame::ReadPresetCatalog()
{
    for (int n = 1; n <= kPresetCount; ++n) {
        CString command, reply;
        command.Format("MMEM:PRES:CAT? %d", n);
        if (!Query(command, reply)) return FALSE;
        if (!PresetNameFromReply(reply, g_presetTable[n - 1].name)) return FALSE;
        // Cleared on each read, so a preset deleted since the last one does not stay marked as
        // existing.
        g_presetTable[n - 1].exists = FALSE;
    }

    CString reply;
    if (!Query("MMEM:PRES:CAT:ALL?", reply)) return FALSE;
    // Pairs of a number and a quoted name: 1,"MORNING",3,"EVENING",14,"USER"
    BOOL userDefault = FALSE;
    // In the example above, entries 0 and 2 are marked as existing and 14 sets the user default;
    // other numbers are ignored.
    if (!WalkPresetCatalog(reply, [&userDefault](int number) {
            if (number >= 1 && number <= kPresetCount)
                g_presetTable[number - 1].exists = TRUE;
            else if (number == 14)
                userDefault = TRUE;
        }))
        return FALSE;
    // Stored only after the whole reply was read, so a malformed list leaves the earlier value.
    m_bUserDefaultPreset = userDefault;
    return TRUE;
}

void CMainFrame::RebuildPresetMenus()
{
    CMenu* bar = GetMenu();
    CMenu* file = bar ? bar->GetSubMenu(0) : nullptr;
    struct PresetPopup {
        int keep;      // items kept at the top (fixed presets and separator)
        UINT firstId;  // command of preset 1
    };
    const PresetPopup popups[] = {
        {4, ID_RECALL_PRESET_FIRST},
        {2, ID_SAVE_PRESET_FIRST},
        {0, ID_RENAME_PRESET_FIRST},
        {0, ID_DELETE_PRESET_FIRST},
    };
    // Each popup is recognised by preset 1's command at position `keep`: position 4 in the recall
    // popup, after its four fixed items. The rebuild puts that command back in the same place, so
    // this can run again after the names change.
    for (const PresetPopup& p : popups) {
        CMenu* popup = FindPopupByItem(file, p.keep, p.firstId);
        if (!popup) continue;
        for (int pos = static_cast<int>(popup->GetMenuItemCount()) - 1; pos >= p.keep; --pos)
            popup->DeleteMenu(static_cast<UINT>(pos), MF_BYPOSITION);
        // Every preset gets an item, existing or not, so that item i always carries command
        // firstId + i.
        for (int i = 0; i < kPresetCount; ++i)
            popup->AppendMenu(MF_STRING, p.firstId + static_cast<UINT>(i), g_presetTable[i].name);
    }
    DrawMenuBar();
}

BOOL CMainFrame::GetModulePrompt(UINT nID, CString& rMessage) const
{
    // The range test has to come before the table is indexed. FALSE leaves rMessage untouched and
    // sends GetMessageString to the base class, as it does for empty slots and the NAV9 slot.
    if (nID < ID_OPEN_SLOT1 || nID > ID_OPEN_SLOT4) return FALSE;
    const int type = g_slotModuleType[nID - ID_OPEN_SLOT1];
    if (type == MODULE_NONE || type == MODULE_NAV9) return FALSE;
    CString name;
    if (const EditorEntry* editor = FindSlotEditor(type)) {
        AfxLoadString(editor->promptId, name);
    } else {
        // A module whose editor is not built: named as the instrument names it.
        for (const ModuleName& m : kModuleNames) {
            if (m.type == type) name = m.name;
        }
    }
    CString prompt;
    AfxLoadString(IDS_MODULE_PROMPT, prompt);
    // The string resource has to contain "%1", or the module's name does not appear in the prompt.
    prompt.Replace("%1", name);
    rMessage = prompt;
    return TRUE;
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    if (!GetModulePrompt(nID, rMessage)) CMDIFrameWnd::GetMessageString(nID, rMessage);
}
