/*
 * One template serves both overloads, so CString vectors and plain character arrays fill a list by
 * the same steps. The old entries go first and are not restored when the filling fails.
 */
#include "editor/shell/ComboFill.h"

#include "editor/shell/ModuleEditor.h"

namespace {

template <class Text>
BOOL FillFrom(CComboBox& list, int reserveItems, int reserveBytes, const Text* texts, size_t count)
{
    list.ResetContent();
    // InitStorage takes the expected item count and the total text bytes, and reserves both before
    // the first item is added.
    if (list.InitStorage(reserveItems, static_cast<UINT>(reserveBytes)) == CB_ERRSPACE) {
        AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    for (size_t i = 0; i < count; ++i) {
        const int added = list.AddString(texts[i]);
        if (added == CB_ERR || added == CB_ERRSPACE) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

BOOL FillComboList(CComboBox& list, int reserveItems, int reserveBytes, const std::vector<CString>& texts)
{
    return FillFrom(list, reserveItems, reserveBytes, texts.data(), texts.size());
}

BOOL FillComboList(CComboBox& list, int reserveItems, int reserveBytes, const char* const* texts, int count)
{
    // A negative count becomes 0; cast directly to size_t it would be a huge loop bound.
    return FillFrom(list, reserveItems, reserveBytes, texts, count > 0 ? static_cast<size_t>(count) : 0);
}
