/*
 * Keeps two chains of combo boxes in step with the catalogues, one for signals and one for
 * pictures, and reports each choice to the page. Every call fetches the catalogues afresh through
 * m_source, while the chosen positions live in the index members. Each level is looked up with the
 * index of the level above, so lists are filled from the top down. Load comes before Fill, because
 * the loaded indexes are the fallback when a stored name is not found. Filling at start reports
 * nothing; refilling after a user's choice does.
 */
#include "editor/shell/SignalChoice.h"

#include <utility>
#include <vector>

#include "editor/shell/ComboFill.h"

namespace {
// Room every list reserves: up to 32 entries of 64 bytes.
constexpr int kReserveItems = 32;
constexpr int kReserveBytes = 64;

// Keeps catalogue order, so a position in the result is also the index that Group takes.
std::vector<CString> GroupNames(const SignalCatalog* catalog)
{
    std::vector<CString> names;
    if (catalog) {
        for (const auto& group : catalog->groups) names.push_back(group.name);
    }
    return names;
}

std::vector<CString> FolderNames(const std::vector<CatalogFolder>* folders)
{
    std::vector<CString> names;
    if (folders) {
        for (const auto& folder : *folders) names.push_back(folder.name);
    }
    return names;
}

// Group and folder names as the user reads them ("525`h143" shows as "525-143").
std::vector<CString> Shown(const std::vector<CString>& names)
{
    // Order and length stay the same, so an index found among the raw names also selects the right
    // line of the shown list.
    std::vector<CString> shown;
    for (const CString& name : names) shown.push_back(CWJQB9::UnescapeName(name));
    return shown;
}

// Returns a reference, hence the static empty list for a null folder. Otherwise the result points
// into the catalogue and lives no longer than the folder does.
const std::vector<CString>& DisplayNames(const CatalogFolder* folder)
{
    static const std::vector<CString> none;
    return folder ? folder->displayNames : none;
}

// Position of the entry named `name` (its text, or the file name behind it), or `otherwise`.
int Find(const std::vector<CString>& texts, const std::vector<CString>* fileNames, const CString& name, int otherwise)
{
    // An empty name means nothing is stored, so the caller's index stands.
    if (name.IsEmpty()) return otherwise;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == name) return static_cast<int>(i);
        // The size test covers a folder with fewer file names than texts. With texts A, B and
        // files a.x, b.x, both "B" and "b.x" give 1; the first matching entry wins.
        if (fileNames && i < fileNames->size() && (*fileNames)[i] == name) return static_cast<int>(i);
    }
    return otherwise;
}

const SignalCatalogGroup* GroupOf(const SignalCatalog* catalog, int index)
{
    return catalog ? catalog->Group(index) : nullptr;
}

const CatalogFolder* SignalFolder(const SignalCatalog* catalog, int group, int folder)
{
    return catalog ? catalog->Folder(group, folder) : nullptr;
}

const CatalogFolder* PictureFolder(const PictureCatalog* catalog, int folder)
{
    return catalog ? catalog->Folder(folder) : nullptr;
}
}  // namespace

CSignalChoice::CSignalChoice(CModulePage& page, const SignalChoiceMessages& messages,
                             std::function<SignalChoiceSource()> source, SignalChoiceIds ids)
    : m_page(page), m_messages(messages), m_source(std::move(source)), m_ids(ids)
{}

CComboBox* CSignalChoice::List(int id) const
{
    // Null when the control is missing or is not a CComboBox object; callers test for both at
    // once.
    return dynamic_cast<CComboBox*>(m_page.GetDlgItem(id));
}

void CSignalChoice::Exchange(CDataExchange* pDX)
{
    // On saving, the members take the lists' selections, -1 where there is none; otherwise the
    // members set the selections. The handlers rely on this when they call UpdateData.
    DDX_CBIndex(pDX, m_ids.signal, m_signalIndex);
    DDX_CBIndex(pDX, m_ids.signalSet, m_signalSetIndex);
    DDX_CBIndex(pDX, m_ids.format, m_formatIndex);
    DDX_CBIndex(pDX, m_ids.pictureSet, m_pictureSetIndex);
    DDX_CBIndex(pDX, m_ids.picture, m_pictureIndex);
}

