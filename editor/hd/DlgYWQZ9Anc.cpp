/*
 * Edits an ancillary data packet: a page holds its identifiers, position, parity, checksum and
 * output settings, and a dialog holds its user data words. The page loads from the document,
 * checks typed values against their limits and passes accepted ones on through ReportEdit. For the
 * words it fills program-wide buffers with its working copy, count, mask and parity, runs the
 * dialog on them and takes the result back. Text set by the program runs the same change handlers
 * as typing, so m_initialized holds reports back during loading and the spin flags stop a spin
 * from being set by its own change.
 */
#include "editor/hd/DlgYWQZ9Anc.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "editor/controls/NumberText.h"
#include "editor/hd/YWQZ9Formats.h"
#include "editor/shell/ModuleForms.h"
#include "platform/choosers.h"
#include "platform/files.h"

// The bits kept of each word. Like the count below, it is shared by the whole program, so the page
// sets it again each time before it opens the dialog.
int g_ancWordMask = 0x3FF;
int g_ancDataCount = 0;

namespace {
// The 16 by 16 grid has 256 places, one more than there are words, so code that walks the grid has
// to test against kAncMaxWords.
constexpr int kFileLines = 16;
constexpr int kValuesPerLine = 16;
// A word file is 16 lines of 16 values of a few characters; even with blanks and remarks beside
// its values, a file of a megabyte is no word file.
constexpr ULONGLONG kMaxWordFileBytes = 1 << 20;
const char* const kWordFileFilter = "UDW Data Files (*.csv)|*.csv|*.txt||";

// The preset word: a zero byte with its parity bits under manual parity, 0 under automatic.
int PresetWord(int mask)
{
    return mask & 0x200;
}

// A value as the import reads it: blanks passed over, an optional "0x", then hexadecimal digits
// up to the first character that is none (no digits give 0). Only the low bits are kept, which
// is all a masked word holds.
int HexWord(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // "0x" is passed over only when a hexadecimal digit follows. In "0x" alone or "0xg" the
    // reading stops at the x and gives 0. The length test comes first, so that at + 2 stays inside
    // the text.
    if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[at + 2])))
        at += 2;
    int value = 0;
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at) {
        const char c = text[at];
        // Digits sort before letters in ASCII, so one comparison separates them. Setting bit 0x20
        // makes a letter lower case: both "B" and "b" give 11.
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        // Cutting to 16 bits at each step keeps a long row of digits from overflowing the int:
        // "12345" ends as 0x2345.
        value = ((value << 4) | digit) & 0xFFFF;
    }
    return value;
}
}  // namespace

// Automatic parity shows two digits and manual parity three: 10 becomes 0x0A or 0x00A. The value
// is not masked here, so callers do that first.
CString AncHexText(int value, BOOL autoParity)
{
    CString text;
    text.Format(autoParity ? "0x%02X" : "0x%03X", static_cast<unsigned>(value));
    return text;
}

std::string AncWordFileText(const int* words, int mask)
{
    std::string text;
    char value[16];
    for (int line = 0; line < kFileLines; ++line) {
        for (int k = 0; k < kValuesPerLine; ++k) {
            const int i = line * kValuesPerLine + k;
            // The last place has no word and is written as 0, which gives each file 16 full lines.
            // The index is tested before the array is read. Values carry no "0x", and HexWord
            // reads them either way.
            std::snprintf(value, sizeof value, "%x", static_cast<unsigned>(i < kAncMaxWords ? words[i] & mask : 0));
            text += value;
            text += k + 1 < kValuesPerLine ? ',' : '\n';
        }
    }
    return text;
}

// Overwrites only the words for which the text has a value, so the caller must fill the array
// beforehand. A value that cannot be read counts as 0; FALSE, with a reason in problem, comes back
// only for text that contains a zero character.
BOOL ParseAncWordFile(const std::string& text, int count, int mask, int* words, CString& problem)
{
    if (text.find('\0') != std::string::npos) {
        problem = "it is not a text file.";
        return FALSE;
    }
    // Each line fills its row; within a line, reading stops once the data count is reached
    // (the value after the last comma is taken regardless), and no position past 254 exists.
    int row = 0;
    for (size_t at = 0; at < text.size(); ++row) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        // Without this, a blank line in a file with CR LF line ends would still hold a character,
        // count as a value and put 0 into the first word of its row.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Each line starts at its own row, however many values the line before it had. If the
        // first line holds three values, words 3 to 15 keep what the caller put there and the
        // second line begins at word 16.
        int p = row * kValuesPerLine;
        if (p >= kAncMaxWords) break;  // no later line can fill a word
        for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',')) {
            // With a count of 20, a second line "a,b,c,d,e,f" fills words 16 to 19. The comma
            // after "e" then finds p at 20 and ends the import, so "e" and "f" are not stored.
            if (p >= count) return TRUE;
            if (p < kAncMaxWords) words[p] = HexWord(line.substr(0, comma)) & mask;
            // A line with more than 16 values runs on into the next row, where the following line
            // overwrites them.
            ++p;
            line.remove_prefix(comma + 1);
        }
        if (!line.empty() && p < kAncMaxWords) words[p] = HexWord(line) & mask;
    }
    return TRUE;
}

