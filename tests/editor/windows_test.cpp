// Module windows: opening from the menu, the table of open documents, relays to open views.
#include <algorithm>

#include "editor/digital/JQB9Doc.h"
#include "editor/digital/YJQB9Doc.h"
#include "editor/hd/YKUZ9Doc.h"
#include "editor/timing/NAV9VideoDoc.h"
#include "editor_fixture.h"

using rk950sim::Match;

namespace {

// Opens, closes and reopens module windows through menu commands and checks the main window's
// document pointers, the menu state and the lines the instrument received. StartWith starts the
// editor on a chosen set of modules and clears the start-up lines from the log, so a test sees
// only its own traffic. An open window has its document in the frame's slot table or in one of its
// NAV9 pointers, and its menu item is disabled; closing it nulls the pointer and enables the item
// again. Closing and posted messages take effect when the message loop runs, so drv.Pump() comes
// before the checks that depend on them.
int CountLine(const std::vector<std::string>& log, const std::string& line)
{
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// Goes from a document to its window by way of its first view, which suffices where a document has
// one window. The result is null for a document without views; doc itself must not be null.
CFrameWnd* FrameOf(CDocument* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    return view ? view->GetParentFrame() : nullptr;
}

}  // namespace

class ModuleWindowTest : public EditorTest {
protected:
    // Takes the place of the fixture's default module list; slots that are not listed are empty.
    // The list is taken by value so that it can be moved into the configuration.
    void StartWith(std::vector<rk950sim::ModuleInfo> modules)
    {
        rk950sim::Config cfg = BaseConfig();
        cfg.modules = std::move(modules);
        StartInstrument(cfg);
        ASSERT_TRUE(StartEditor());
        inst->ClearLog();
    }
};

TEST_F(ModuleWindowTest, EachSlotOpensOnceAndIsEnabledAgainWhenClosed)
{
    // The index in a row is the slot number less one, and nullptr is an empty slot. The second
    // layout has gaps, so a module's slot cannot be taken from its place in the catalogue: JQB9 is
    // the second module listed but sits in slot 3.
    const std::vector<std::vector<const char*>> layouts = {
        {"JQB9", "YJQB9", "YKUZ9", "YWQZ9"},
        {"KU9", nullptr, "JQB9", nullptr},
    };
    for (const auto& names : layouts) {
        std::vector<rk950sim::ModuleInfo> modules;
        for (int p = 0; p < 4; ++p)
            if (names[p]) modules.push_back({names[p], p + 1, "", ""});
        StartWith(modules);
        CMainFrame* frame = Frame();
        for (int p = 0; p < 4; ++p) {
            const UINT id = ID_OPEN_SLOT1 + p;
            if (!names[p]) {
                EXPECT_FALSE(drv.IsCommandEnabled(id));
                continue;
            }
            SCOPED_TRACE(names[p]);
            // For YJQB9 at p = 1 this is INST:SEL "YJQB9:2".
            const std::string select = std::string("INST:SEL \"") + names[p] + ":" + std::to_string(p + 1) + "\"";
            ASSERT_TRUE(drv.IsCommandEnabled(id));
            // Lines still due from the window before are let in first; cleared too early, they
            // would be counted for this one.
            SettledLog();
            inst->ClearLog();
            drv.Command(id);
            CDocument* doc = frame->m_pSlotDoc[p];
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->GetTitle().str(), std::string(names[p]) + "[" + std::to_string(p + 1) + "]");
            // The YWQZ9 read selects its module again for the status and for each of its four
            // sub-reads.
            EXPECT_EQ(CountLine(SettledLog(), select), std::string(names[p]) == "YWQZ9" ? 6 : 1);
            // The disabled item is what keeps a slot from being opened twice.
            EXPECT_FALSE(drv.IsCommandEnabled(id));
            // Every module window keeps its form's size.
            const DWORD sizing = FrameOf(doc)->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX);
            EXPECT_EQ(sizing, 0u);

            drv.CloseWindow(FrameOf(doc));
            drv.Pump();
            // The entry has to be null once the window is gone, or the frame would keep a pointer
            // to a destroyed document.
            EXPECT_EQ(frame->m_pSlotDoc[p], nullptr);
            EXPECT_TRUE(drv.IsCommandEnabled(id));
        }
        EXPECT_TRUE(drv.Boxes().empty());
        EndEditor();
        inst.reset();
    }
}