void CSignalChoice::Load()
{
    const SignalChoiceSource source = m_source();
    // Without an active record the indexes and the flag keep their present values.
    if (!source.active) return;
    const ActiveSignalInfo& active = *source.active;
    m_formatIndex = active.m_groupIndex;
    m_signalSetIndex = active.m_signalSetIndex;
    m_signalIndex = active.m_signalIndex;
    m_pictureSetIndex = active.m_pictureSetIndex;
    m_pictureIndex = active.m_pictureIndex;
    m_framePicture = active.m_bFramePicture;
}

BOOL CSignalChoice::Fill()
{
    // The picture lists are left untouched when a signal list fails.
    return FillSignalLists() && FillPictureLists();
}

BOOL CSignalChoice::FillSignalLists()
{
    const SignalChoiceSource source = m_source();
    static const ActiveSignalInfo kNothing;
    // A default record stands in for a missing one, so the name lookups below need no null test.
    const ActiveSignalInfo& active = source.active ? *source.active : kNothing;
    CComboBox* formats = List(m_ids.format);
    CComboBox* sets = List(m_ids.signalSet);
    CComboBox* signals = List(m_ids.signal);
    if (!formats || !sets || !signals) return FALSE;

    const std::vector<CString> groupNames = GroupNames(source.signals);
    if (!FillComboList(*formats, kReserveItems, kReserveBytes, Shown(groupNames))) return FALSE;
    // The search uses the catalogue's raw names, since the stored name need not equal the
    // unescaped text on show.
    m_formatIndex = Find(groupNames, nullptr, active.m_setName, m_formatIndex);
    formats->SetCurSel(m_formatIndex);

    // Uses the index just settled by name, which may differ from the loaded one; the sets must
    // therefore come after the format, and the signals after the set.
    const SignalCatalogGroup* group = GroupOf(source.signals, m_formatIndex);
    const std::vector<CString> setNames = FolderNames(group ? &group->folders : nullptr);
    if (!FillComboList(*sets, kReserveItems, kReserveBytes, Shown(setNames))) return FALSE;
    m_signalSetIndex = Find(setNames, nullptr, active.m_signalSetName, m_signalSetIndex);
    sets->SetCurSel(m_signalSetIndex);

    const CatalogFolder* folder = SignalFolder(source.signals, m_formatIndex, m_signalSetIndex);
    const std::vector<CString>& signalNames = DisplayNames(folder);
    if (!FillComboList(*signals, kReserveItems, kReserveBytes, signalNames)) return FALSE;
    // File names are passed here as well, because the stored signal name may be either the list's
    // text or the file behind it.
    m_signalIndex = Find(signalNames, folder ? &folder->fileNames : nullptr, active.m_signalName, m_signalIndex);
    signals->SetCurSel(m_signalIndex);
    return TRUE;
}

