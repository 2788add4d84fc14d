// Resource numbers of the KU9 editor: its form, its three pages, its strings and messages.
#pragma once

#include "platform/winconst.h"

#define IDD_KU9_FORM  130  // the view's form (also the document template's number)
#define IDD_KU9_FREQ  156  // page "Frequency"
#define IDD_KU9_CLICK 158  // page "Audio Click"
#define IDD_KU9_AMP   160  // page "Amplitude"
#define IDS_APPLY_KU9 147  // "Apply changes to KU9?"

// Controls of the form.
#define IDC_KU9_SYNC        1011
#define IDC_KU9_DELAY       1013
#define IDC_KU9_RES20       1145
#define IDC_KU9_RES24       1146
#define IDC_KU9_DELAY_LABEL 1351
#define IDC_KU9_DELAY_UNIT  1352

// Controls of the pages: channel 1..8 is the first id + channel index, except the click lists
// (1024 for channel 1, then 1032..1038) and the link boxes (1284..1290 for channels 2..8).
#define IDC_KU9_FREQ_FIRST     1014
#define IDC_KU9_AMP_EDIT_FIRST 1015
#define IDC_KU9_AMP_SPIN_FIRST 1023
#define IDC_KU9_CLICK_CH1      1024
#define IDC_KU9_CLICK_CH2      1032
#define IDC_KU9_LINK_CH2       1284
#define IDC_KU9_LINK_CH8       1290

inline int KU9ClickListId(int channelIndex)
{
    return channelIndex == 0 ? IDC_KU9_CLICK_CH1 : IDC_KU9_CLICK_CH2 + channelIndex - 1;
}
inline int KU9LinkBoxId(int channelIndex)
{
    return IDC_KU9_LINK_CH2 + channelIndex - 1;
}  // channel index 1..7

// Page edits reported to the view.
#define WM_KU9_FREQUENCY (WM_USER + 95)  // wParam channel index, lParam Hz
#define WM_KU9_AMPLITUDE (WM_USER + 96)  // wParam dBFS, lParam channel index
#define WM_KU9_CLICK     (WM_USER + 97)  // wParam channel index, lParam period

// Hints of the document's range errors (pHint: a CRangeErrorHint).
constexpr long kKU9HintAmplitudeRange = 2;
constexpr long kKU9HintDelayRange = 6;

constexpr int kKU9Channels = 8;
