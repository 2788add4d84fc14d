// The module editor kit without an instrument: a page message reaches the document's setter
// through one map line, the store helpers keep the setter rules (value, dirty flag, modified
// document, the views' hint), and the catalogue's rows agree with themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "editor/shell/EditorCatalog.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleForms.h"
#include "editor/shell/ModuleSettings.h"
#include "editor_fixture.h"
#include "editor/shell/ModuleEditor.h"

namespace {

constexpr UINT WM_T_PAIR = WM_USER + 1;
constexpr UINT WM_T_VALUE_FIRST = WM_USER + 2;
constexpr UINT WM_T_RATE = WM_USER + 3;
constexpr UINT WM_T_NAME = WM_USER + 4;
constexpr UINT WM_T_SINGLE = WM_USER + 5;

class TestDoc : public CDocument {
public:
    void SetPair(int channel, int value) { trace += "pair " + std::to_string(channel) + "," + std::to_string(value) + ";"; }
    void SetRate(int output, double hz) { trace += "rate " + std::to_string(output) + "," + std::to_string(hz) + ";"; }
    void SetName(int index, CString name) { trace += "name " + std::to_string(index) + "," + name.str() + ";"; }
    BOOL SetSingle(int value)
    {
        trace += "single " + std::to_string(value) + ";";
        return TRUE;
    }
    std::string trace;
};

class OtherDoc : public CDocument {};

// Records every update the document sends: "hint[index=value]".
class TestView : public CView {
public:
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override
    {
        updates += std::to_string(lHint);
        if (const auto* range = dynamic_cast<const CRangeErrorHint*>(pHint))
            updates += "[" + std::to_string(range->index) + "=" + std::to_string(range->value) + "]";
        updates += " ";
    }
    std::string updates;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestView, CView)
    ON_PAGE_EDIT(WM_T_PAIR, &TestDoc::SetPair)
    ON_PAGE_EDIT(WM_T_VALUE_FIRST, &TestDoc::SetPair, kFromLParam, kFromWParam)
    ON_PAGE_EDIT(WM_T_RATE, &TestDoc::SetRate)
    ON_PAGE_EDIT(WM_T_NAME, &TestDoc::SetName)
    ON_PAGE_EDIT(WM_T_SINGLE, &TestDoc::SetSingle, kFromLParam)
END_MESSAGE_MAP()

TEST(ModuleKit, PageEditReachesTheSetterWithItsArgumentsConverted)
{
    TestDoc doc;
    TestView view;
    view.m_pDocument = &doc;
    const double rate = 59.94;
    const CString name("Logo 1");
    // Negative values travel as words and come back as ints.
    EXPECT_EQ(view.WindowProc(WM_T_PAIR, 3, static_cast<LPARAM>(-20)), 0);
    view.WindowProc(WM_T_VALUE_FIRST, static_cast<WPARAM>(static_cast<LPARAM>(-35)), 7);
    view.WindowProc(WM_T_RATE, 1, reinterpret_cast<LPARAM>(&rate));
    view.WindowProc(WM_T_NAME, 2, reinterpret_cast<LPARAM>(name.GetString()));
    view.WindowProc(WM_T_SINGLE, 99, 4);
    EXPECT_EQ(doc.trace, "pair 3,-20;pair 7,-35;rate 1,59.940000;name 2,Logo 1;single 4;");

    // A view whose document is of another class calls nothing.
    OtherDoc other;
    view.m_pDocument = &other;
    view.WindowProc(WM_T_PAIR, 1, 1);
    EXPECT_EQ(doc.trace, "pair 3,-20;pair 7,-35;rate 1,59.940000;name 2,Logo 1;single 4;");
    view.m_pDocument = nullptr;
}

struct StoreDoc : public CDocument {
    int level[4] = {1, 2, 3, 4};
    BOOL levelDirty[4] = {};
    int delay = 10;
    BOOL delayDirty = FALSE;
};

// The view joins the document as the framework's document/view wiring does.
class Wired {
public:
    Wired()
    {
        doc.m_bAutoDelete = FALSE;  // a document on the stack
        doc.AddView(&view);
    }
    ~Wired() { doc.RemoveView(&view); }
    StoreDoc doc;
    TestView view;
};

TEST(ModuleKit, StoreHelpersKeepTheSetterRules)
{
    struct Case {
        const char* what;
        void (*edit)(StoreDoc&);
        int level2, delay;
        bool level2Dirty, delayDirty, modified;
        const char* updates;
    };
    const Case cases[] = {
        {"plain, indexed", [](StoreDoc& d) { StoreSetting(d, d.level, d.levelDirty, 2, 9, 5); }, 9, 10, true, false,
         true, "5 "},
        {"index outside the array", [](StoreDoc& d) { StoreSetting(d, d.level, d.levelDirty, 4, 9); }, 3, 10, false,
         false, false, ""},
        {"checked, inside", [](StoreDoc& d) { StoreCheckedSetting(d, d.delay, d.delayDirty, 20, -50, 50, 6); }, 3, 20,
         false, true, true, "0 "},
        {"checked, outside", [](StoreDoc& d) { StoreCheckedSetting(d, d.delay, d.delayDirty, 51, -50, 50, 6); }, 3, 10,
         false, false, true, "6[-1=10] "},
        {"checked, indexed outside",
         [](StoreDoc& d) { StoreCheckedSetting(d, d.level, d.levelDirty, 2, -61, -60, 0, 2); }, 3, 10, false, false,
         true, "2[2=3] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wired w;
        c.edit(w.doc);
        EXPECT_EQ(w.doc.level[2], c.level2);
        EXPECT_EQ(w.doc.delay, c.delay);
        EXPECT_EQ(w.doc.levelDirty[2] != FALSE, c.level2Dirty);
        EXPECT_EQ(w.doc.delayDirty != FALSE, c.delayDirty);
        EXPECT_EQ(w.doc.IsModified() != FALSE, c.modified);
        EXPECT_EQ(w.view.updates, c.updates);
    }
}

}  // namespace

// The reply conversions take the common short decimals by a shortcut: every value must still be
// the one the full conversion gives, to the last bit, and odd forms must go the full way.
TEST(ModuleKit, ReplyNumbersAreTheFullConversionsValues)
{
    const char* const replies[] = {// the shortcut's forms
                                   "0", "-0", "+7", "-20", "59.94", "-63.5556", "0.1", "123456789012345", "12.5;:NEXT",
                                   "5.", "12.5.3", "0.000000000000001", "-0.0;7",
                                   // too many digits, blanks, exponents, hexadecimal, words, nothing
                                   "0.30000000000000004", "1234567890123456", "99999999999999999999",
                                   "9007199254740993", ".5", "-.5", " 12", "1e3", "1E-2", "1.7976931348623157e308",
                                   "4.9e-324", "0x10", "3x", "inf", "nan", "-", ""};
    for (const char* reply : replies) {
        const double full = AfxAtof(reply);
        const double fast = ReplyDouble(reply);
        EXPECT_EQ(std::memcmp(&full, &fast, sizeof full), 0) << '"' << reply << "\" " << full << " vs " << fast;
    }
}

// A row that disagrees with itself opens nothing or the wrong window; every editor's row is
// checked here as it is added.
TEST(EditorCatalog, EveryRowAgreesWithItsTemplateAndClasses)
{
    std::set<UINT> templateIds;
    std::set<int> slotTypes;
    for (const EditorEntry& row : EditorCatalog()) {
        SCOPED_TRACE(row.documentName);
        const std::string text = row.templateText;
        const size_t first = text.find('\n');
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(text.substr(first + 1, text.find('\n', first + 1) - first - 1), row.documentName);
        EXPECT_TRUE(templateIds.insert(row.templateId).second) << "template id used twice";
        EXPECT_TRUE(row.documentClass()->IsDerivedFrom(RUNTIME_CLASS(CDocument)));
        EXPECT_NE(row.documentClass()->m_pfnCreateObject, nullptr);
        EXPECT_TRUE(row.viewClass()->IsDerivedFrom(RUNTIME_CLASS(CView)));
        EXPECT_NE(row.viewClass()->m_pfnCreateObject, nullptr);
        EXPECT_EQ(row.relay == RelayRule::PeerClocks, row.ownClockMessage != 0);
        if (row.openDocument) {
            EXPECT_EQ(std::string(row.titleFormat), row.documentName);
        } else {
            // A slot editor: titled with its slot, named in the "Open Module" prompt, one per type.
            EXPECT_EQ(std::string(row.titleFormat), std::string(row.documentName) + "[%d]");
            EXPECT_NE(row.promptId, 0u);
            EXPECT_TRUE(slotTypes.insert(row.moduleType).second) << "two editors for one module type";
            EXPECT_EQ(FindSlotEditor(row.moduleType), &row);
        }
    }
    EXPECT_EQ(FindSlotEditor(MODULE_NONE), nullptr);
    EXPECT_EQ(FindSlotEditor(MODULE_NAV9), nullptr);
}

// The form kit puts the tab control first, the module's own controls next, and OK, Cancel and
// Apply in a row at the bottom right; a page lies inside the tab control.
TEST(ModuleForms, ButtonsSitAtTheBottomRightAndPagesInsideTheTab)
{
    const DialogTemplate form = ModuleForm(
        500, 271, 235, {5, 7, 176, 206}, {DlgItem(WC_STATIC, IDC_STATIC, "Own", 190, 10, 74, 8, SS_LEFT)});
    std::string order;
    for (const auto& item : form.items) order += std::to_string(item.id) + " ";
    EXPECT_EQ(order, "1008 " + std::to_string(IDC_STATIC) + " 1121 1122 3 ");
    struct Expected {
        int id, x;
        DWORD style;
    };
    const Expected buttons[] = {{1121, 101, BS_DEFPUSHBUTTON}, {1122, 157, 0}, {3, 213, WS_DISABLED}};
    for (const Expected& b : buttons) {
        SCOPED_TRACE(b.id);
        const auto& item = *std::find_if(form.items.begin(), form.items.end(), [&](const auto& i) { return i.id == b.id; });
        EXPECT_EQ(item.x, b.x);
        EXPECT_EQ(item.y, 216);
        EXPECT_EQ(item.cx, 50);
        EXPECT_EQ(item.cy, 14);
        EXPECT_EQ(item.style & (BS_DEFPUSHBUTTON | WS_DISABLED), b.style);
    }
    EXPECT_EQ(ModuleForm(501, 200, 100, {5, 5, 100, 70}, {}, ApplyAtOpen::Enabled).items.back().style & WS_DISABLED,
              0u);

    const DialogTemplate page = ModulePage(502, form);
    EXPECT_EQ((std::vector<int>{page.x, page.y, page.cx, page.cy}), (std::vector<int>{10, 25, 166, 180}));
    EXPECT_EQ(page.style & WS_VISIBLE, 0u);

    const GridCell fifth = ChannelGrid(4, 4, 8, 6, 80, 43);
    const GridCell fourth = ChannelGrid(3, 4, 8, 6, 80, 43);
    EXPECT_EQ((std::vector<int>{fourth.x, fourth.y, fifth.x, fifth.y}), (std::vector<int>{8, 135, 88, 6}));
}

// The per-setting helpers that talk to the instrument, through the editor's link.
class SettingLinkTest : public EditorTest {
public:
    SettingLinkTest() { subnet = "127.0.10."; }
};

TEST_F(SettingLinkTest, ReplyFieldsAreReadInOrderAndTheFirstFailureSticks)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    struct Case {
        const char* reply;
        bool ok;
        int level;
        double rate;
        int mode;
    };
    const Case cases[] = {
        {"-3.9;59.94;ON", true, -3, 59.94, 1},
        {"12;50", false, 12, 50.0, -1},           // a field missing
        {"12;50;MAYBE", false, 12, 50.0, -1},     // a keyword outside the table
        {"", false, 0, -1.0, -1},                 // no reply: nothing after the head
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const int rule = inst->ScriptReply(rk950sim::Match::Line("LEV?;:RATE?;:MODE?"), c.reply);
        int level = 99, mode = -1;
        double rate = -1.0;
        CReplyFields fields(*Frame(), "LEV?;:RATE?;:MODE?");
        fields.Truncated(level).Real(rate).Keyword(mode, {"OFF", "ON"});
        EXPECT_EQ(fields.Ok() != FALSE, c.ok);
        EXPECT_EQ(level, c.level);
        EXPECT_DOUBLE_EQ(rate, c.rate);
        EXPECT_EQ(mode, c.mode);
        inst->RemoveRule(rule);
    }
}

