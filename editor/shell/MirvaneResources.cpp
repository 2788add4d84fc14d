// The shell's resource tables: main menu, string table, About box and address dialog.
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"

#include <string>
#include <vector>

#include "editor/shell/EditorCatalog.h"
#include "editor/shell/ModuleEditor.h"

namespace {

// Numbers the entries upwards from firstId, so PRESET n carries firstId + n - 1: from
// ID_RECALL_PRESET_FIRST, PRESET 1 is 32798 and PRESET 13 is 32810.
std::vector<MenuItemTemplate> PresetItems(UINT firstId)
{
    std::vector<MenuItemTemplate> items;
    // The bound must stay equal to kPresetCount and to the width of the command ranges, which
    // adjoin: a fourteenth rename entry would be 32785 + 13 = 32798, the command that recalls
    // PRESET 1.
    for (int i = 0; i < 13; ++i) {
        std::string text = "PRESET " + std::to_string(i + 1);
        items.push_back(MenuItem(text.c_str(), firstId + static_cast<UINT>(i)));
    }
    return items;
}

// Builds the whole menu as one nested template. The recall and save lists are put together
// beforehand because they mix fixed entries with the numbered ones; Rename and Delete offer
// numbered presets alone and take PresetItems directly.
void RegisterMainMenu()
{
    // The defaults stand above the separator and have command numbers outside the preset ranges,
    // so they cannot be handled by offset from ID_RECALL_PRESET_FIRST.
    std::vector<MenuItemTemplate> recall = {
        MenuItem("Power On Default", ID_RECALL_POWER_ON_DEFAULT),
        MenuItem("User Default", ID_RECALL_USER_DEFAULT),
        MenuItem("Factory Default", ID_RECALL_FACTORY_DEFAULT),
        MenuSeparator(),
    };
    // The range-for keeps the returned temporary vector alive until the loop ends, so binding its
    // items by reference is valid; push_back copies them.
    for (auto& item : PresetItems(ID_RECALL_PRESET_FIRST)) recall.push_back(item);
    // Of the three defaults that can be recalled, only the power-on one has a save command.
    std::vector<MenuItemTemplate> save = {
        MenuItem("Power On Default", ID_SAVE_POWER_ON_DEFAULT),
        MenuSeparator(),
    };
    for (auto& item : PresetItems(ID_SAVE_PRESET_FIRST)) save.push_back(item);

    // Slots 1 to 4 use consecutive commands, so slot n is ID_OPEN_SLOT1 + n - 1 and slot 4 comes
    // to 32845, the value of ID_OPEN_SLOT4. Slot 5 is a popup instead, because its module has four
    // windows, each with a command of its own outside that range. The menu is filed under the
    // number InitInstance passes to LoadFrame, which must find it there. InitInstance calls
    // RebuildModuleMenu and RebuildPresetMenus later, once the configuration has been read.
    AfxRegisterMenu(IDR_MAINFRAME,
                    {
                        MenuPopup("&File",
                                  {
                                      MenuItem("Open RK950", ID_OPEN_RK950),
                                      MenuSeparator(),
                                      MenuPopup("Open Module",
                                                {
                                                    MenuItem("Slot 1", ID_OPEN_SLOT1),
                                                    MenuItem("Slot 2", ID_OPEN_SLOT1 + 1),
                                                    MenuItem("Slot 3", ID_OPEN_SLOT1 + 2),
                                                    MenuItem("Slot 4", ID_OPEN_SLOT1 + 3),
                                                    MenuPopup("Slot 5",
                                                              {
                                                                  MenuItem("Status", ID_OPEN_NAV9_STATUS),
                                                                  MenuItem("Setup", ID_OPEN_NAV9_SETUP),
                                                                  MenuItem("Video Output", ID_OPEN_NAV9_VIDEO),
                                                                  MenuItem("GPI", ID_OPEN_NAV9_GPI),
                                                              }),
                                                }),
                                      MenuSeparator(),
                                      MenuPopup("Recall Preset", recall),
                                      MenuPopup("Save Preset", save),
                                      MenuPopup("Rename Preset", PresetItems(ID_RENAME_PRESET_FIRST)),
                                      MenuPopup("Delete Preset", PresetItems(ID_DELETE_PRESET_FIRST)),
                                      MenuSeparator(),
                                      MenuItem("E&xit", ID_APP_EXIT),
                                  }),
                        MenuPopup("&View",
                                  {
                                      MenuItem("&Status Bar", ID_VIEW_STATUS_BAR),
                                  }),
                        MenuPopup("&Window",
                                  {
                                      MenuItem("&Cascade", ID_WINDOW_CASCADE),
                                      MenuItem("&Tile", ID_WINDOW_TILE_HORZ),
                                      MenuItem("&Arrange Icons", ID_WINDOW_ARRANGE),
                                  }),
                        MenuPopup("&Help",
                                  {
                                      MenuItem("&About Mirvane...", ID_APP_ABOUT),
                                  }),
                    });
}

// Menu prompts are filed under the number of their command, which is how the framework finds the
// status-bar text for a highlighted item. A new menu command therefore needs an entry here under
// the same number, or it has no prompt.
void RegisterStrings()
{
    // The parts of the IDR_MAINFRAME string are told apart by position, so its empty second part
    // has to stay. The slot prompts say "No module." because nothing is known about the slots when
    // the tables are registered.
    AfxRegisterStrings({
        {AFX_IDS_APP_TITLE, "RK9 Setup"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {IDR_MAINFRAME, "Mirvane\n\nMirvane.Document\nMirvane Document"},
        {IDS_MODULE_PROMPT, "Loads and edits %1 parameters."},
        {IDS_SOCKETS_INIT_FAILED, "Windows sockets initialization failed."},
        {IDS_HDCLOCK_74_25, "HD Clock is 74.25 MHz.\n\nAre you sure want to change format?"},
        {IDS_HDCLOCK_74_18, "HD Clock is 74.18 MHz.\n\nAre you sure want to change format?"},
        // Status-bar prompts of the menu commands (a tool-tip field follows the '\n').
        {ID_OPEN_RK950, "Open RK950 mainframe parameters.\nRK950"},
        {ID_OPEN_SLOT1, "No module."},
        {ID_OPEN_SLOT1 + 1, "No module."},
        {ID_OPEN_SLOT1 + 2, "No module."},
        {ID_OPEN_SLOT1 + 3, "No module."},
        {ID_RECALL_POWER_ON_DEFAULT, "Recalls `Power On Default'.\nPower On Default."},
        {ID_RECALL_USER_DEFAULT, "Recalls `User Default'.\nUser Default."},
        {ID_RECALL_FACTORY_DEFAULT, "Recalls `Factory Default'.\nFactory Default"},
        {ID_SAVE_POWER_ON_DEFAULT, "Saves current settings as `Power On Default'.\nPower On Default"},
        {ID_APP_EXIT, "Closes the editor.\nExit"},
        {ID_APP_ABOUT, "Shows the program's version.\nAbout"},
        {ID_VIEW_STATUS_BAR, "Shows or hides the status bar.\nStatus Bar"},
        {ID_WINDOW_CASCADE, "Arranges the windows so that they overlap.\nCascade"},
        {ID_WINDOW_TILE_HORZ, "Arranges the windows side by side.\nTile"},
        {ID_WINDOW_ARRANGE, "Arranges the icons of minimised windows.\nArrange Icons"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
    });
    // One pass serves the same preset in all four ranges: i = 2 is PRESET 3, with commands 32800,
    // 32813, 32787 and 32826. The texts are the bare verb, without a preset name or a tool-tip
    // field.
    for (UINT i = 0; i < 13; ++i) {
        AfxRegisterString(ID_RECALL_PRESET_FIRST + i, "Recalls");
        AfxRegisterString(ID_SAVE_PRESET_FIRST + i, "Saves");
        AfxRegisterString(ID_RENAME_PRESET_FIRST + i, "Renames");
        AfxRegisterString(ID_DELETE_PRESET_FIRST + i, "Deletes");
    }
}

// Describes both dialogs in code. Positions and sizes are in dialog units, which follow the dialog
// font, not in pixels.
void RegisterDialogs()
{
    DialogTemplate about;
    about.id = IDD_ABOUTBOX;
    about.caption = "About Mirvane";
    about.cx = 235;
    about.cy = 55;
    // The text columns start at 40, clear of the icon that ends at 31, and end at 170, 8 units
    // before the button; a longer line needs a wider box. The button ends at 228, leaving a margin
    // of 7 in the width of 235. __DATE__ is the day this source file was compiled, so a build that
    // does not recompile it keeps showing the earlier date.
    about.items = {
        DlgItem(WC_STATIC, IDC_STATIC, IconText(IDR_MAINFRAME), 11, 17, 20, 20, SS_ICON),
        // Left of the OK button, which stands at the top right.
        DlgItem(WC_STATIC, IDC_STATIC, "Mirvane Version 1.0", 40, 10, 130, 8, SS_LEFT),
        DlgItem(WC_STATIC, IDC_STATIC, "The RK950 setup editor", 40, 22, 130, 8, SS_LEFT),
        DlgItem(WC_STATIC, IDC_STATIC, std::string("Built ") + __DATE__, 40, 34, 130, 8, SS_LEFT),
        DlgItem(WC_BUTTON, IDOK, "OK", 178, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON),
    };
    AfxRegisterDialogTemplate(about);

    DialogTemplate address;
    address.id = IDD_IPADDRESS;
    address.caption = "Ethernet";
    address.cx = 186;
    address.cy = 46;
    // The order of the items is also the tab order: OK, Cancel, then the address field. IDOK and
    // IDCANCEL are the standard numbers, which let Enter and Escape work as the two buttons.
    address.items = {
        DlgItem(WC_BUTTON, IDOK, "OK", 129, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 129, 24, 50, 14, WS_TABSTOP | BS_PUSHBUTTON),
        DlgItem(WC_IPADDRESS, IDC_IPADDRESS, "", 12, 22, 100, 14, WS_TABSTOP),
        DlgItem(WC_STATIC, IDC_STATIC, "IP Address", 12, 10, 60, 8, SS_LEFT),
    };
    AfxRegisterDialogTemplate(address);
}

}  // namespace

// InitApplication runs this before the base class start, and so before InitInstance registers the
// document templates and loads the main frame, which look up their menus and strings by number. It
// runs again when the editor is restarted in the same process, so anything added here must
// tolerate being registered twice.
void RegisterMirvaneResources()
{
    RegisterMainMenu();
    RegisterStrings();
    RegisterDialogs();
    // Shares its number with the main menu and the frame string; the About box refers to the icon
    // by that number too.
    AfxRegisterIcon(IDR_MAINFRAME, "Mirvane");
    RegisterModuleEditorResources();
    RegisterCatalogResources();
}
