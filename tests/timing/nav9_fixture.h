// The NAV9 windows on the shared window fixture: the module in slot 3 of an instrument on
// 127.0.27.x, each window opened from its own "Open Module" command.
#pragma once

#include <string>
#include <vector>

#include "editor/shell/MainFrm.h"
#include "editor/timing/NAV9Doc.h"
#include "editor/timing/NAV9LtcGpiView.h"
#include "editor/timing/NAV9SetupView.h"
#include "editor/timing/NAV9View.h"
#include "tests/editor/editor_fixture.h"

constexpr int kNAV9Slot = 3;

template <class TDoc, class TView>
class NAV9Window : public ModuleWindowFixture<TDoc, TView> {
protected:
    NAV9Window(UINT command, CDocument* CMainFrame::*entry)
        : ModuleWindowFixture<TDoc, TView>("NAV9", kNAV9Slot, command, entry)
    {
        this->subnet = "127.0.27.";
    }

    // The NAV9 module (hardware version `hw`, the table's when empty) with these settings.
    void Start(std::vector<rk950sim::StateValue> state = {}, std::string hw = "")
    {
        for (auto& value : state) value.slot = kNAV9Slot;
        this->StartInstrument(EditorTest::Modules({{"NAV9", kNAV9Slot, hw, ""}}, state));
    }

    // The lines one user action sent (the NAV9 windows ask no completion check after a send).
    template <class Action>
    std::vector<std::string> LinesOf(Action action)
    {
        this->inst->ClearLog();
        action();
        return this->SettledLog();
    }
    std::vector<std::string> ApplyLines()
    {
        return LinesOf([this] { this->drv.Click(this->Ctl(kModuleApplyId)); });
    }
    // The selection and then `settings`.
    static std::vector<std::string> Selected(std::vector<std::string> settings)
    {
        settings.insert(settings.begin(), "INST:SEL \"NAV9:3\"");
        return settings;
    }
    BOOL ApplyEnabled() { return this->Ctl(kModuleApplyId) && this->Ctl(kModuleApplyId)->IsWindowEnabled(); }
};

class NAV9StatusTest : public NAV9Window<CNAV9Doc, CNAV9View> {
protected:
    NAV9StatusTest() : NAV9Window(ID_OPEN_NAV9_STATUS, &CMainFrame::m_pNAV9Doc) {}
};

class NAV9SetupTest : public NAV9Window<CNAV9SetupDoc, CNAV9SetupView> {
protected:
    NAV9SetupTest() : NAV9Window(ID_OPEN_NAV9_SETUP, &CMainFrame::m_pNAV9SetupDoc) {}
};

class NAV9GpiTest : public NAV9Window<CNAV9LtcGpiDoc, CNAV9LtcGpiView> {
protected:
    NAV9GpiTest() : NAV9Window(ID_OPEN_NAV9_GPI, &CMainFrame::m_pNAV9GpiDoc) {}
};