// ---- user-data-word dialog -----------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDlgYWQZ9AncUwd, CDialog)
    ON_EN_CHANGE(IDC_UDW_COUNT, &CDlgYWQZ9AncUwd::OnChangeCount)
    ON_WM_VSCROLL()
    ON_EN_KILLFOCUS(IDC_UDW_GRID, &CDlgYWQZ9AncUwd::OnKillfocusGrid)
    ON_BN_CLICKED(IDC_UDW_RESET, &CDlgYWQZ9AncUwd::OnReset)
    ON_BN_CLICKED(IDC_UDW_IMPORT, &CDlgYWQZ9AncUwd::OnImport)
    ON_BN_CLICKED(IDC_UDW_EXPORT, &CDlgYWQZ9AncUwd::OnExport)
END_MESSAGE_MAP()

CDlgYWQZ9AncUwd::CDlgYWQZ9AncUwd(CWnd* parent) : CDialog(IDD_YWQZ9_UDW, parent) {}

void CDlgYWQZ9AncUwd::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_UDW_GRID, m_payload);
    DDX_Text(pDX, IDC_UDW_COUNT, m_strDataCount);
}

BOOL CDlgYWQZ9AncUwd::OnInitDialog()
{
    // The count travels in a word whose low 8 bits count the words.
    g_ancDataCount &= 0xFF;
    m_strDataCount.Format("%d", g_ancDataCount);
    // The base call runs the data exchange, which puts the count text into its edit and attaches
    // m_payload to its window. The text must therefore be ready before it, and the grid can be
    // given its font and words only after it.
    CDialog::OnInitDialog();
    m_font.CreatePointFont(80, "Courier");
    m_payload.SetFont(&m_font);
    if (CWnd* columns = GetDlgItem(IDC_UDW_COLUMNS)) columns->SetFont(&m_font);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_UDW_COUNT_SPIN))) {
        spin->SetRange32(1, kAncMaxWords);
        spin->SetPos32(g_ancDataCount);
    }
    DeclareFieldExtremes(*this, IDC_UDW_COUNT, IntText(1), IntText(kAncMaxWords));
    ShowWords();
    UpdateData(FALSE);
    // Raised last, because the count text set above also raises EN_CHANGE. OnChangeCount would
    // otherwise copy a grid that is not yet filled over the words to be edited.
    m_initialized = TRUE;
    return TRUE;
}

void CDlgYWQZ9AncUwd::ShowWords()
{
    g_ancPayloadWordCount = g_ancDataCount & 0xFF;
    // The grid shows at least one word, even for a packet whose count is 0. The count itself stays
    // 0 until it is edited.
    if (g_ancPayloadWordCount == 0) g_ancPayloadWordCount = 1;
    // Rounds up to whole rows: 16 words need one row, 17 need two and 255 need all sixteen. The
    // labels of the rows beyond are disabled.
    const int rows = (g_ancPayloadWordCount - 1) / kValuesPerLine + 1;
    for (int row = 0; row < kFileLines; ++row) {
        if (CWnd* label = GetDlgItem(IDC_UDW_ROW_FIRST + row)) label->EnableWindow(row < rows);
    }
    m_payload.SetWords(g_ancUserDataWords);
}

void CDlgYWQZ9AncUwd::OnChangeCount()
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(IDC_UDW_COUNT, text);
    const int n = AfxAtoi(text);
    // Correcting the text runs this handler again with a valid number, and that nested call does
    // the work, so this one just returns. Typing 300 gives 255, and clearing the field gives 1.
    if (n <= 0 || n >= 256) {
        SetDlgItemText(IDC_UDW_COUNT, n <= 0 ? "1" : "255");
        return;
    }
    // The words typed so far stay when the grid is shown again.
    TakeGridWords();
    g_ancDataCount = n;
    ShowWords();
    // When the spin caused the change, its position is already right and is not set again.
    if (!m_spinUpdate) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_UDW_COUNT_SPIN))) spin->SetPos32(n);
    }
    m_spinUpdate = FALSE;
}

void CDlgYWQZ9AncUwd::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_UDW_COUNT_SPIN));
    if (nSBCode == SB_ENDSCROLL || !spin || reinterpret_cast<CWnd*>(pScrollBar) != spin) return;
    CString text;
    // A one-digit count gets a leading blank, which AfxAtoi passes over.
    text.Format("%2d", spin->GetPos32());
    // OnChangeCount runs inside SetDlgItemText, so the flag needs to be up just for that call.
    m_spinUpdate = TRUE;
    SetDlgItemText(IDC_UDW_COUNT, text);
    m_spinUpdate = FALSE;
}

