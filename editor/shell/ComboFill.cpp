#include "editor/shell/ComboFill.h"

#include "editor/shell/ModuleEditor.h"

BOOL FillComboList(CComboBox& list, int reserveItems, int reserveBytes, const std::vector<CString>& texts)
{
    list.ResetContent();
    if (list.InitStorage(reserveItems, static_cast<UINT>(reserveBytes)) == CB_ERRSPACE) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    for (const CString& text : texts) {
        const int added = list.AddString(text);
        if (added == CB_ERR || added == CB_ERRSPACE) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return FALSE;
        }
    }
    return TRUE;
}