BOOL CSignalChoice::FillPictureLists()
{
    const SignalChoiceSource source = m_source();
    const PictureCatalog* catalog = source.pictures;
    if (!catalog || catalog->FolderCount() == 0) {
        // No picture to choose: the frame picture cannot be switched on from here.
        m_page.EnableControls({m_ids.framePicture, m_ids.pictureSetLabel, m_ids.pictureSet, m_ids.pictureLabel,
                               m_ids.picture},
                              FALSE);
        // Having no pictures counts as success, so Fill does not fail on account of it.
        return TRUE;
    }
    CComboBox* sets = List(m_ids.pictureSet);
    CComboBox* pictures = List(m_ids.picture);
    if (!sets || !pictures) return FALSE;
    static const ActiveSignalInfo kNothing;
    const ActiveSignalInfo& active = source.active ? *source.active : kNothing;

    const std::vector<CString> setNames = FolderNames(&catalog->folders);
    if (!FillComboList(*sets, kReserveItems, kReserveBytes, Shown(setNames))) return FALSE;
    m_pictureSetIndex = Find(setNames, nullptr, active.m_pictureSetName, m_pictureSetIndex);
    sets->SetCurSel(m_pictureSetIndex);

    const CatalogFolder* folder = catalog->Folder(m_pictureSetIndex);
    const std::vector<CString>& pictureNames = DisplayNames(folder);
    if (!FillComboList(*pictures, kReserveItems, kReserveBytes, pictureNames)) return FALSE;
    m_pictureIndex = Find(pictureNames, folder ? &folder->fileNames : nullptr, active.m_pictureName, m_pictureIndex);
    pictures->SetCurSel(m_pictureIndex);

    // Setting the check from code sends no click notification, so the enabling that a click would
    // bring is done by hand on the next line.
    m_page.CheckDlgButton(m_ids.framePicture, m_framePicture ? BST_CHECKED : BST_UNCHECKED);
    EnableChoice(m_framePicture);
    return TRUE;
}

void CSignalChoice::EnableChoice(BOOL framePicture)
{
    // The check box itself is in neither group, so the user can always switch back.
    m_page.EnableControls({m_ids.pictureSetLabel, m_ids.pictureSet, m_ids.pictureLabel, m_ids.picture}, framePicture);
    m_page.EnableControls({m_ids.formatLabel, m_ids.format, m_ids.signalSetLabel, m_ids.signalSet, m_ids.signalLabel,
                           m_ids.signal},
                          !framePicture);
}

void CSignalChoice::FormatChosen(int index)
{
    // The index must be stored first: the set refill reads it, and the signal refill reads both it
    // and the set index which that refill leaves behind.
    m_formatIndex = index;
    RefillSignalSets();
    RefillSignals();
}

void CSignalChoice::RefillSignalSets()
{
    CComboBox* list = List(m_ids.signalSet);
    if (!list) return;
    const SignalCatalogGroup* group = GroupOf(m_source().signals, m_formatIndex);
    const std::vector<CString> names = FolderNames(group ? &group->folders : nullptr);
    if (!FillComboList(*list, kReserveItems, kReserveBytes, Shown(names))) return;
    // A format without signal sets has nothing to choose, and nothing is reported for it.
    if (names.empty()) {
        // Clears the previous format's position, which would otherwise be used to look up signals
        // under the new format.
        m_signalSetIndex = -1;
        return;
    }
    list->SetCurSel(0);
    // SetCurSel sends no selection notification, so OnSignalSetChosen does not run; the index and
    // the report are handled here instead.
    m_signalSetIndex = 0;
    m_page.ReportText(m_messages.signalSet, 0, names[0]);
}

void CSignalChoice::RefillSignals()
{
    // The index member goes in by reference, letting one routine serve both signals and pictures.
    RefillFiles(m_ids.signal, SignalFolder(m_source().signals, m_formatIndex, m_signalSetIndex), m_signalIndex,
                m_messages.signal);
}

void CSignalChoice::RefillPictures()
{
    RefillFiles(m_ids.picture, PictureFolder(m_source().pictures, m_pictureSetIndex), m_pictureIndex,
                m_messages.picture);
}

// Lists the folder's files and selects the first, reporting it; an empty folder names no file:
// the document forgets the previous folder's file, so no load names a file the folder does not
// hold.
void CSignalChoice::RefillFiles(int listId, const CatalogFolder* folder, int& index, UINT message)
{
    CComboBox* list = List(listId);
    if (!list) return;
    // If filling fails, the index keeps its old value and nothing is reported.
    if (!FillComboList(*list, kReserveItems, kReserveBytes, DisplayNames(folder))) return;
    const CString* first = folder ? folder->FileName(0) : nullptr;
    if (!first) {
        index = -1;
        // A missing folder differs from an empty one: both set the index to -1, but only the empty
        // one is reported. The cast turns -1 into the largest WPARAM, which reads as -1 again when
        // narrowed to int.
        if (folder) m_page.ReportText(message, static_cast<WPARAM>(-1), CString());
        return;
    }
    list->SetCurSel(0);
    index = 0;
    m_page.ReportText(message, 0, *first);
}