// Copies and masks all words, including those beyond the current count, from the grid into the
// program-wide buffer that the export and the calling page read.
void CDlgYWQZ9AncUwd::TakeGridWords()
{
    m_payload.CommitField();
    for (int i = 0; i < kAncMaxWords; ++i) g_ancUserDataWords[i] = m_payload.m_words[i] & g_ancWordMask;
}

void CDlgYWQZ9AncUwd::OnKillfocusGrid()
{
    TakeGridWords();
}

void CDlgYWQZ9AncUwd::OnReset()
{
    int preset[kAncMaxWords];
    for (int& w : preset) w = PresetWord(g_ancWordMask);
    m_payload.SetWords(preset);
    // The words beyond the shown count are preset one by one, so that raising the count later
    // brings up preset words and not old ones.
    for (int i = g_ancPayloadWordCount; i < kAncMaxWords; ++i) m_payload.m_words[i] = PresetWord(g_ancWordMask);
    UpdateData(FALSE);
}

void CDlgYWQZ9AncUwd::OnExport()
{
    // The grid is taken over first, so that the file holds what the dialog shows at this moment.
    TakeGridWords();
    CFileDialog chooser(FALSE, "csv", "udw", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kWordFileFilter, this);
    if (chooser.DoModal() != IDOK) return;
    CString path = chooser.GetPathName();
    // The filter index counts from 1.
    if (chooser.m_ofn.nFilterIndex == 2) {
        // The second file type: the name's extension becomes ".txt".
        const int slash = path.ReverseFind('/');
        const int dot = path.ReverseFind('.');
        // Only a dot after the last slash belongs to the file name. "/a/udw.csv" becomes
        // "/a/udw.txt", while "/a.b/udw" has its last dot in the folder and just gets ".txt"
        // added.
        if (dot > slash) path = path.Left(dot);
        path += ".txt";
    }
    // Written beside the target and renamed over it: the file is complete or not there at all.
    if (!WriteFileAtomic(path, AncWordFileText(g_ancUserDataWords, g_ancWordMask))) {
        CString box;
        box.Format("Can not write \"%s\".", static_cast<LPCTSTR>(path));
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
    }
}

void CDlgYWQZ9AncUwd::OnImport()
{
    CFileDialog chooser(TRUE, "csv", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kWordFileFilter, this);
    if (chooser.DoModal() != IDOK) {
        for (int i = 0; i < kAncMaxWords; ++i) g_ancUserDataWords[i] = PresetWord(g_ancWordMask);
        m_payload.SetWords(g_ancUserDataWords);
        return;
    }
    const CString path = chooser.GetPathName();
    CString problem;
    std::string text;
    ULONGLONG size = 0;
    if (!FileExists(path)) {
        problem = "it is not a file.";
    } else if (!GetFileSize64(path, size) || size > kMaxWordFileBytes) {
        problem = "it is too long for a user data word file.";
    } else if (!ReadWholeFile(path, text)) {
        problem = "it could not be read.";
    } else {
        // The file is parsed into a local array, so a refused file leaves both the buffer and the
        // grid as they were. Presetting it gives a defined value to the places the file does not
        // fill.
        int words[kAncMaxWords];
        for (int& w : words) w = PresetWord(g_ancWordMask);
        if (ParseAncWordFile(text, g_ancDataCount, g_ancWordMask, words, problem)) {
            // The size is that of the whole local array, so g_ancUserDataWords must hold at least
            // kAncMaxWords ints.
            std::memcpy(g_ancUserDataWords, words, sizeof words);
            m_payload.SetWords(g_ancUserDataWords);
            return;
        }
    }
    CString box;
    box.Format("Can not import \"%s\":\n%s", static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(problem));
    AfxMessageBox(box, MB_OK | MB_ICONWARNING);
}

// ---- ANC page --------------------------------------------------------------------------------------
struct CDlgYWQZ9ANC::HexField {
    int editId;
    int spinId;
    UINT message;
    // A format text with one %X, which receives the current mask as the highest value allowed.
    const char* box;
    // Set for the DID alone, because its value also decides the label of the field next to it.
    BOOL isDid;
};

IMPLEMENT_DYNAMIC(CDlgYWQZ9ANC, CModulePage)

