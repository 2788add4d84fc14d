// Shared by the windowing tests: a driver whose failures fail the test, and a trace string that
// handlers append to, so an order of events is one string to compare.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/framework.h"
#include "platform/test_driver.h"

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest()
    {
        drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    }
    ~PlatformTest() override
    {
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u) << "expected message boxes that never came";
    }
    CTestDriver drv;
};

// Appends tags to one string; handlers write "tag " entries.
struct Trace {
    std::string s;
    void operator()(const std::string& tag)
    {
        if (!s.empty()) s += ' ';
        s += tag;
    }
    std::string take()
    {
        std::string r;
        r.swap(s);
        return r;
    }
};

// A dialog template built in a line: controls in template order.
inline DlgItemTemplate Ctl(const char* cls, int id, DWORD style, const char* text = "", int x = 0, int y = 0,
                           int cx = 40, int cy = 12)
{
    DlgItemTemplate t;
    t.className = cls;
    t.id = id;
    t.text = text;
    t.style = style | WS_CHILD | WS_VISIBLE;
    t.x = x, t.y = y, t.cx = cx, t.cy = cy;
    return t;
}

inline void RegisterDialog(UINT id, std::vector<DlgItemTemplate> items,
                           DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU, int cx = 200, int cy = 100)
{
    DialogTemplate t;
    t.id = id;
    t.caption = "Test";
    t.cx = cx;
    t.cy = cy;
    t.style = style;
    t.items = std::move(items);
    AfxRegisterDialogTemplate(t);
}