// A signal or picture is reported only while its list has a selection that names a file.
void CSignalChoice::ReportSignal()
{
    const CatalogFolder* folder = SignalFolder(m_source().signals, m_formatIndex, m_signalSetIndex);
    const CString* file = folder ? folder->FileName(m_signalIndex) : nullptr;
    if (file) m_page.ReportText(m_messages.signal, static_cast<WPARAM>(m_signalIndex), *file);
}

void CSignalChoice::ReportPicture()
{
    const CatalogFolder* folder = PictureFolder(m_source().pictures, m_pictureSetIndex);
    const CString* file = folder ? folder->FileName(m_pictureIndex) : nullptr;
    if (file) m_page.ReportText(m_messages.picture, static_cast<WPARAM>(m_pictureIndex), *file);
}

void CSignalChoice::OnSignalSetChosen()
{
    // Brings the new selection into m_signalSetIndex before the lookup. It also reads the old
    // signal selection, which RefillSignals then replaces.
    m_page.UpdateData(TRUE);
    const SignalCatalogGroup* group = GroupOf(m_source().signals, m_formatIndex);
    const CatalogFolder* folder = group ? group->Folder(m_signalSetIndex) : nullptr;
    // The set is reported ahead of its first signal, so the receiver knows the folder before the
    // file.
    if (folder) m_page.ReportText(m_messages.signalSet, static_cast<WPARAM>(m_signalSetIndex), folder->name);
    RefillSignals();
    m_page.UpdateData(FALSE);
}

void CSignalChoice::OnSignalChosen()
{
    m_page.UpdateData(TRUE);
    ReportSignal();
    m_page.UpdateData(FALSE);
}

void CSignalChoice::OnPictureSetChosen()
{
    m_page.UpdateData(TRUE);
    const CatalogFolder* folder = PictureFolder(m_source().pictures, m_pictureSetIndex);
    if (folder) m_page.ReportText(m_messages.pictureSet, static_cast<WPARAM>(m_pictureSetIndex), folder->name);
    // Selects and reports the new set's first picture, so one choice of a set can send two
    // reports.
    RefillPictures();
    m_page.UpdateData(FALSE);
}

void CSignalChoice::OnPictureChosen()
{
    m_page.UpdateData(TRUE);
    ReportPicture();
    m_page.UpdateData(FALSE);
}

void CSignalChoice::OnFramePictureClicked()
{
    // Reads the box directly, as Exchange does not cover it; the list indexes are those of the
    // last exchange or refill.
    const BOOL checked = m_page.IsDlgButtonChecked(m_ids.framePicture) == BST_CHECKED;
    m_framePicture = checked;
    if (checked) {
        // Switching sides repeats the file already selected on the side being turned on, ahead of
        // the flag. If that side has no file, the flag is sent alone.
        ReportPicture();
    } else {
        ReportSignal();
    }
    m_page.ReportEdit(m_messages.framePicture, static_cast<WPARAM>(m_framePicture), 0);
    EnableChoice(checked);
}

CString CSignalChoice::FormatName() const
{
    // Goes by the stored index, whereas FormatText reads the list's current selection. Between a
    // new selection and FormatChosen the two can name different formats.
    const SignalCatalogGroup* group = GroupOf(m_source().signals, m_formatIndex);
    return group ? group->name : CString();
}

CString CSignalChoice::FormatText() const
{
    CString text;
    CComboBox* list = List(m_ids.format);
    const int index = list ? list->GetCurSel() : -1;
    // GetCurSel gives -1 without a selection, and GetLBText needs a valid index. For a group named
    // "525`h143" this yields "525-143", while FormatName keeps the raw form.
    if (list && index >= 0 && index < list->GetCount()) list->GetLBText(index, text);
    return text;
}