BEGIN_MESSAGE_MAP(CDlgYWQZ9ANC, CModulePage)
    ON_EN_CHANGE(IDC_YA_DID, &CDlgYWQZ9ANC::OnChangeDid)
    ON_EN_CHANGE(IDC_YA_SDID, &CDlgYWQZ9ANC::OnChangeSdid)
    ON_EN_CHANGE(IDC_YA_CHECKSUM, &CDlgYWQZ9ANC::OnChangeChecksum)
    ON_EN_CHANGE(IDC_YA_FIELD1, &CDlgYWQZ9ANC::OnChangeField1)
    ON_EN_CHANGE(IDC_YA_FIELD2, &CDlgYWQZ9ANC::OnChangeField2)
    ON_EN_CHANGE(IDC_YA_OFFSET, &CDlgYWQZ9ANC::OnChangeOffset)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_YA_CHECKSUM_AUTO, &CDlgYWQZ9ANC::OnChecksumAuto)
    ON_BN_CLICKED(IDC_YA_CHECKSUM_MANUAL, &CDlgYWQZ9ANC::OnChecksumManual)
    ON_BN_CLICKED(IDC_YA_PARITY_MANUAL, &CDlgYWQZ9ANC::OnParityManual)
    ON_BN_CLICKED(IDC_YA_PARITY_AUTO, &CDlgYWQZ9ANC::OnParityAuto)
    ON_BN_CLICKED(IDC_YA_OUTPUT_DISABLE, &CDlgYWQZ9ANC::OnOutputDisable)
    ON_BN_CLICKED(IDC_YA_OUTPUT_CONTINUOUS, &CDlgYWQZ9ANC::OnOutputContinuous)
    ON_BN_CLICKED(IDC_YA_OUTPUT_SINGLE, &CDlgYWQZ9ANC::OnOutputSingle)
    ON_BN_CLICKED(IDC_YA_INSERT, &CDlgYWQZ9ANC::OnInsert)
    ON_BN_CLICKED(IDC_YA_LUMA, &CDlgYWQZ9ANC::OnLuma)
    ON_BN_CLICKED(IDC_YA_CHROMA, &CDlgYWQZ9ANC::OnChroma)
    ON_BN_CLICKED(IDC_YA_LINK_FIRST, &CDlgYWQZ9ANC::OnLinkFirst)
    ON_BN_CLICKED(IDC_YA_LINK_SECOND, &CDlgYWQZ9ANC::OnLinkSecond)
    ON_BN_CLICKED(IDC_YA_CLEAR_UDW, &CDlgYWQZ9ANC::OnClearUdw)
    ON_BN_CLICKED(IDC_YA_EDIT_UDW, &CDlgYWQZ9ANC::OnEditUdw)
    ON_CBN_SELCHANGE(IDC_YA_FIELD, &CDlgYWQZ9ANC::OnSelchangeField)
    ON_MESSAGE(WM_YWQZ9_FORMAT, &CDlgYWQZ9ANC::OnRasterChanged)
END_MESSAGE_MAP()

CDlgYWQZ9ANC::CDlgYWQZ9ANC() : CModulePageOf<CYWQZ9Doc>(IDD_YWQZ9_ANC) {}

void CDlgYWQZ9ANC::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_YA_CHECKSUM, m_strChecksum);
    DDX_Text(pDX, IDC_YA_OFFSET, m_strSampleOffset);
    DDX_Text(pDX, IDC_YA_DID, m_strDid);
    DDX_Text(pDX, IDC_YA_SDID, m_strSdid);
    DDX_Text(pDX, IDC_YA_FIELD1, m_strField1Line);
    DDX_Text(pDX, IDC_YA_FIELD2, m_strField2Line);
}

CSpinButtonCtrl* CDlgYWQZ9ANC::Spin(int id)
{
    return dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(id));
}