TEST_F(SettingLinkTest, ADirtySettingIsSentOnceInTheCLocale)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    inst->ClearLog();
    BOOL dirty = FALSE;
    EXPECT_TRUE(SendSetting(*Frame(), dirty, "OUTP%d:RATE %.3f", 2, 59.94));
    dirty = TRUE;
    EXPECT_TRUE(SendSetting(*Frame(), dirty, "OUTP%d:RATE %.3f", 2, 59.94));
    EXPECT_FALSE(dirty);
    EXPECT_TRUE(SendSetting(*Frame(), dirty, "OUTP%d:RATE %.3f", 2, 50.0));
    EXPECT_EQ(SettledLog(), (std::vector<std::string>{"OUTP2:RATE 59.940"}));
}

TEST_F(SettingLinkTest, ASettingWhoseLineFailedStaysRaisedAndGoesOutWithTheNextSend)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    CMainFrame* frame = Frame();
    frame->Disconnect();
    inst->ClearLog();
    BOOL dirty = TRUE;
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    EXPECT_FALSE(SendSetting(*frame, dirty, "OUTP%d:LEV %d", 1, -30));
    EXPECT_TRUE(dirty);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);

    ASSERT_TRUE(frame->Connect());
    EXPECT_TRUE(SendSetting(*frame, dirty, "OUTP%d:LEV %d", 1, -30));
    EXPECT_FALSE(dirty);
    EXPECT_EQ(SettledLog(), (std::vector<std::string>{"OUTP1:LEV -30"}));
}