TEST_F(ModuleWindowTest, FailedReadOpensNoWindow)
{
    StartWith({{"JQB9", 1, "", ""}});
    CMainFrame* frame = Frame();
    // The link is cut after a good start-up, so it is the document's first read that fails and not
    // the connecting.
    frame->Disconnect();
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    drv.Command(ID_OPEN_SLOT1);
    // A failed read must leave neither an entry nor a window behind, and the item stays enabled so
    // that the user can try again.
    EXPECT_EQ(frame->m_pSlotDoc[0], nullptr);
    EXPECT_TRUE(frame->GetMDIChildren().empty());
    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_SLOT1));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

TEST_F(ModuleWindowTest, NavNineItemsOpenTheirOwnWindows)
{
    StartWith({{"YJQB9", 1, "", ""}, {"NAV9", 4, "1.3", "1.5"}});
    CMainFrame* frame = Frame();
    struct Window {
        UINT id;
        // A pointer to member, because the document does not exist until the command has run; the
        // frame's field is read only after that.
        CDocument* CMainFrame::*doc;
        const char* title;
    };
    const Window windows[] = {
        {ID_OPEN_NAV9_STATUS, &CMainFrame::m_pNAV9Doc, "NAV9"},
        {ID_OPEN_NAV9_SETUP, &CMainFrame::m_pNAV9SetupDoc, "NAV9 Setup"},
        {ID_OPEN_NAV9_VIDEO, &CMainFrame::m_pNAV9VideoDoc, "NAV9 Video Output"},
        {ID_OPEN_NAV9_GPI, &CMainFrame::m_pNAV9GpiDoc, "NAV9 GPI"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.title);
        drv.Command(w.id);
        CDocument* doc = frame->*w.doc;
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetTitle().str(), w.title);
        EXPECT_FALSE(drv.IsCommandEnabled(w.id));
        EXPECT_EQ(FrameOf(doc)->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    }
    // Each of the four windows selects the module once for its own read.
    EXPECT_EQ(CountLine(SettledLog(), "INST:SEL \"NAV9:4\""), 4);
    EXPECT_EQ(frame->GetMDIChildren().size(), 4u);

    // Closing the status window re-enables its item only.
    drv.CloseWindow(FrameOf(frame->m_pNAV9Doc));
    drv.Pump();
    EXPECT_EQ(frame->m_pNAV9Doc, nullptr);
    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_NAV9_STATUS));
    EXPECT_FALSE(drv.IsCommandEnabled(ID_OPEN_NAV9_SETUP));
    EXPECT_FALSE(drv.IsCommandEnabled(ID_OPEN_NAV9_VIDEO));
    EXPECT_FALSE(drv.IsCommandEnabled(ID_OPEN_NAV9_GPI));
}