void CDlgYWQZ9ANC::Enable(std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

BOOL CDlgYWQZ9ANC::OnInitDialog()
{
    CYWQZ9Doc* doc = Document();
    // With a document the raster and the loading write every edit of the data exchange (whose
    // members are still empty): the exchange would only compare.
    if (!doc) CDialog::OnInitDialog();
    if (doc) ApplyRaster(doc->m_mode, doc->m_format);
    LoadFromDocument();
    // Reads the texts just written back into the members, which were not exchanged when the
    // document was present.
    UpdateData(TRUE);
    // Raised last, so that texts set during loading are not reported back as edits by the user.
    m_initialized = TRUE;
    return TRUE;
}

void CDlgYWQZ9ANC::ApplyRaster(int mode, int format)
{
    const RasterFormat& raster = YWQZ9Raster(mode, format);
    // Sample offsets count from 0 but lines from 1: with 2200 samples to a line the offset runs
    // from 0 to 2199, while the last line equals the total.
    m_maxSampleOffset = raster.samplesPerLine - 1;
    m_maxLines = raster.totalLines;
    Enable({IDC_YA_FIELD2_LABEL, IDC_YA_FIELD2, IDC_YA_FIELD2_SPIN, IDC_YA_FIELD_LABEL, IDC_YA_FIELD}, raster.scan == 2);
    const BOOL streams = mode == 7 || mode == 8;
    SetDlgItemText(IDC_YA_LINK_GROUP, streams ? "Stream Location" : "Link Location");
    SetDlgItemText(IDC_YA_LINK_FIRST, streams ? "HD Stream 1" : "Link A");
    SetDlgItemText(IDC_YA_LINK_SECOND, streams ? "HD Stream 2" : "Link B");
    Enable({IDC_YA_LINK_GROUP, IDC_YA_LINK_FIRST, IDC_YA_LINK_SECOND}, mode != 2 && mode != 4);

    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    const int values[] = {doc->m_ancLine[0], doc->m_ancLine[1], doc->m_ancSample};
    const int edits[] = {IDC_YA_FIELD1, IDC_YA_FIELD2, IDC_YA_OFFSET};
    const int spins[] = {IDC_YA_FIELD1_SPIN, IDC_YA_FIELD2_SPIN, IDC_YA_OFFSET_SPIN};
    const int lowest[] = {1, 1, 0};
    const int highest[] = {m_maxLines, m_maxLines, m_maxSampleOffset};
    // Reporting is off while the three fields are filled, because a stored value may not fit the
    // new raster yet. The old state is kept rather than TRUE, since this also runs before the page
    // is initialized.
    const BOOL ready = m_initialized;
    m_initialized = FALSE;
    for (int i = 0; i < 3; ++i) {
        if (CSpinButtonCtrl* spin = Spin(spins[i])) {
            spin->SetRange32(lowest[i], highest[i]);
            spin->SetPos32(values[i]);
        }
        CString text;
        text.Format("%d", values[i]);
        SetDlgItemText(edits[i], text);
        DeclareFieldExtremes(*this, edits[i], IntText(lowest[i]), IntText(highest[i]));
    }
    m_initialized = ready;
    // A line or offset beyond the new raster is brought inside it (and reported) by its edit.
    if (ready) {
        for (int i = 0; i < 3; ++i) {
            if (values[i] > highest[i]) {
                CString text;
                text.Format("%d", highest[i]);
                SetDlgItemText(edits[i], text);
            }
        }
    }
}

void CDlgYWQZ9ANC::ShowHex(int editId, int spinId, int value, int lowest)
{
    if (CSpinButtonCtrl* spin = Spin(spinId)) {
        // The range goes before the position, because a spin limits a new position to the range it
        // has at that time.
        spin->SetRange32(lowest, Mask());
        spin->SetPos32(value);
    }
    SetDlgItemText(editId, AncHexText(value, m_autoParity));
    DeclareFieldExtremes(*this, editId, AncHexText(lowest, m_autoParity), AncHexText(Mask(), m_autoParity));
}

// Only the low 8 bits count, so a DID gets the same label with and without upper bits: 0x61 and
// 0x161 both give "SDID :".
void CDlgYWQZ9ANC::SetLabelForDid(int did)
{
    SetDlgItemText(IDC_YA_SDID_LABEL, (did & 0xFF) > 0x7D ? "DBN :" : "SDID :");
}

void CDlgYWQZ9ANC::LoadFromDocument()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    if (auto* field = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YA_FIELD))) {
        field->ResetContent();
        BOOL stored = TRUE;
        // A negative result means the entry was not stored, and the && then skips the rest. The
        // selection below is an index, so it needs all three entries in this order.
        for (const char* item : {"Field 1 Only", "Field 2 Only", "Field 1 & 2"}) stored = stored && field->AddString(item) >= 0;
        if (!stored) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONERROR);
            return;
        }
        field->SetCurSel(doc->m_ancField);
    }
    for (int i = 0; i < kAncMaxWords; ++i) m_words[i] = doc->m_ancWords[i];
    // The parity is settled before the mask is taken and before ShowHex builds the texts, since
    // the number of digits follows it.
    m_autoParity = doc->m_ancParity == 1;
    g_ancAutoParity = m_autoParity;
    g_ancWordMask = Mask();
    g_ancDataCount = doc->m_ancDataCount;
    for (int i = 0; i < kAncMaxWords; ++i) g_ancUserDataWords[i] = m_words[i];

    ShowHex(IDC_YA_DID, IDC_YA_DID_SPIN, doc->m_ancDid & Mask(), 0);
    ShowHex(IDC_YA_SDID, IDC_YA_SDID_SPIN, doc->m_ancSdid & Mask(), 0);
    ShowHex(IDC_YA_CHECKSUM, IDC_YA_CHECKSUM_SPIN, doc->m_ancChecksum & Mask(), 1);
    SetLabelForDid(doc->m_ancDid);
    const BOOL autoChecksum = doc->m_ancChecksumAuto == 1;
    Enable({IDC_YA_CHECKSUM, IDC_YA_CHECKSUM_SPIN}, !autoChecksum);
    CheckRadioButton(IDC_YA_CHECKSUM_AUTO, IDC_YA_CHECKSUM_MANUAL,
                     autoChecksum ? IDC_YA_CHECKSUM_AUTO : IDC_YA_CHECKSUM_MANUAL);
    CheckRadioButton(IDC_YA_LUMA, IDC_YA_CHROMA, doc->m_ancVideoChannel == 1 ? IDC_YA_CHROMA : IDC_YA_LUMA);
    CheckRadioButton(IDC_YA_LINK_FIRST, IDC_YA_LINK_SECOND,
                     doc->m_ancLocation == 1 ? IDC_YA_LINK_SECOND : IDC_YA_LINK_FIRST);
    CheckRadioButton(IDC_YA_PARITY_MANUAL, IDC_YA_PARITY_AUTO, m_autoParity ? IDC_YA_PARITY_AUTO : IDC_YA_PARITY_MANUAL);
    const int output = doc->m_ancOutputMode;
    // An output mode other than 0 and 1 counts as single, both for the radio button and for the
    // Insert button below.
    CheckRadioButton(IDC_YA_OUTPUT_DISABLE, IDC_YA_OUTPUT_SINGLE,
                     output == 0 ? IDC_YA_OUTPUT_DISABLE : output == 1 ? IDC_YA_OUTPUT_CONTINUOUS : IDC_YA_OUTPUT_SINGLE);
    Enable({IDC_YA_INSERT}, output != 0 && output != 1);
}

