// Tessaly's own resources: the main dialog 102, the progress window 131 and its clip 130.
#include "platform/framework.h"
#include "utilities/duplicator/progress_dlg.h"
#include "utilities/duplicator/tessaly_app.h"
#include "utilities/duplicator/tessaly_dlg.h"

void RegisterTessalyResources()
{
    RegisterUtilityResources(kTessalyInfo);

    DialogTemplate main;
    main.id = IDD_TESSALY;
    main.caption = "RK9 Duplicator";
    // The address controls are as wide as in the sister programs (100 units); the groups around
    // them and the dialog grow with them, the buttons stay centred.
    main.cx = 250;
    main.cy = 74;
    main.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    main.items = {
        DlgItem(WC_BUTTON, IDC_STATIC, "Source IP addr.", 7, 7, 114, 32, BS_GROUPBOX),
        DlgItem(WC_IPADDRESS, static_cast<int>(IDC_SOURCE_ADDRESS), "", 14, 19, 100, 13, WS_TABSTOP),
        DlgItem(WC_BUTTON, IDC_STATIC, "Target IP addr.", 129, 7, 114, 32, BS_GROUPBOX),
        DlgItem(WC_IPADDRESS, static_cast<int>(IDC_TARGET_ADDRESS), "", 136, 19, 100, 13, WS_TABSTOP),
        DlgItem(WC_BUTTON, static_cast<int>(IDC_COPY), "Copy", 69, 50, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 131, 50, 50, 14, WS_TABSTOP),
    };
    AfxRegisterDialogTemplate(main);

    DialogTemplate progress;
    progress.id = IDD_PROGRESS;
    progress.caption = "Copying...";
    progress.cx = 260;
    progress.cy = 108;
    progress.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;  // shown when the copy begins
    // The folder line names the folder twice ("From '<path>' to '<name>'"): with names of 30 to
    // 40 characters, as an instrument's can be, it takes two lines, and has room for them. A file
    // name is one word, which does not wrap: one line holds about 55 characters.
    progress.items = {
        DlgItem(WC_ANIMATE, static_cast<int>(IDC_PROGRESS_ANIMATE), "", 7, 7, 246, 28,
                ACS_TRANSPARENT | ACS_AUTOPLAY | ACS_CENTER),
        DlgItem(WC_STATIC, static_cast<int>(IDC_PROGRESS_PATH), "", 7, 40, 246, 17, SS_LEFT),
        DlgItem(WC_STATIC, static_cast<int>(IDC_PROGRESS_FILE), "", 7, 59, 246, 9, SS_LEFT),
        DlgItem(WC_PROGRESS, static_cast<int>(IDC_PROGRESS_BAR), "", 7, 71, 246, 10, 0),
        DlgItem(WC_STATIC, static_cast<int>(IDC_PROGRESS_REMAINING), "", 7, 89, 180, 9, SS_LEFT),
        DlgItem(WC_BUTTON, IDCANCEL, "Cancel", 203, 87, 50, 14, WS_TABSTOP),
    };
    AfxRegisterDialogTemplate(progress);

    AfxRegisterClip(IDR_COPY_CLIP);
}