TEST_F(ModuleWindowTest, RelayReachesTheOpenViewsOnlyAfterTheBlockingCallReturns)
{
    StartWith({{"YJQB9", 1, "", ""}, {"NAV9", 4, "1.3", "1.5"}});
    CMainFrame* frame = Frame();
    drv.Command(ID_OPEN_SLOT1);
    drv.Command(ID_OPEN_NAV9_VIDEO);
    // The cast also checks that the slot holds a document of the expected class; any other gives
    // null.
    auto* yjqb9 = dynamic_cast<CYJQB9Doc*>(frame->m_pSlotDoc[0]);
    auto* video = dynamic_cast<CNAV9VideoDoc*>(frame->m_pNAV9VideoDoc);
    ASSERT_NE(yjqb9, nullptr);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(yjqb9->m_peerClockNAV9, HDCLOCK_SD);  // installed: taken as SD without a query
    EXPECT_EQ(yjqb9->m_peerClockSKN9, HDCLOCK_NO_SKN9);

    // Posted while the document still talks to the instrument: nothing arrives until the
    // link's call has returned and the loop runs.
    frame->PostMessage(WM_SKN9_CLOCK_CHANGED, HDCLOCK_74_18, 0);
    CString reply;
    // If the link ran the message loop while it waits for the reply, the relay would reach the
    // documents in the middle of their exchange. The unchanged value after the call shows that it
    // does not.
    ASSERT_TRUE(frame->Query("*OPC?", reply));
    EXPECT_EQ(yjqb9->m_peerClockSKN9, HDCLOCK_NO_SKN9);
    drv.Pump();
    EXPECT_EQ(yjqb9->m_peerClockSKN9, HDCLOCK_74_18);
    EXPECT_EQ(video->m_skn9ClockFamily, HDCLOCK_74_18);

    // Each window gets the others' changes, never its own.
    frame->PostMessage(WM_YJQB9_CLOCK_CHANGED, HDCLOCK_74_25, 0);
    frame->PostMessage(WM_NAV9_CLOCK_CHANGED, HDCLOCK_MIXED, 0);
    // WPARAM is unsigned, so the value is cast here, and the receivers have to get the same
    // HDCLOCK_FAILED back.
    frame->PostMessage(WM_ZU9_CLOCK_CHANGED, static_cast<WPARAM>(HDCLOCK_FAILED), 0);
    frame->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    drv.Pump();
    EXPECT_EQ(video->m_yjqb9ClockFamily, HDCLOCK_74_25);
    EXPECT_EQ(yjqb9->m_peerClockNAV9, HDCLOCK_MIXED);
    EXPECT_EQ(yjqb9->m_peerClockZU9, HDCLOCK_FAILED);
    EXPECT_EQ(video->m_zu9ClockFamily, HDCLOCK_FAILED);
    // A relayed change is not the user's edit. If it set the flag, closing the window would ask
    // about changes nobody made.
    EXPECT_FALSE(yjqb9->IsModified());
    EXPECT_FALSE(video->IsModified());
}