// Both parameters are ignored and the raster is taken from the document, so the document must hold
// the new mode and format before this message is sent.
LRESULT CDlgYWQZ9ANC::OnRasterChanged(WPARAM, LPARAM)
{
    if (CYWQZ9Doc* doc = Document()) ApplyRaster(doc->m_mode, doc->m_format);
    UpdateData(TRUE);
    return 0;
}

// ---- edits -------------------------------------------------------------------------------------------
void CDlgYWQZ9ANC::OnChangeHex(const HexField& field, BOOL& spinFlag)
{
    // Tests the form of the text, then whether it is empty, then the limit, and reports only what
    // passes. Each correction sets the text and so runs this handler again; the nested call does
    // the reporting. With a mask of 0x3FF, typing 7FF brings up the box, the text becomes 3FF and
    // that value is reported.
    if (!m_initialized) return;
    UpdateData(TRUE);
    CString text;
    GetDlgItemText(field.editId, text);
    CString rest = text;
    rest.MakeUpper();
    if (rest.Find("0X") >= 0) rest = rest.Mid(2);
    // Three digits give at most 0xFFF, so the strtol below cannot overflow.
    BOOL valid = rest.GetLength() <= 3;
    for (int i = 0; valid && i < rest.GetLength(); ++i) valid = std::isxdigit(static_cast<unsigned char>(rest[i])) != 0;
    if (!valid) {
        // The character just typed goes again; typing goes on at the end.
        const int kept = text.GetLength() - 1;
        // The nested call takes off the next wrong character, so pasted text is shortened until it
        // is valid: "12XY" becomes "12X" and then "12". Invalid text has at least one character,
        // so kept is never negative.
        SetDlgItemText(field.editId, text.Left(kept));
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(field.editId))) edit->SetSel(kept, kept);
        return;
    }
    // An emptied field is about to be typed in again, so nothing is reported until there is text.
    if (text.IsEmpty()) return;
    const int value = static_cast<int>(std::strtol(rest, nullptr, 16));
    if (value > Mask()) {
        CString box;
        box.Format(field.box, Mask());
        AfxMessageBox(box, MB_OK | MB_ICONWARNING);
        CString limit;
        limit.Format("%X", Mask());
        SetDlgItemText(field.editId, limit);
        return;
    }
    if (field.isDid) SetLabelForDid(value);
    ReportEdit(field.message, 0, value);
    if (!spinFlag) {
        if (CSpinButtonCtrl* spin = Spin(field.spinId)) spin->SetPos32(value);
    }
    spinFlag = FALSE;
}

void CDlgYWQZ9ANC::OnChangeDid()
{
    OnChangeHex({IDC_YA_DID, IDC_YA_DID_SPIN, WM_YWQZ9_ANC_DID, "DID value must be within 1 to %X.", TRUE},
                m_didSpinUpdate);
}

void CDlgYWQZ9ANC::OnChangeSdid()
{
    OnChangeHex({IDC_YA_SDID, IDC_YA_SDID_SPIN, WM_YWQZ9_ANC_SDID, "SDID value must be within 1 to %X.", FALSE},
                m_sdidSpinUpdate);
}

void CDlgYWQZ9ANC::OnChangeChecksum()
{
    OnChangeHex({IDC_YA_CHECKSUM, IDC_YA_CHECKSUM_SPIN, WM_YWQZ9_ANC_CHECKSUM, "CS value must be within 1 to %X.",
                 FALSE},
                m_checksumSpinUpdate);
}

