// Key sequences typed into the time controls and what they must give: shared by the headless
// test and the Qt test, which must see the same texts, selections and values.
#pragma once

#include <ostream>
#include <utility>
#include <vector>

#include "controls_fixture.h"

struct TimeValues {
    int h, m, s, f;
};

struct KeysCase {
    const char* name;
    int control;
    const char* initial;  // SetTime text
    const char* keys;
    const char* text;
    std::pair<int, int> sel;
    TimeValues values;
    int frameMax;  // 0: leave the frames maximum alone
};

inline void PrintTo(const KeysCase& c, std::ostream* os)
{
    *os << c.name << " keys \"" << c.keys << '"';
}

// Field spans: hours 0..3, minutes 6..8, seconds 11..13, frames 16..18.
inline const std::vector<KeysCase>& TimeKeyCases()
{
    static const std::vector<KeysCase> cases = {
        KeysCase{
            "FourthHourKeyMovesOn", IDC_TIME_FRAME, "1,2,3,4", "1234", "  4 : 02 : 03 : 04", {6, 8}, {4, 2, 3, 4}, 0},
        // 24 is above 23: the entry restarts with the 4
        KeysCase{"AboveMaxRestarts", IDC_TIME_FRAME, "1,2,3,4", "24", "  4 : 02 : 03 : 04", {0, 3}, {4, 2, 3, 4}, 0},
        KeysCase{
            "RestartThenTwelve", IDC_TIME_FRAME, "1,2,3,4", "2412", " 12 : 02 : 03 : 04", {6, 8}, {12, 2, 3, 4}, 0},
        // whole entry: four keys in hours, three in minutes and seconds, frames have no counter
        KeysCase{"WholeEntry",
                 IDC_TIME_FRAME,
                 "1,2,3,4",
                 "002304505929",
                 " 23 : 45 : 59 : 29",
                 {16, 18},
                 {23, 45, 59, 29},
                 0},
        KeysCase{"FramesRestartAboveMax",
                 IDC_TIME_FRAME,
                 "1,2,3,4",
                 "0023045059293",
                 " 23 : 45 : 59 : 03",
                 {16, 18},
                 {23, 45, 59, 3},
                 0},
        KeysCase{"FramesMaxSetByPage",
                 IDC_TIME_FRAME,
                 "0,0,0,0",
                 "{Left}24",
                 "  0 : 00 : 00 : 04",
                 {16, 18},
                 {0, 0, 0, 4},
                 23},
        KeysCase{"FramesMaxUpWraps",
                 IDC_TIME_FRAME,
                 "0,0,0,23",
                 "{Left}{Up}",
                 "  0 : 00 : 00 : 00",
                 {16, 18},
                 {0, 0, 0, 0},
                 23},
        // Up after the maximum gives the minimum (signed hours: -23), Down before it the maximum
        KeysCase{"UpWrapsEveryField",
                 IDC_TIME_FRAME,
                 "23,59,59,29",
                 "{Up}{Right}{Up}{Right}{Up}{Right}{Up}",
                 "-23 : 00 : 00 : 00",
                 {16, 18},
                 {-23, 0, 0, 0},
                 0},
        KeysCase{
            "DownSignedHours", IDC_TIME_FRAME, "0,0,0,0", "{Down}", " -1 : 00 : 00 : 00", {0, 3}, {-1, 0, 0, 0}, 0},
        KeysCase{"DownBelowMinusTwentyThree",
                 IDC_TIME_FRAME,
                 "-23,0,0,0",
                 "{Down}",
                 " 23 : 00 : 00 : 00",
                 {0, 3},
                 {23, 0, 0, 0},
                 0},
        KeysCase{"DownUnsignedHours", IDC_TIME_OFFSET, "0,0,0", "{Down}", " 23 : 00 : 00", {0, 3}, {23, 0, 0, 0}, 0},
        KeysCase{
            "DownMinutesWraps", IDC_TIME_OFFSET, "1,0,0", "{Right}{Down}", "  1 : 59 : 00", {6, 8}, {1, 59, 0, 0}, 0},
        // Backspace and Delete set the field to 0; hours then show "  0"
        KeysCase{"DeleteHours", IDC_TIME_FRAME, "12,34,56,7", "{Del}", "  0 : 34 : 56 : 07", {0, 3}, {0, 34, 56, 7}, 0},
        KeysCase{"BackspaceMinutes",
                 IDC_TIME_FRAME,
                 "12,34,56,7",
                 "{Right}{BS}",
                 " 12 : 00 : 56 : 07",
                 {6, 8},
                 {12, 0, 56, 7},
                 0},
        KeysCase{"DeleteResetsCounter",
                 IDC_TIME_FRAME,
                 "1,2,3,4",
                 "12{Del}12",
                 " 12 : 02 : 03 : 04",
                 {0, 3},
                 {12, 2, 3, 4},
                 0},
        // negative hours: '-' flips the sign and counts as a key
        KeysCase{"MinusTurnsMinusFiveToFive",
                 IDC_TIME_FRAME,
                 "-5,0,0,0",
                 "-",
                 "  5 : 00 : 00 : 00",
                 {0, 3},
                 {5, 0, 0, 0},
                 0},
        KeysCase{"MinusThenDigits", IDC_TIME_FRAME, "1,0,0,0", "-12", "-12 : 00 : 00 : 00", {0, 3}, {-12, 0, 0, 0}, 0},
        KeysCase{"MinusCountsAsKey", IDC_TIME_FRAME, "1,0,0,0", "-123", " -3 : 00 : 00 : 00", {6, 8}, {-3, 0, 0, 0}, 0},
        KeysCase{
            "DeleteDropsMinus", IDC_TIME_FRAME, "1,0,0,0", "-1{Del}5", "  5 : 00 : 00 : 00", {0, 3}, {5, 0, 0, 0}, 0},
        // unsigned hours refuse '-' and do not count it
        KeysCase{"UnsignedRefusesMinus", IDC_TIME_OFFSET, "5,6,7", "-1234", "  4 : 06 : 07", {6, 8}, {4, 6, 7, 0}, 0},
        // minutes count keys only when seconds follow; seconds only when frames follow
        KeysCase{"LastFieldNeverMovesOn", IDC_TIME, "1,2", "{Right}123456", "  1 : 56", {6, 8}, {1, 56, 0, 0}, 0},
        KeysCase{
            "SecondsLastInOffset", IDC_TIME_OFFSET, "1,2,3", "{Left}1234", "  1 : 02 : 34", {11, 13}, {1, 2, 34, 0}, 0},
        // Left and Right cycle through the fields (Tab is the dialog's)
        KeysCase{"RightWrapsToFirst", IDC_TIME, "1,2", "{Right}{Right}", "  1 : 02", {0, 3}, {1, 2, 0, 0}, 0},
        KeysCase{"LeftWrapsToLast",
                 IDC_TIME_FRAME,
                 "1,2,3,4",
                 "{Left}",
                 "  1 : 02 : 03 : 04",
                 {16, 18},
                 {1, 2, 3, 4},
                 0},
        KeysCase{"LeftRight",
                 IDC_TIME_FRAME,
                 "1,2,3,4",
                 "{Left}{Left}{Right}{Right}{Right}",
                 "  1 : 02 : 03 : 04",
                 {6, 8},
                 {1, 2, 3, 4},
                 0},
        // letters are refused: nothing changes but the text is rewritten in the edit form
        KeysCase{"LettersRefused", IDC_TIME_FRAME, "0,1,2,3", "ab", "  0 : 01 : 02 : 03", {0, 3}, {0, 1, 2, 3}, 0},
    };
    return cases;
}

inline CTimeCtrl* TimeControlOf(ControlsDialog& dlg, int control)
{
    if (control == IDC_TIME) return &dlg.m_time;
    if (control == IDC_TIME_OFFSET) return &dlg.m_timeOffset;
    return &dlg.m_timeFrame;
}