// Every clock message reaches an open KU9 window as a frame-reset change (it reads its sync
// settings again); the mainframe window takes the frame-reset change only, and a clock message
// sent to it straight does nothing; with neither window open a frame-reset change sends nothing.
TEST_F(ModuleWindowTest, FrameResetRelayReachesTheKu9AndMainframeWindows)
{
    StartWith({{"KU9", 1, "", ""}});
    CMainFrame* frame = Frame();
    drv.Command(ID_OPEN_RK950);
    drv.Command(ID_OPEN_SLOT1);
    CDocument* mainframe = frame->m_pRK950Doc;
    CDocument* ku9 = frame->m_pSlotDoc[0];
    ASSERT_NE(mainframe, nullptr);
    ASSERT_NE(ku9, nullptr);
    // The view is kept so that messages can later be sent to it directly, past the frame's relay.
    CView* mainframeView = FrameOf(mainframe)->GetActiveView();
    ASSERT_NE(mainframeView, nullptr);

    const std::vector<std::string> ku9Read = {"INST:SEL \"KU9:1\"", "OUTP:AUD:SYNC?",
                                              "SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?"};
    const std::vector<std::string> mainframeRead = {"INST:SEL \"CPU:0\"",    "SENS:ROSC:FRAME1:FREQ?",
                                                    "SENS:ROSC:FRAME1:CAT?", "SENS:ROSC:FRAME2:FREQ?",
                                                    "SENS:ROSC:FRAME2:CAT?", "SENS:ROSC:FRAME3:FREQ?",
                                                    "SENS:ROSC:FRAME3:CAT?", "*OPT?",
                                                    "MMEM:CAT? \"/F0:/\"",   "DISP:CONT?"};
    // The mainframe window's 10 lines come first, then the KU9 window's 3. The log is compared in
    // order, so the two reads may not mix.
    std::vector<std::string> both = mainframeRead;
    both.insert(both.end(), ku9Read.begin(), ku9Read.end());
    struct Row {
        const char* what;
        UINT message;
        WPARAM family;
        const std::vector<std::string>& lines;
    };
    const Row rows[] = {
        {"frame reset", WM_FRAME_RESET_CHANGED, 0, both},
        {"SKN9", WM_SKN9_CLOCK_CHANGED, HDCLOCK_74_18, ku9Read},
        {"ZU9", WM_ZU9_CLOCK_CHANGED, HDCLOCK_MIXED, ku9Read},
        {"YJQB9", WM_YJQB9_CLOCK_CHANGED, HDCLOCK_74_25, ku9Read},
        {"YKUZ9", WM_YKUZ9_CLOCK_CHANGED, static_cast<WPARAM>(HDCLOCK_FAILED), ku9Read},
        {"NAV9", WM_NAV9_CLOCK_CHANGED, HDCLOCK_SD, ku9Read},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SettledLog();
        inst->ClearLog();
        frame->PostMessage(row.message, row.family, 0);
        drv.Pump();
        EXPECT_EQ(SettledLog(), row.lines);
        // The frame reset is left out because the mainframe view does act on it. For the clock
        // messages, SendMessage calls the view straight away, so an empty log means the view
        // itself ignored them.
        if (row.message != WM_FRAME_RESET_CHANGED) {
            inst->ClearLog();
            mainframeView->SendMessage(row.message, row.family, 0);
            EXPECT_TRUE(SettledLog().empty());
        }
    }
    // Reading settings again must leave the documents unmodified, or the two closings below would
    // bring up questions.
    EXPECT_FALSE(ku9->IsModified());
    EXPECT_FALSE(mainframe->IsModified());

    drv.CloseWindow(FrameOf(ku9));
    drv.CloseWindow(FrameOf(mainframe));
    drv.Pump();
    ASSERT_TRUE(frame->GetMDIChildren().empty());
    inst->ClearLog();
    frame->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    drv.Pump();
    EXPECT_TRUE(SettledLog().empty());
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(ModuleWindowTest, ClearSlotDocumentIgnoresIndicesOutsideTheSlots)
{
    StartWith({{"JQB9", 1, "", ""}});
    CMainFrame* frame = Frame();
    drv.Command(ID_OPEN_SLOT1);
    CDocument* doc = frame->m_pSlotDoc[0];
    ASSERT_NE(doc, nullptr);
    // The valid indices are 0 to 3, so -1 and 4 are the nearest ones outside.
    for (int index : {-1, 4, 1000, -1000}) frame->ClearSlotDocument(index);
    EXPECT_EQ(frame->m_pSlotDoc[0], doc);
    // A valid index does clear its entry, which shows that the calls above were ignored for their
    // range.
    frame->ClearSlotDocument(0);
    EXPECT_EQ(frame->m_pSlotDoc[0], nullptr);
}

TEST_F(ModuleWindowTest, ReopenAfterRecallClosesWithoutQuestionsAndOpensAgainInOrder)
{
    StartWith({{"JQB9", 1, "", ""}, {"NAV9", 4, "1.3", "1.5"}});
    CMainFrame* frame = Frame();
    // The GPI window is opened before the slot's window, yet the slot's is expected back first:
    // the order of reopening does not follow the order of opening.
    drv.Command(ID_OPEN_NAV9_GPI);
    drv.Command(ID_OPEN_SLOT1);
    // With these flags an ordinary close would ask about the changes. After a recall they no
    // longer apply, so both windows have to go without a box.
    frame->m_pSlotDoc[0]->SetModifiedFlag(TRUE);
    frame->m_pNAV9GpiDoc->SetModifiedFlag(TRUE);
    SettledLog();
    inst->ClearLog();
    frame->ReopenOpenDocuments();
    EXPECT_TRUE(drv.Boxes().empty());
    // The pointers are read from the frame again, because the documents from before the call have
    // been closed.
    ASSERT_NE(frame->m_pSlotDoc[0], nullptr);
    ASSERT_NE(frame->m_pNAV9GpiDoc, nullptr);
    // The JQB9 window reads its module in full, then the NAV9 GPI window reads its own.
    const std::vector<std::string> log = SettledLog();
    // One line for the JQB9 selection and four for the GPI read are the least there can be; this
    // also keeps log.end() - 4 within the log.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log.front(), "INST:SEL \"JQB9:1\"");
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (std::vector<std::string>{"INST:SEL \"NAV9:4\"", "SOUR:GPI:INP?", "SOUR:GPI:OUTP1?", "SOUR:GPI:OUTP2?"}));
    EXPECT_EQ(frame->GetMDIChildren().size(), 2u);
}