// Serves three edits: field 0 and 1 are the line numbers, 2 is the sample offset, which is the
// only one that may be 0.
void CDlgYWQZ9ANC::OnChangeLine(int editId, int spinId, int field, BOOL& spinFlag)
{
    if (!m_initialized) return;
    CString text;
    GetDlgItemText(editId, text);
    const int n = AfxAtoi(text);
    const int lowest = field < 2 ? 1 : 0;
    const int highest = field < 2 ? m_maxLines : m_maxSampleOffset;
    // Text without digits counts as 0, so an emptied line field turns into 1 at once. The
    // rewritten text runs this handler again, and that call reports it; an emptied offset is
    // accepted as 0.
    if (n < lowest || n > highest) {
        CString corrected;
        corrected.Format("%d", n < lowest ? lowest : highest);
        SetDlgItemText(editId, corrected);
        return;
    }
    if (field < 2) {
        ReportEdit(WM_YWQZ9_ANC_LINE, static_cast<WPARAM>(field), n);
    } else {
        ReportEdit(WM_YWQZ9_ANC_SAMPLE, 0, n);
    }
    if (!spinFlag) {
        if (CSpinButtonCtrl* spin = Spin(spinId)) spin->SetPos32(n);
    }
    spinFlag = FALSE;
}

void CDlgYWQZ9ANC::OnChangeField1()
{
    OnChangeLine(IDC_YA_FIELD1, IDC_YA_FIELD1_SPIN, 0, m_field1SpinUpdate);
}

void CDlgYWQZ9ANC::OnChangeField2()
{
    OnChangeLine(IDC_YA_FIELD2, IDC_YA_FIELD2_SPIN, 1, m_field2SpinUpdate);
}

void CDlgYWQZ9ANC::OnChangeOffset()
{
    OnChangeLine(IDC_YA_OFFSET, IDC_YA_OFFSET_SPIN, 2, m_offsetSpinUpdate);
}

void CDlgYWQZ9ANC::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_ENDSCROLL) return;
    struct SpinEdit {
        int spinId;
        int editId;
        BOOL* flag;
        const char* format;  // nullptr: hex text
    };
    // Pairs each spin with its edit and with the flag that the edit's change handler looks at.
    const SpinEdit pairs[] = {
        {IDC_YA_DID_SPIN, IDC_YA_DID, &m_didSpinUpdate, nullptr},
        {IDC_YA_SDID_SPIN, IDC_YA_SDID, &m_sdidSpinUpdate, nullptr},
        {IDC_YA_CHECKSUM_SPIN, IDC_YA_CHECKSUM, &m_checksumSpinUpdate, nullptr},
        {IDC_YA_FIELD1_SPIN, IDC_YA_FIELD1, &m_field1SpinUpdate, "%d"},
        {IDC_YA_FIELD2_SPIN, IDC_YA_FIELD2, &m_field2SpinUpdate, "%d"},
        {IDC_YA_OFFSET_SPIN, IDC_YA_OFFSET, &m_offsetSpinUpdate, "%2d"},
    };
    for (const SpinEdit& pair : pairs) {
        CSpinButtonCtrl* spin = Spin(pair.spinId);
        if (!spin || reinterpret_cast<CWnd*>(pScrollBar) != spin) continue;
        CString text;
        if (pair.format) {
            text.Format(pair.format, spin->GetPos32());
        } else {
            text = AncHexText(spin->GetPos32(), m_autoParity);
        }
        *pair.flag = TRUE;
        // The change handler runs inside this call. It reports the value as if typed but, with the
        // flag up, does not set the spin again.
        SetDlgItemText(pair.editId, text);
        *pair.flag = FALSE;
    }
}

void CDlgYWQZ9ANC::SetParity(BOOL automatic)
{
    m_autoParity = automatic;
    g_ancAutoParity = automatic;
    // The mask is taken after the parity has changed, because the texts and limits below have to
    // use the new one.
    g_ancWordMask = Mask();
    // Manual parity keeps the upper bits in the word itself: 0 becomes 0x200 and 0x61 becomes
    // 0x161. A change to automatic leaves m_words alone here; OnEditUdw masks them when the dialog
    // is opened.
    if (!automatic) {
        for (int& w : m_words) {
            if (w == 0) {
                w = 0x200;
            } else if (w < 0xFF) {
                w |= 0x100;
            }
        }
    }
    CYWQZ9Doc* doc = Document();
    if (doc) {
        // Shown again in the new word size; each text goes to the view as the edit's value.
        auto shown = [this](int value) {
            const int v = value & Mask();
            if (!m_autoParity && v == 0) return 0x200;
            if (!m_autoParity && v < 0xFF) return v | 0x100;
            return v;
        };
        ShowHex(IDC_YA_DID, IDC_YA_DID_SPIN, shown(doc->m_ancDid), 0);
        ShowHex(IDC_YA_SDID, IDC_YA_SDID_SPIN, shown(doc->m_ancSdid), 0);
        ShowHex(IDC_YA_CHECKSUM, IDC_YA_CHECKSUM_SPIN, shown(doc->m_ancChecksum), 1);
    }
    ReportEdit(WM_YWQZ9_ANC_PARITY, 0, automatic ? 1 : 0);
}

void CDlgYWQZ9ANC::OnParityManual()
{
    SetParity(FALSE);
}

