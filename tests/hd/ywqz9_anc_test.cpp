// The YWQZ9 window's ANC Payload page and its user-data-word dialog against the simulated
// instrument: the packet shown, edits and what Apply sends, the raster limits, the word dialog
// with its files, and that each window's words stay with its own module.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "editor/hd/YWQZ9View.h"
#include "platform/files.h"
#include "ywqz9_fixture.h"

namespace {
// Drives the ANC Payload page and its word dialog through clicks and typing, then compares the
// controls, the document, the files and the lines the simulated instrument logged. User data words
// pass through three places: the document, the page's working copy, and the grid of the open
// dialog. OK in the dialog hands the words to the document, Cancel does not, and Apply sends them.
// The mask and the word buffer behind the dialog are program-wide, so they must be set up anew for
// the module whose dialog opens. The window has to be open before the helpers that reach its
// controls are used.
class YWQZ9AncTest : public YWQZ9Test {
public:
    // Tabs count from 0, so 4 is the ANC page. The result is null when no YWQZ9 view opened, which
    // callers check before they use the other helpers.
    CYWQZ9View* OpenView(int slot = kSlot)
    {
        Open(slot);
        auto* view = dynamic_cast<CYWQZ9View*>(View(slot));
        if (view) drv.ChooseTab(&view->m_tab, 4);
        return view;
    }
    // The view is looked up on each call, because tests close and reopen the window and a kept
    // pointer would dangle.
    CYWQZ9View* V(int slot = kSlot) const { return dynamic_cast<CYWQZ9View*>(View(slot)); }
    CWnd* Anc(int id, int slot = kSlot) const { return V(slot)->m_ancPage.GetDlgItem(id); }
    CWnd* Signal(int id) const { return V()->m_signalPage.GetDlgItem(id); }
    std::string Shown(int id) const { return Text(Anc(id)); }
    // The log is cleared just before the click, so the result holds what Apply caused and nothing
    // from the open or the edits.
    Lines Apply()
    {
        inst->ClearLog();
        drv.Click(V()->GetDlgItem(kModuleApplyId));
        return Settled();
    }
    // Opens the word dialog from the page of `slot` and runs `drive` while it is up.
    void WithWordDialog(const std::function<void(CDlgYWQZ9AncUwd&)>& drive, int slot = kSlot)
    {
        // The handler is registered before the click, since the dialog is modal and runs inside
        // it. `drive` has to end the dialog itself with OK or Cancel.
        drv.OnModal(IDD_YWQZ9_UDW, [drive](CDialog& dlg) { drive(dynamic_cast<CDlgYWQZ9AncUwd&>(dlg)); });
        drv.Click(Anc(IDC_YA_EDIT_UDW, slot));
    }
    std::string File(const char* name) const { return profileDir + "/" + name; }
    // Opens the window on a module of this parity ("MAN" or "AUTO") with 255 words 0x100 + i on
    // its page and exports them from the word dialog to `path`; the mask the dialog worked with.
    int ExportCountingWords(const char* parity, const std::string& path)
    {
        StartInstrument({Set("OUTP1:ANC:PARI", parity), Set("OUTP1:ANC:DC", "255")});
        if (!OpenView()) return -1;
        for (int i = 0; i < 255; ++i) Doc()->m_ancWords[i] = 0x100 + i;
        // The dialog takes its words from the page's copy, so values written straight into the
        // document need this reload to get there.
        V()->m_ancPage.LoadFromDocument();
        drv.AnswerFileChooser(path.c_str());
        int mask = -1;
        WithWordDialog([this, &mask](CDlgYWQZ9AncUwd& dlg) {
            // The mask is program-wide and belongs to the dialog that is up, so it is read here
            // and not after the dialog has closed.
            mask = g_ancWordMask;
            drv.Click(&dlg, IDC_UDW_EXPORT);
            drv.Click(&dlg, IDOK);
        });
        return mask;
    }
    // Binary mode keeps CR, LF and zero bytes as given, which the line-end and not-a-text rows
    // depend on.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

Lines Framed(Lines settings)
{
    settings.insert(settings.begin(), YWQZ9Test::Select());
    return settings;
}

// The 16 lines an export writes for words 0..254 of the given values (the 256th value is 0).
std::string ExportOf(const std::function<int(int)>& word)
{
    std::string text;
    char value[8];
    for (int i = 0; i < 256; ++i) {
        // Words are written as lower-case hex without prefix or padding. `word` is not called for
        // 255; that place is a plain 0 that fills the last line.
        std::snprintf(value, sizeof value, "%x", i < 255 ? word(i) : 0);
        text += value;
        // Every sixteenth value ends its line instead of taking a comma, so a line has 15 commas
        // and none at its end.
        text += i % 16 == 15 ? '\n' : ',';
    }
    return text;
}
}  // namespace

TEST_F(YWQZ9AncTest, ThePageShowsTheModulesPacket)
{
    // Replies chosen so that each control has something definite to show; a DID of 7E, for
    // example, lies above 7D and turns the second word's label into "DBN :".
    StartInstrument({Set("OUTP1:ANC:DID", "#H7E"), Set("OUTP1:ANC:SDID", "#H5"), Set("OUTP1:ANC:PARI", "AUTO"),
                     Set("OUTP1:ANC:CS:AUTO:STAT", "0"), Set("OUTP1:ANC:CS:MAN", "#H1C"),
                     Set("OUTP1:ANC:VCH", "CHRO"), Set("OUTP1:ANC:LOC", "LINKB"), Set("OUTP1:ANC:OUTM", "SING"),
                     Set("OUTP1:ANC:FIELD", "2"), Set("OUTP1:ANC:LIN", "20,583"), Set("OUTP1:ANC:SAMPLE", "17"),
                     Set("OUTP1:MOD", "MODE_3GB"), Set("OUTP1:STAN", "HD1080_59I")});
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(Shown(IDC_YA_DID), "0x7E");
    EXPECT_EQ(Shown(IDC_YA_SDID), "0x05");
    EXPECT_EQ(Shown(IDC_YA_SDID_LABEL), "DBN :");
    EXPECT_EQ(Shown(IDC_YA_CHECKSUM), "0x1C");
    // The checksum can be edited because the module reports automatic checksum off.
    EXPECT_TRUE(Anc(IDC_YA_CHECKSUM)->IsWindowEnabled());
    // One reply, "20,583", fills both line fields: the part before the comma is field 1, the part
    // after it field 2.
    EXPECT_EQ(Shown(IDC_YA_FIELD1), "20");
    EXPECT_EQ(Shown(IDC_YA_FIELD2), "583");
    EXPECT_EQ(Shown(IDC_YA_OFFSET), "17");
    EXPECT_EQ(Shown(IDC_YA_FIELD), "Field 1 & 2");
    CDlgYWQZ9ANC& page = V()->m_ancPage;
    // One button of each group, as the replies ask: automatic checksum 0, CHRO, LINKB, parity AUTO
    // and output SING.
    for (int id : {IDC_YA_CHECKSUM_MANUAL, IDC_YA_CHROMA, IDC_YA_LINK_SECOND, IDC_YA_PARITY_AUTO, IDC_YA_OUTPUT_SINGLE}) {
        EXPECT_EQ(page.IsDlgButtonChecked(id), (UINT)BST_CHECKED) << id;
    }
    EXPECT_TRUE(Anc(IDC_YA_INSERT)->IsWindowEnabled());
    // 1080 59.94i is interlaced: the second field can be chosen; 3G-Level B names links.
    EXPECT_TRUE(Anc(IDC_YA_FIELD2)->IsWindowEnabled());
    EXPECT_TRUE(Anc(IDC_YA_FIELD)->IsWindowEnabled());
    EXPECT_EQ(Shown(IDC_YA_LINK_FIRST), "Link A");
    EXPECT_TRUE(Anc(IDC_YA_LINK_FIRST)->IsWindowEnabled());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(YWQZ9AncTest, RasterLimitsAndLinkNamesFollowTheSignalPage)
{
    struct Row {
        const char* mode;
        const char* format;
        bool secondField;
        const char* firstLink;  // nullptr: the link radios are disabled
        const char* offsetAfter2000;
    };
    // The offset counts from 0, so its limit is one below the samples of a whole line: 1979 for
    // the 1980 of 720 50p, 1649 for the 1650 of 720 60p. The 1080-line formats take 2000
    // unchanged. 2K 24sF counts as two fields although its picture is progressive.
    const Row rows[] = {
        {"HD (1920 x 720)", "720 50p", false, "Link A", "1979"},
        {"3G-Level A (1920 x 1080)", "1080 59.94i", true, nullptr, "2000"},
        {"3G-Level A (2K x 1080)", "2K 24sF", true, nullptr, "2000"},
        {"3G-Level B (2xHD 1080)", "1080 25p", false, "HD Stream 1", "2000"},
        {"3G-Level B (2xHD 720)", "720 60p", false, "HD Stream 1", "1649"},
    };
    StartInstrument();
    ASSERT_NE(OpenView(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        // The rows share one window, so each starts from the mode and format the row before left,
        // and the limits have to move both up and down.
        drv.ChooseTab(&V()->m_tab, 1);
        Pick(Signal(IDC_YS_OUTPUT_MODE), row.mode);
        Pick(Signal(IDC_YS_FORMAT), row.format);
        drv.ChooseTab(&V()->m_tab, 4);
        EXPECT_EQ(Anc(IDC_YA_FIELD2)->IsWindowEnabled(), row.secondField);
        EXPECT_EQ(Anc(IDC_YA_FIELD)->IsWindowEnabled(), row.secondField);
        EXPECT_EQ(Anc(IDC_YA_LINK_SECOND)->IsWindowEnabled(), row.firstLink != nullptr);
        // The label is compared only where a link can be chosen; for 3G-Level A just the disabled
        // radio is checked.
        if (row.firstLink) EXPECT_EQ(Shown(IDC_YA_LINK_FIRST), row.firstLink);
        PasteOver(Anc(IDC_YA_OFFSET), "2000");
        EXPECT_EQ(Shown(IDC_YA_OFFSET), row.offsetAfter2000);
        // Lines count from 1, so 0 is raised to 1.
        PasteOver(Anc(IDC_YA_FIELD1), "0");
        EXPECT_EQ(Shown(IDC_YA_FIELD1), "1");
    }
    // The last row's limit reached the document as well as the edit. Lines and offsets are
    // corrected without a box, unlike a DID that is too large.
    EXPECT_EQ(Doc()->m_ancSample, 1649);
    EXPECT_TRUE(drv.Boxes().empty());
}

// Each row: what the user does on the page of a freshly opened window (manual parity, DID 0x41),
// and what is sent: at once (Insert, Clear UDW) or by Apply.
TEST_F(YWQZ9AncTest, EditsAreCheckedAndSent)
{
    struct Row {
        const char* what;
        std::function<void(YWQZ9AncTest&)> edit;
        // What Apply sends after the edit, without the select line. A setting the edit did not
        // touch must be absent.
        Lines sent;
    };
    // Typed text is hex with or without 0x: "45" is 0x45, and 0x400 exceeds ten bits and becomes
    // 3FF. Going from automatic to manual parity adds the two upper bits: 0x45 has three one bits,
    // an odd count, so bit 8 is set and the DID reads 0x145. The two line numbers travel as a
    // pair, so changing field 2 to 600 also sends the untouched 9.
    const std::vector<Row> rows = {
        {"a DID typed as 45", [](YWQZ9AncTest& t) { t.PasteOver(t.Anc(IDC_YA_DID), "45"); },
         {"OUTP1:ANC:DID #H45"}},
        {"a DID over the word size is refused and the edit holds the largest word",
         [](YWQZ9AncTest& t) {
             t.drv.ExpectBox("DID value must be within 1 to 3FF.", IDOK, MB_ICONWARNING);
             t.PasteOver(t.Anc(IDC_YA_DID), "400");
             EXPECT_EQ(t.Shown(IDC_YA_DID), "3FF");
         },
         {"OUTP1:ANC:DID #H3ff"}},
        {"a fourth digit and a letter that is no digit go again",
         [](YWQZ9AncTest& t) {
             t.Retype(t.Anc(IDC_YA_SDID), "1a2b");
             EXPECT_EQ(t.Shown(IDC_YA_SDID), "1a2");
             t.drv.TypeKeys("g");
             EXPECT_EQ(t.Shown(IDC_YA_SDID), "1a2");
         },
         {"OUTP1:ANC:SDID #H1a2"}},
        {"a DID above 7D names the second word DBN",
         [](YWQZ9AncTest& t) {
             t.PasteOver(t.Anc(IDC_YA_DID), "7e");
             EXPECT_EQ(t.Shown(IDC_YA_SDID_LABEL), "DBN :");
             t.PasteOver(t.Anc(IDC_YA_DID), "7D");
             EXPECT_EQ(t.Shown(IDC_YA_SDID_LABEL), "SDID :");
         },
         {"OUTP1:ANC:DID #H7d"}},
        {"parity there and back shows the words with their parity bits",
         [](YWQZ9AncTest& t) {
             t.PasteOver(t.Anc(IDC_YA_DID), "45");
             t.drv.Click(t.Anc(IDC_YA_PARITY_AUTO));
             EXPECT_EQ(t.Shown(IDC_YA_DID), "0x45");
             t.drv.Click(t.Anc(IDC_YA_PARITY_MANUAL));
             EXPECT_EQ(t.Shown(IDC_YA_DID), "0x145");
         },
         {"OUTP1:ANC:DID #H145", "OUTP1:ANC:SDID #H105", "OUTP1:ANC:CS:MAN #H200", "OUTP1:ANC:PARI MAN"}},
        {"a spin step writes the hex text", [](YWQZ9AncTest& t) { t.drv.ClickSpin(t.Anc(IDC_YA_DID_SPIN), true); },
         {"OUTP1:ANC:DID #H42"}},
        {"checksum by hand, lines, offset and field",
         [](YWQZ9AncTest& t) {
             t.drv.Click(t.Anc(IDC_YA_CHECKSUM_MANUAL));
             EXPECT_TRUE(t.Anc(IDC_YA_CHECKSUM)->IsWindowEnabled());
             t.PasteOver(t.Anc(IDC_YA_CHECKSUM), "0x1ab");
             t.PasteOver(t.Anc(IDC_YA_FIELD2), "600");
             t.PasteOver(t.Anc(IDC_YA_OFFSET), "12");
             t.Pick(t.Anc(IDC_YA_FIELD), "Field 2 Only");
         },
         {"OUTP1:ANC:CS:AUTO:STAT 0", "OUTP1:ANC:CS:MAN #H1ab", "OUTP1:ANC:FIELd 1", "OUTP1:ANC:LIN 9,600",
          "OUTP1:ANC:SAMPLE 12"}},
        {"channel, link and output",
         [](YWQZ9AncTest& t) {
             t.drv.Click(t.Anc(IDC_YA_CHROMA));
             t.drv.Click(t.Anc(IDC_YA_LINK_SECOND));
             t.drv.Click(t.Anc(IDC_YA_OUTPUT_CONTINUOUS));
             EXPECT_FALSE(t.Anc(IDC_YA_INSERT)->IsWindowEnabled());
         },
         {"OUTP1:ANC:VCH CHRO", "OUTP1:ANC:LOC LINKB", "OUTP1:ANC:OUTM CONT"}},
    };
    // Manual parity shows all ten bits of a word. 3G-Level B with an interlaced format keeps the
    // link radios and the second field enabled, which two of the rows need.
    StartInstrument({Set("OUTP1:ANC:PARI", "MAN"), Set("OUTP1:MOD", "MODE_3GB"), Set("OUTP1:STAN", "HD1080_59I")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(OpenView(), nullptr);
        row.edit(*this);
        EXPECT_EQ(Apply(), Framed(row.sent));
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        drv.CloseWindow(V()->GetParentFrame());
        // The last Apply changed the module, so the DID, SDID and parity that rows start from are
        // put back. This happens with the window closed, because the next open reads them.
        inst->SetState(kSlot, "OUTP1:ANC:DID", "#H41");
        inst->SetState(kSlot, "OUTP1:ANC:SDID", "#H5");
        inst->SetState(kSlot, "OUTP1:ANC:PARI", "MAN");
    }
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9AncTest, InsertAndClearAreSentAtOnce)
{
    StartInstrument({Set("OUTP1:ANC:DC", "3"), Set("OUTP1:ANC:UDW:PAYL", "11,22,33,")});
    ASSERT_NE(OpenView(), nullptr);
    // Drops the lines of the open, so the log below starts with the first click.
    inst->ClearLog();
    drv.Click(Anc(IDC_YA_OUTPUT_SINGLE));
    drv.Click(Anc(IDC_YA_INSERT));
    drv.Click(Anc(IDC_YA_CLEAR_UDW));
    // Choosing "Single" sends nothing by itself; Insert sends the output mode. Each of the two
    // sends selects the module again.
    EXPECT_EQ(Settled(), (Lines{Select(), "OUTP1:ANC:OUTM SING", Select(), "OUTP1:ANC:UDW:CLEA"}));
    // Clear UDW empties the document's words too, while the page keeps its own copy, as the dialog
    // below shows.
    EXPECT_EQ(Doc()->m_ancWords[0], 0);
    // The dialog then shows the window's working copy, not the emptied packet.
    WithWordDialog([this](CDlgYWQZ9AncUwd& dlg) {
        EXPECT_EQ(dlg.m_payload.m_words[0], 0x11);
        EXPECT_EQ(dlg.m_payload.m_words[2], 0x33);
        drv.Click(&dlg, IDCANCEL);
    });
}

TEST_F(YWQZ9AncTest, TheWordDialogEditsCountAndWordsForApply)
{
    struct Row {
        int count;
        Lines payloads;  // after OUTP1:ANC:UDW:CLEA
    };
    std::string words60;
    for (int i = 0; i < 60; ++i) words60 += "200,";
    // A payload line carries at most 60 words. Its first argument is 1 while more lines follow and
    // 0 on the last: 61 words go as 60 and 1, and 120 as two full lines with no empty third.
    const Row rows[] = {
        {60, {"OUTP1:ANC:UDW:PAYL 0,\"" + words60 + "\""}},
        {61, {"OUTP1:ANC:UDW:PAYL 1,\"" + words60 + "\"", "OUTP1:ANC:UDW:PAYL 0,\"200,\""}},
        {120, {"OUTP1:ANC:UDW:PAYL 1,\"" + words60 + "\"", "OUTP1:ANC:UDW:PAYL 0,\"" + words60 + "\""}},
    };
    // The single word is 200, the same as the preset of words the count adds, so one repeated text
    // describes the payload of any length. Manual parity keeps bit 9, without which 0x200 would be
    // 0.
    StartInstrument({Set("OUTP1:ANC:PARI", "MAN"), Set("OUTP1:ANC:DC", "1"), Set("OUTP1:ANC:UDW:PAYL", "200,")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        ASSERT_NE(OpenView(), nullptr);
        WithWordDialog([&](CDlgYWQZ9AncUwd& dlg) {
            PasteOver(dlg.GetDlgItem(IDC_UDW_COUNT), std::to_string(row.count).c_str());
            // Rows of 16 words needed for the count, rounded up: 60 gives 59 / 16 + 1 = 4, and 120
            // gives 119 / 16 + 1 = 8. Rows past that are disabled. This number hides the table of
            // the same name outside.
            const int rows = (row.count - 1) / 16 + 1;
            for (int r = 0; r < 16; ++r) {
                EXPECT_EQ(dlg.GetDlgItem(IDC_UDW_ROW_FIRST + r)->IsWindowEnabled(), r < rows) << r;
            }
            drv.Click(&dlg, IDOK);
        });
        // The count and the clear go before the payload lines, and the comparison fixes that
        // order.
        Lines expected = {"OUTP1:ANC:DC " + std::to_string(row.count), "OUTP1:ANC:UDW:CLEA"};
        expected.insert(expected.end(), row.payloads.begin(), row.payloads.end());
        EXPECT_EQ(Apply(), Framed(expected));
        drv.CloseWindow(V()->GetParentFrame());
    }
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9AncTest, ACountBeyondEightBitsOpensTheDialogWithItsLowByte)
{
    StartInstrument();
    ASSERT_NE(OpenView(), nullptr);
    Doc()->m_ancDataCount = 0x1FF;
    WithWordDialog([this](CDlgYWQZ9AncUwd& dlg) {
        // 0x1FF is 511; its low eight bits are 0xFF, so the dialog starts with 255, and OK writes
        // that back to the document.
        EXPECT_EQ(Text(dlg.GetDlgItem(IDC_UDW_COUNT)), "255");
        EXPECT_EQ(g_ancPayloadWordCount, 255);
        drv.Click(&dlg, IDOK);
    });
    EXPECT_EQ(Doc()->m_ancDataCount, 255);
    // However many words a count names, a packet takes 255.
    g_ancUserDataWords[255] = 0x77;
    Doc()->m_ancWords[255] = 0x200;
    // Places 0 to 254 are copied. The buffer and the document were given different values at 255,
    // so a copy running one word too far would turn 0x200 into 0x77.
    Doc()->SetAncWords(0x1FF);
    EXPECT_EQ(Doc()->m_ancWords[255], 0x200);
}

TEST_F(YWQZ9AncTest, EachWindowEditsTheWordsOfItsOwnModule)
{
    // The modules differ in words and in parity, so a mix-up shows both in the values and in the
    // mask.
    StartInstrument({Set("OUTP1:ANC:DC", "2"), Set("OUTP1:ANC:UDW:PAYL", "aa,bb,"),
                     Set("OUTP1:ANC:DC", "2", kOtherSlot), Set("OUTP1:ANC:UDW:PAYL", "1c,1d,", kOtherSlot),
                     Set("OUTP1:ANC:PARI", "MAN", kOtherSlot)});
    ASSERT_NE(OpenView(kSlot), nullptr);
    ASSERT_NE(OpenView(kOtherSlot), nullptr);  // the last page opened set the program-wide buffer
    // The buffer now belongs to the other slot. Opening the dialog from this page must bring back
    // this module's words and its mask.
    WithWordDialog(
        [this](CDlgYWQZ9AncUwd& dlg) {
            EXPECT_EQ(dlg.m_payload.m_words[0], 0xaa);
            EXPECT_EQ(dlg.m_payload.m_words[1], 0xbb);
            EXPECT_EQ(g_ancWordMask, 0xFF);  // this module's automatic parity
            drv.Click(&dlg, IDOK);
        },
        kSlot);
    EXPECT_EQ(Doc(kSlot)->m_ancWords[0], 0xaa);
    // OK in one window's dialog must not write into the other module's document.
    EXPECT_EQ(Doc(kOtherSlot)->m_ancWords[0], 0x1c);
    WithWordDialog(
        [this](CDlgYWQZ9AncUwd& dlg) {
            EXPECT_EQ(dlg.m_payload.m_words[0], 0x1c);
            // Manual parity leaves all ten bits to the user, hence 0x3FF; automatic parity leaves
            // the eight data bits, 0xFF.
            EXPECT_EQ(g_ancWordMask, 0x3FF);
            drv.Click(&dlg, IDCANCEL);
        },
        kOtherSlot);
}

TEST_F(YWQZ9AncTest, WordsGoToAFileAndComeBack)
{
    const std::string exported = File("udw.csv");
    ASSERT_EQ(ExportCountingWords("MAN", exported), 0x3FF);
    // The most recent request to the file chooser, which is the export's: a save dialog with its
    // name, extension and filter preset.
    const FileChooserRequest& save = drv.FileChoosers().back();
    EXPECT_FALSE(save.bOpen);
    EXPECT_EQ(save.defaultExt, "csv");
    EXPECT_EQ(save.fileName, "udw");
    EXPECT_EQ(save.filter, "UDW Data Files (*.csv)|*.csv|*.txt||");
    EXPECT_EQ(Read(exported), ExportOf([](int i) { return 0x100 + i; }));

    // The same words from LF and CR LF files after the grid was reset.
    std::string crlf = Read(exported);
    // Inserting the CR moves the LF to at + 1, so the search goes on at + 2; from at + 1 it would
    // find the same LF again without end.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
    Write(File("crlf.txt"), crlf);
    for (const std::string& path : {exported, File("crlf.txt")}) {
        SCOPED_TRACE(path);
        drv.AnswerFileChooser(path.c_str());
        WithWordDialog([this](CDlgYWQZ9AncUwd& dlg) {
            drv.Click(&dlg, IDC_UDW_RESET);
            // The reset proves that the words checked after the import come from the file and were
            // not still in the grid.
            EXPECT_EQ(dlg.m_payload.m_words[7], 0x200);
            drv.Click(&dlg, IDC_UDW_IMPORT);
            for (int i = 0; i < 255; ++i) ASSERT_EQ(dlg.m_payload.m_words[i], 0x100 + i) << i;
            drv.Click(&dlg, IDOK);
        });
        for (int i = 0; i < 255; ++i) ASSERT_EQ(Doc()->m_ancWords[i], 0x100 + i) << i;
    }

    // The second file type writes a ".txt" file whatever the name's extension.
    std::filesystem::remove(exported);
    // File types count from 1, so 2 is the .txt type.
    drv.AnswerFileChooser(exported.c_str(), 2);
    WithWordDialog([this](CDlgYWQZ9AncUwd& dlg) {
        drv.Click(&dlg, IDC_UDW_EXPORT);
        // Export writes the file at once, so cancelling the dialog does not take it back.
        drv.Click(&dlg, IDCANCEL);
    });
    EXPECT_FALSE(std::filesystem::exists(exported));
    EXPECT_EQ(Read(File("udw.txt")), ExportOf([](int i) { return 0x100 + i; }));
    EXPECT_TRUE(drv.Boxes().empty());
}

// With automatic parity the module makes the parity bits: an export writes the words' low bytes.
TEST_F(YWQZ9AncTest, ExportWithAutomaticParityWritesTheLowBytes)
{
    const std::string exported = File("udw.csv");
    ASSERT_EQ(ExportCountingWords("AUTO", exported), 0xFF);
    // 0x100 + i masked with 0xFF is i, so the file counts from 0 to fe.
    EXPECT_EQ(Read(exported), ExportOf([](int i) { return i; }));
    EXPECT_TRUE(drv.Boxes().empty());
}

// Import reads every text as a word file, however loosely it is written; a box comes only for
// what is no text at all, and the words then stay as they were.
TEST_F(YWQZ9AncTest, ImportReadsEveryTextAndRefusesOnlyWhatIsNoText)
{
    // The three words 1a, 2b and 3c mark the grid before an import: a refused file must leave
    // them, a file that is read must replace them.
    StartInstrument({Set("OUTP1:ANC:PARI", "MAN"), Set("OUTP1:ANC:DC", "255"), Set("OUTP1:ANC:UDW:PAYL", "1a,2b,3c,")});
    ASSERT_NE(OpenView(), nullptr);
    enum class Kind { File, Folder, Fifo };
    struct Row {
        const char* name;
        std::string content;
        std::vector<std::pair<int, int>> words;  // position, word; every other word is the preset 0x200
        const char* why = nullptr;               // the box's reason, for a refused file
        Kind kind = Kind::File;
    };
    // Sixteen lines "10,11" and a blank one; seventeen values on one line.
    std::string sixteenLines;
    std::vector<std::pair<int, int>> twoPerRow, seventeen;
    for (int line = 0; line < 16; ++line) {
        sixteenLines += "10,11\n";
        twoPerRow.insert(twoPerRow.end(), {{16 * line, 0x10}, {16 * line + 1, 0x11}});
    }
    // All on one line, so the seventeenth value, 0x11, runs on to place 16, the start of the next
    // row.
    for (int i = 0; i < 17; ++i) seventeen.push_back({i, i + 1});
    // A field that is empty or no number gives 0, and text after the digits is ignored. Large
    // values keep their low ten bits: 0x12345 becomes 0x345. An empty file is valid and leaves the
    // whole grid preset. The binary row passes its length of 7 so that the string does not end at
    // the zero byte, and the huge one is one byte over 1 << 20.
    const Row rows[] = {
        {"blank.csv", sixteenLines + "\n", twoPerRow},
        {"padded.csv", "0x0201,0x001F,00A0\n", {{0, 0x201}, {1, 0x1f}, {2, 0xa0}}},
        {"empty-field.csv", "45,,46\n", {{0, 0x45}, {1, 0}, {2, 0x46}}},
        {"remark.csv", "46 ;x,47 remark\r\n", {{0, 0x46}, {1, 0x47}}},
        {"words.csv", "1,zz,3\n", {{0, 1}, {1, 0}, {2, 3}}},
        {"wide.csv", "1,2,3,4,5,6,7,8,9,a,b,c,d,e,f,10,11\n", seventeen},
        {"big.csv", "12345\n", {{0, 0x345}}},
        {"nothing.csv", "", {}},
        {"binary.csv", std::string("1,2\0,3\n", 7), {}, "it is not a text file."},
        {"huge.csv", std::string((1 << 20) + 1, '1'), {}, "it is too long for a user data word file."},
        {"folder.csv", "", {}, "it is not a file.", Kind::Folder},
        {"fifo.csv", "", {}, "it is not a file.", Kind::Fifo},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = File(row.name);
        if (row.kind == Kind::Folder) {
            std::filesystem::create_directory(path);
        } else if (row.kind == Kind::Fifo) {
            // Opening a pipe for reading can wait without end for a writer, so the import has to
            // notice what the path is before it reads.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            Write(path, row.content);
        }
        drv.AnswerFileChooser(path.c_str());
        if (row.why) drv.ExpectBox(("Can not import \"" + path + "\":\n" + row.why).c_str(), IDOK, MB_ICONWARNING);
        WithWordDialog([&](CDlgYWQZ9AncUwd& dlg) {
            drv.Click(&dlg, IDC_UDW_IMPORT);
            if (row.why) {
                EXPECT_EQ(dlg.m_payload.m_words[0], 0x1a);
                EXPECT_EQ(dlg.m_payload.m_words[2], 0x3c);
            } else {
                // The grid is compared in full, so a value that lands outside its listed place
                // fails as well. Places not listed must hold the preset, not the words from before
                // the import.
                std::vector<int> expected(255, 0x200);
                for (const auto& [at, word] : row.words) expected[static_cast<size_t>(at)] = word;
                EXPECT_EQ(std::vector<int>(dlg.m_payload.m_words, dlg.m_payload.m_words + 255), expected);
            }
            // Cancel keeps the document's words, so every row opens the dialog on the same 1a, 2b,
            // 3c.
            drv.Click(&dlg, IDCANCEL);
        });
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    }
    // A file the export cannot create leaves nothing behind.
    const std::string blocked = File("no-such-folder/udw.csv");
    drv.AnswerFileChooser(blocked.c_str());
    drv.ExpectBox(("Can not write \"" + blocked + "\".").c_str(), IDOK, MB_ICONWARNING);
    WithWordDialog([this](CDlgYWQZ9AncUwd& dlg) {
        drv.Click(&dlg, IDC_UDW_EXPORT);
        drv.Click(&dlg, IDCANCEL);
    });
    EXPECT_FALSE(std::filesystem::exists(blocked));
    // A cancelled choice shows the preset words.
    drv.AnswerFileChooser(nullptr);
    // Cancelling the file chooser does not keep the words as a refused file does, but the document
    // is untouched after the dialog is cancelled.
    WithWordDialog([this](CDlgYWQZ9AncUwd& dlg) {
        drv.Click(&dlg, IDC_UDW_IMPORT);
        EXPECT_EQ(dlg.m_payload.m_words[0], 0x200);
        drv.Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(Doc()->m_ancWords[0], 0x1a);
}

// Calls the parser directly, without window or instrument, to pin where each value lands and where
// reading stops.
TEST(AncWordFileTest, LinesFillTheirRowsUpToTheDataCount)
{
    struct Row {
        const char* what;
        const char* text;
        int count;
        std::vector<std::pair<int, int>> expected;  // position, word
    };
    // Fifteen empty lines skip to the last row, which starts at 240. Its values 0 to e take 240 to
    // 254, and the 77 would fall on 255. The string has to outlive the table, which keeps only a
    // pointer to its text.
    const std::string lastLine = std::string(15, '\n') + "0,1,2,3,4,5,6,7,8,9,a,b,c,d,e,77\n";
    // A count of 5 fills places 0 to 4 and drops the rest of the text. The value that ends a line
    // can still go one place past the count: with 15, the f is stored at 15.
    const Row rows[] = {
        {"two values fill the start of their row", "1,2\n3\n", 255, {{0, 1}, {1, 2}, {2, 0x200}, {16, 3}, {17, 0x200}}},
        {"the count stops the reading", "1,2,3,4,5,6,7\n8\n", 5, {{4, 5}, {5, 0x200}, {16, 0x200}}},
        {"the value after the last comma is taken regardless", "0,1,2,3,4,5,6,7,8,9,a,b,c,d,e,f\n", 15,
         {{14, 0xe}, {15, 0xf}}},
        {"blanks, 0x and upper case", " 0x1A , 3FF\r\n", 255, {{0, 0x1a}, {1, 0x3ff}}},
        {"the 256th value has no word", lastLine.c_str(), 255,
         {{254, 0xe}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int words[256];
        for (int& w : words) w = 0x200;
        // Neither the preset nor any value in the texts is -1, so it still standing after the call
        // proves that place 255 was not written.
        words[255] = -1;
        CString problem;
        ASSERT_TRUE(ParseAncWordFile(row.text, row.count, 0x3FF, words, problem)) << problem.str();
        for (const auto& [at, word] : row.expected) EXPECT_EQ(words[at], word) << at;
        EXPECT_EQ(words[255], -1);
    }
}