TEST_F(ModuleWindowTest, CancelInOneQuestionKeepsTheProgramAndEveryWindow)
{
    StartWith({{"JQB9", 1, "", ""}, {"YKUZ9", 2, "", ""}});
    CMainFrame* frame = Frame();
    drv.Command(ID_OPEN_SLOT1);
    drv.Command(ID_OPEN_SLOT1 + 1);
    // Only the second window is modified, so it alone asks.
    frame->m_pSlotDoc[1]->SetModifiedFlag(TRUE);
    drv.ExpectBox("Apply changes to YKUZ9?", IDCANCEL, MB_ICONWARNING, MB_YESNOCANCEL);
    drv.Command(ID_APP_EXIT);
    drv.Pump();
    EXPECT_FALSE(drv.MainWindowGone(theApp));
    // The unmodified JQB9 window has to survive as well, so no window may close before every
    // question has been answered.
    EXPECT_EQ(frame->GetMDIChildren().size(), 2u);

    // The cancelled exit left the flag set, so the same question comes again. No drops the changes
    // and lets the exit go on.
    drv.ExpectBox("Apply changes to YKUZ9?", IDNO, MB_ICONWARNING, MB_YESNOCANCEL);
    drv.Command(ID_APP_EXIT);
    drv.Pump();
    EXPECT_TRUE(drv.MainWindowGone(theApp));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

TEST_F(ModuleWindowTest, ClosingAModifiedWindowAsksItsOwnQuestion)
{
    StartWith({{"JQB9", 1, "", ""}, {"YJQB9", 2, "", ""}, {"YWQZ9", 3, "", ""}, {"NAV9", 4, "1.3", "1.5"}});
    CMainFrame* frame = Frame();
    struct Case {
        UINT command;
        // Chooses where the document is looked up. With null, slot counts from 1, so slot 3 is
        // m_pSlotDoc[2].
        CDocument* CMainFrame::*nav9;  // null: the slot's entry
        int slot;
        const char* question;  // null: asks nothing
    };
    const Case cases[] = {
        {ID_OPEN_SLOT1, nullptr, 1, "Apply changes to JQB9?"},
        {ID_OPEN_SLOT1 + 1, nullptr, 2, "Apply changes to YJQB9?"},
        {ID_OPEN_SLOT1 + 2, nullptr, 3, "Apply changes to YWQZ9?"},
        {ID_OPEN_NAV9_STATUS, &CMainFrame::m_pNAV9Doc, 0, nullptr},
        {ID_OPEN_NAV9_SETUP, &CMainFrame::m_pNAV9SetupDoc, 0, "Apply changes to NAV9?"},
        {ID_OPEN_NAV9_VIDEO, &CMainFrame::m_pNAV9VideoDoc, 0, "Apply changes to NAV9 Video Output?"},
        {ID_OPEN_NAV9_GPI, &CMainFrame::m_pNAV9GpiDoc, 0, "Apply changes to NAV9 GPI?"},
    };
    for (const Case& c : cases) {
        drv.Command(c.command);
        CDocument* doc = c.nav9 ? frame->*c.nav9 : frame->m_pSlotDoc[c.slot - 1];
        ASSERT_NE(doc, nullptr) << c.command;
        // The status window has no question, so its flag is left alone and no box is expected. The
        // question for the setup window says "NAV9", not its title "NAV9 Setup".
        if (c.question) {
            doc->SetModifiedFlag(TRUE);
            drv.ExpectBox(c.question, IDNO, MB_ICONWARNING, MB_YESNOCANCEL);
        }
        drv.CloseWindow(FrameOf(doc));
        drv.Pump();
        // The pointer is read from the frame again, since doc may no longer be used once its
        // window has closed.
        EXPECT_EQ(c.nav9 ? frame->*c.nav9 : frame->m_pSlotDoc[c.slot - 1], nullptr) << c.command;
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u) << c.command;
    }
    // Every window has closed.
    EXPECT_TRUE(frame->GetMDIChildren().empty());
}
