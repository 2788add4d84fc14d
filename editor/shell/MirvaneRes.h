// Resource numbers of the editor's shell: main frame, dialogs, strings, document templates and
// menu commands. The same number may name a menu, a string and an icon at once.
#pragma once

// Main frame: menu, accelerators, icon and frame string.
#define IDR_MAINFRAME 128

// Dialogs and their controls.
#define IDD_ABOUTBOX  100
#define IDD_IPADDRESS 219
#define IDC_IPADDRESS 1290

// Document templates (also their resource strings and form templates).
#define IDR_RK950TYPE     135
#define IDR_KU9TYPE       130
#define IDR_SKN9TYPE      131
#define IDR_ZU9TYPE       132
#define IDR_JQB9TYPE      133
#define IDR_YJQB9TYPE     134
#define IDR_NXP9TYPE      146
#define IDR_MWK9TYPE      157
#define IDR_MZWK9TYPE     160
#define IDR_YKUZ9TYPE     162
#define IDR_YWQZ9TYPE     167
#define IDR_NAV9TYPE      254
#define IDR_NAV9SETUPTYPE 260
#define IDR_NAV9VIDEOTYPE 264
#define IDR_NAV9GPITYPE   267

// Strings.
#define IDS_MODULE_KU9          136
#define IDS_MODULE_SKN9         137
#define IDS_MODULE_ZU9          138
#define IDS_MODULE_JQB9         139
#define IDS_MODULE_YJQB9        140
#define IDS_MODULE_PROMPT       141  // "Loads and edits %1 parameters."
#define IDS_SOCKETS_INIT_FAILED 142
#define IDS_HDCLOCK_74_25       143
#define IDS_HDCLOCK_74_18       144
#define IDS_APPLY_JQB9          150
#define IDS_APPLY_YJQB9         151
#define IDS_MODULE_NXP9         153
#define IDS_MODULE_MWK9         156
#define IDS_MODULE_MZWK9        159
#define IDS_MODULE_YKUZ9        163
#define IDS_APPLY_YKUZ9         164
#define IDS_APPLY_NAV9          165
#define IDS_APPLY_NAV9_VIDEO    166
#define IDS_MODULE_YWQZ9        168
#define IDS_APPLY_YWQZ9         169
#define IDS_APPLY_NAV9_GPI      268

// Menu commands of the main frame.
#define ID_OPEN_RK950              32776
#define ID_RECALL_FACTORY_DEFAULT  32783
#define ID_RENAME_PRESET_FIRST     32785  // to 32797
#define ID_RECALL_PRESET_FIRST     32798  // to 32810
#define ID_SAVE_PRESET_FIRST       32811  // to 32823
#define ID_DELETE_PRESET_FIRST     32824  // to 32836
#define ID_RECALL_POWER_ON_DEFAULT 32837
#define ID_RECALL_USER_DEFAULT     32838
#define ID_SAVE_POWER_ON_DEFAULT   32839
#define ID_OPEN_SLOT1              32842  // to 32845 (slot 4)
#define ID_OPEN_SLOT4              32845
#define ID_OPEN_NAV9_STATUS        32848
#define ID_OPEN_NAV9_SETUP         32849
#define ID_OPEN_NAV9_VIDEO         32850
#define ID_OPEN_NAV9_GPI           32851
