// The NAV9 Video Output window against its own simulated instrument: the NAV9 module in slot 3
// (new hardware unless a test says otherwise), opened from the slot's "Video Output" item.
#pragma once

#include "editor/timing/NAV9VideoDoc.h"
#include "editor/timing/NAV9VideoView.h"
#include "tests/editor/editor_fixture.h"

class NAV9VideoTest : public EditorTest {
protected:
    NAV9VideoTest() { subnet = "127.0.28."; }

    void SetUp() override
    {
        EditorTest::SetUp();
        // The HD-clock and VITC memories live for the program's run: each test starts afresh.
        g_nav9LastHdIs7425 = TRUE;
        for (BOOL& first : g_nav9HdFirstChoice) first = TRUE;
    }
    void TearDown() override
    {
        if (CNAV9VideoDoc* doc = Doc()) doc->SetModifiedFlag(FALSE);
        EditorTest::TearDown();
    }

    // Starts the instrument with these modules and values, and the editor.
    void Start(std::vector<rk950sim::StateValue> state = {},
               std::vector<rk950sim::ModuleInfo> modules = {{"NAV9", 3, "1.3", "1.5"}})
    {
        StartInstrument(Modules(std::move(modules), std::move(state)));
        ASSERT_TRUE(StartEditor());
    }
    // Opens the window; the log then holds the read.
    CNAV9VideoView* Open()
    {
        inst->ClearLog();
        drv.Command(ID_OPEN_NAV9_VIDEO);
        return View();
    }
    CNAV9VideoDoc* Doc() const
    {
        return Frame() ? dynamic_cast<CNAV9VideoDoc*>(Frame()->m_pNAV9VideoDoc) : nullptr;
    }
    CNAV9VideoView* View() const
    {
        CNAV9VideoDoc* doc = Doc();
        POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
        return pos ? dynamic_cast<CNAV9VideoView*>(doc->GetNextView(pos)) : nullptr;
    }
    CWnd* Ctl(int id) const { return View() ? View()->GetDlgItem(id) : nullptr; }
    CWnd* PageCtl(CDialog& page, int id) const { return page.GetDlgItem(id); }
    // Clicks "Apply" and returns the lines the instrument received for it (the send ends with
    // no query of its own, so the log is settled by one).
    std::vector<std::string> Apply()
    {
        SettledLog();
        inst->ClearLog();
        drv.Click(Ctl(kModuleApplyId));
        return SettledLog();
    }
    // The same for a send the test calls itself.
    std::vector<std::string> Sent(CNAV9VideoDoc& doc)
    {
        SettledLog();
        inst->ClearLog();
        doc.SendToInstrument();
        return SettledLog();
    }
    // What every send puts first.
    static std::vector<std::string> Selected(std::vector<std::string> lines)
    {
        lines.insert(lines.begin(), "INST:SEL \"NAV9:3\"");
        return lines;
    }
};
