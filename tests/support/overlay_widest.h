// The "Overlay" page of a video generator window with each numeric field at its widest legal
// value, typed by the user: the logo positions at -100.0 (their lower end, with sign and decimal),
// the ID-text positions and the diameter at 100, the circle positions at -50. Each is taken as
// typed (an unexpected box fails the test) and shows whole once the field is left; the picture is
// checked by the layout check, which also tries every field at the ends of its range.
//
//   using JQB9WidestOverlay = WidestOverlayTest<JQB9Test, 21, 40>;
//   TEST_F(JQB9WidestOverlay, EveryFieldShowsItsWidestValueWhole) {
//       ASSERT_NE(OpenWindow({.state = {...overlays on...}}), nullptr);
//       OverlayAtWidestValues(*this, View(), "jqb9_overlay_widest.png");
//   }
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/shell/OverlayPage.h"
#include "tests/support/presented_fixture.h"
#include "tests/support/screenshot_check.h"

// A window test of a video generator on addresses first..last of the loopback range kept for
// these pictures.
template <class Base, int First, int Last>
class WidestOverlayTest : public Presented<Base> {
public:
    WidestOverlayTest()
    {
        this->subnet = "127.0.54.";
        this->hostFirst = First;
        this->hostLast = Last;
    }
};

template <class Fixture>
void OverlayAtWidestValues(Fixture& t, CTabbedModuleView* view, const char* picture)
{
    ASSERT_NE(view, nullptr);
    int tab = -1;
    for (int i = 0; i < view->m_tab.GetItemCount(); ++i)
        if (view->m_tab.GetItemText(i) == "Overlay") tab = i;
    ASSERT_GE(tab, 0) << "no Overlay tab";
    t.drv.ChooseTab(&view->m_tab, tab);
    CDialog* page = view->Page(tab);
    ASSERT_NE(page, nullptr);
    const struct {
        int id;
        const char* typed;
        const char* shown;
    } entries[] = {
        {IDC_OVL_LOGO_X, "-100", "-100.0"}, {IDC_OVL_LOGO_Y, "-100.0", "-100.0"}, {IDC_OVL_TEXT_X, "100", "100"},
        {IDC_OVL_TEXT_Y, "100", "100"},     {IDC_OVL_CIRCLE_X, "-50", "-50"},     {IDC_OVL_CIRCLE_Y, "-50", "-50"},
        {IDC_OVL_DIAMETER, "100", "100"},
    };
    for (const auto& e : entries) t.Retype(page->GetDlgItem(e.id), e.typed);
    t.drv.SetFocus(page->GetDlgItem(IDC_OVL_TEXT));  // the last field is rewritten as it is left
    SettlePresentation();
    for (const auto& e : entries) EXPECT_EQ(t.Text(page->GetDlgItem(e.id)), e.shown) << "control " << e.id;
    EXPECT_TRUE(CheckedScreenshot(view->GetParentFrame(), std::string(RK_SCREENSHOT_DIR) + "/" + picture));
}