void CDlgYWQZ9ANC::OnParityAuto()
{
    SetParity(TRUE);
}

void CDlgYWQZ9ANC::OnChecksumAuto()
{
    Enable({IDC_YA_CHECKSUM, IDC_YA_CHECKSUM_SPIN}, FALSE);
    ReportEdit(WM_YWQZ9_ANC_CHECKSUM_AUTO, 0, 1);
}

void CDlgYWQZ9ANC::OnChecksumManual()
{
    Enable({IDC_YA_CHECKSUM, IDC_YA_CHECKSUM_SPIN}, TRUE);
    ReportEdit(WM_YWQZ9_ANC_CHECKSUM_AUTO, 0, 0);
}

// The three output handlers send 0, 1 and 2, the same codes that LoadFromDocument turns into radio
// buttons. Insert is enabled for single output only.
void CDlgYWQZ9ANC::OnOutputDisable()
{
    ReportEdit(WM_YWQZ9_ANC_OUTPUT_MODE, 0, 0);
    Enable({IDC_YA_INSERT}, FALSE);
}

void CDlgYWQZ9ANC::OnOutputContinuous()
{
    ReportEdit(WM_YWQZ9_ANC_OUTPUT_MODE, 0, 1);
    Enable({IDC_YA_INSERT}, FALSE);
}

void CDlgYWQZ9ANC::OnOutputSingle()
{
    ReportEdit(WM_YWQZ9_ANC_OUTPUT_MODE, 0, 2);
    Enable({IDC_YA_INSERT}, TRUE);
}

void CDlgYWQZ9ANC::OnInsert()
{
    ReportEdit(WM_YWQZ9_ANC_INSERT, 0, 0);
}

// In the channel and location pairs the first button sends 0 and the second 1, which are the
// values LoadFromDocument tests for.
void CDlgYWQZ9ANC::OnLuma()
{
    ReportEdit(WM_YWQZ9_ANC_VIDEO_CHANNEL, 0, 0);
}

void CDlgYWQZ9ANC::OnChroma()
{
    ReportEdit(WM_YWQZ9_ANC_VIDEO_CHANNEL, 0, 1);
}

void CDlgYWQZ9ANC::OnLinkFirst()
{
    ReportEdit(WM_YWQZ9_ANC_LOCATION, 0, 0);
}

void CDlgYWQZ9ANC::OnLinkSecond()
{
    ReportEdit(WM_YWQZ9_ANC_LOCATION, 0, 1);
}

void CDlgYWQZ9ANC::OnSelchangeField()
{
    if (auto* field = dynamic_cast<CComboBox*>(GetDlgItem(IDC_YA_FIELD))) {
        ReportEdit(WM_YWQZ9_ANC_FIELD, static_cast<WPARAM>(field->GetCurSel()), 0);
    }
}

void CDlgYWQZ9ANC::OnClearUdw()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    // The module's packet is emptied; this window's working copy keeps its words.
    for (int i = 0; i < kAncMaxWords; ++i) doc->m_ancWords[i] = 0;
    // The document's words are zeroed before this report, so its receiver already finds them
    // empty.
    ReportEdit(WM_YWQZ9_ANC_CLEAR_WORDS, 0, 0);
}

void CDlgYWQZ9ANC::OnEditUdw()
{
    CYWQZ9Doc* doc = Document();
    if (!doc) return;
    // The dialog works on this window's words, parity and count, whichever window set the
    // program-wide buffer last.
    const int mask = Mask();
    g_ancAutoParity = m_autoParity;
    g_ancWordMask = mask;
    for (int i = 0; i < kAncMaxWords; ++i) {
        // Drops bits that the present parity does not use: with a mask of 0xFF, a word of 0x161
        // left from manual parity becomes 0x61. Under manual parity a word of 0 is then raised to
        // 0x200, the dialog's own preset.
        m_words[i] &= mask;
        if (!m_autoParity && m_words[i] == 0) m_words[i] = 0x200;
        g_ancUserDataWords[i] = m_words[i];
    }
    g_ancDataCount = doc->m_ancDataCount;
    CDlgYWQZ9AncUwd dialog(this);
    if (dialog.DoModal() == IDOK) {
        for (int i = 0; i < kAncMaxWords; ++i) m_words[i] = g_ancUserDataWords[i];
        // The count is reported before the words. Both reports carry the count, and the words
        // themselves are not passed along.
        ReportEdit(WM_YWQZ9_ANC_DATA_COUNT, 0, g_ancDataCount);
        ReportEdit(WM_YWQZ9_ANC_WORDS, 0, g_ancDataCount);
    } else {
        // Cancel falls back to the document's words, not to the working copy as it was before the
        // dialog. After OnClearUdw that means zeros. The program-wide count is left alone, since
        // the next opening sets it from the document again.
        for (int i = 0; i < kAncMaxWords; ++i) m_words[i] = g_ancUserDataWords[i] = doc->m_ancWords[i] & mask;
    }
}
