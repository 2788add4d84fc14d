// The radio groups of every dialog and page template the four programs register. The arrow keys
// move among the controls of one group (from a WS_GROUP control to the next), and a click on a
// radio clears the other radios of its group: a list, field, spin or check box that a template
// leaves inside a radio group is reached by the arrow keys of those radios.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "tests/support/program_resources.h"

namespace {

bool IsRadio(const DlgItemTemplate& item)
{
    const DWORD type = item.style & BS_TYPEMASK;
    return item.className == WC_BUTTON && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// Texts and frames take no keys: the arrow keys pass them by.
bool TakesNoKeys(const DlgItemTemplate& item)
{
    return item.className == WC_STATIC || item.className == WC_PROGRESS || item.className == WC_ANIMATE ||
           (item.className == WC_BUTTON && (item.style & BS_TYPEMASK) == BS_GROUPBOX);
}

// "<id> <class> \"<text>\"" of every control that shares a group with radios without being one.
std::vector<std::string> StrangersInRadioGroups(const DialogTemplate& t)
{
    std::vector<std::string> strangers;
    size_t start = 0;
    while (start < t.items.size()) {
        size_t end = start + 1;
        while (end < t.items.size() && !(t.items[end].style & WS_GROUP)) ++end;
        bool radios = false;
        for (size_t i = start; i < end; ++i) radios = radios || IsRadio(t.items[i]);
        for (size_t i = start; radios && i < end; ++i) {
            const DlgItemTemplate& item = t.items[i];
            if (!IsRadio(item) && !TakesNoKeys(item))
                strangers.push_back(std::to_string(item.id) + " " + item.className + " \"" + item.text + "\"");
        }
        start = end;
    }
    return strangers;
}

}  // namespace

TEST(TemplateGroups, NoRadioGroupHoldsAControlOfAnotherKind)
{
    for (const auto& [program, registerResources] : ProgramResources()) {
        AfxResetResources();
        registerResources();
        const std::vector<UINT> ids = AfxDialogTemplateIds();
        EXPECT_FALSE(ids.empty()) << program;
        for (UINT id : ids)
            EXPECT_EQ(StrangersInRadioGroups(*AfxFindDialogTemplate(id)), std::vector<std::string>())
                << program << " template " << id;
    }
    AfxResetResources();
}
