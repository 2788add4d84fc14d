// A screenshot that can fail: saves the picture of a window for a person to look at, and checks
// the window's layout as a user would see it (AfxQtLayoutProblems: texts cut off, controls
// outside their parent, controls lying over each other).
//
//   EXPECT_TRUE(CheckedScreenshot(frame, dir + "/ku9_frequency.png"));
//
// Needs the Qt presentation installed and the window shown.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "platform/qt/qt_presentation.h"

inline ::testing::AssertionResult CheckedScreenshot(CWnd* wnd, const std::string& pngPath)
{
    QCoreApplication::processEvents();  // pending resizes and repaints first
    if (!AfxQtSaveScreenshot(wnd, pngPath.c_str()))
        return ::testing::AssertionFailure() << "no picture saved as " << pngPath;
    const std::vector<std::string> problems = AfxQtLayoutProblems(wnd);
    if (problems.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << pngPath << ": " << problems.size() << " layout problem(s)";
    for (const std::string& p : problems) failure << "\n  " << p;
    return failure;
}
