// The timing offset of one output of the JQB9 and YJQB9 as the Signal and Black pages edit it
// (vertical lines and horizontal delay, each an edit with a spin), the format frames that bound
// it, the HD format list and the HD clock question asked before a format change.
//
// A page holds one CDigitalTiming for its output and routes its controls to it:
//
//   m_timing.Load(lines, seconds);                 // the document's values
//   m_timing.SetFrame(*this, frame);               // limits; values outside are pulled in and reported
//   m_timing.InitSpins(*this);                     // spins and texts (reported again while live)
//   EN_UPDATE / EN_KILLFOCUS of 1178 and 1179, WM_VSCROLL: OnUpdateLines, OnKillfocusLines,
//   OnUpdateDelay, OnKillfocusDelay, OnSpin
//   the refresh after Apply:  m_timing.TakeReread(*this, question, frame)
//
// Typed values are checked on every text update while the edits are live: the delay is rounded
// to whole steps of the frame (decimal-exact), then stored and reported, or refused with a box
// naming the limits, after which the stored value shows again without a report.
#pragma once

#include <initializer_list>

#include "editor/shell/ModuleEditor.h"
#include "platform/framework.h"

// The limits of one format: ± lines, ± the delay (seconds) and the delay's step (seconds).
struct TimingFrame {
    int lines;
    double limit;
    double step;
};

namespace digitaltiming {
// SD frames: "525-143" (1/14.31818 MHz steps), "625-270" (±1250 lines), any other name the
// "525-270" one. By index: 0 "525-143", 2 "625-270", any other "525-270".
TimingFrame SdFrameOfName(const CString& name);
TimingFrame SdFrameOfIndex(int index);
inline constexpr const char* kSdFormatNames[] = {"525-143", "525-270", "625-270"};

// The HD formats by index (the YJQB9 document's format index): "1080 60i" ... "720 23.98p".
// Firmware before 3.1 offers the first fourteen on the Black page.
inline constexpr int kHdFormats = 20;
inline constexpr int kHdFormatsBefore31 = 14;
const char* HdFormatName(int index);               // nullptr outside 0 to 19
int HdFormatIndexOfName(const CString& name);      // -1 for a name outside the list
TimingFrame HdFrame(int index);                    // the "1080 60i" frame outside 0 to 19
int HdFormatFamily(int index);                     // HdClockFamily; HDCLOCK_SD outside 0 to 19

// The question a format of clock family `family` raises against the families `peers`, compared
// in order: the first one on the other HD clock decides (string 144 "HD Clock is 74.18 MHz..."
// when the peer runs 74.18 MHz and the format 74.25 MHz, 143 the other way round); 0 when none
// conflicts. Mixed, SD and the codes of absent modules never conflict.
UINT HdClockQuestion(int family, std::initializer_list<int> peers);
// Asks that question (Yes/No, warning icon) when there is one: TRUE when the change may go on.
BOOL ConfirmHdClock(int family, std::initializer_list<int> peers);
}  // namespace digitaltiming

class CDigitalTiming {
public:
    // The page's report messages for the lines (lParam the lines) and the delay (a double, seconds).
    CDigitalTiming(UINT linesMessage, UINT delayMessage) : m_linesMessage(linesMessage), m_delayMessage(delayMessage) {}

    // Values as the document holds them; the lines also as the edit's text.
    void Load(int lines, double seconds);
    // The frame's limits; a value outside them is pulled to the nearest end and reported.
    void SetFrame(CModulePage& page, const TimingFrame& frame);
    // Spin ranges and positions and the edits' texts. While the edits are live the texts' updates
    // report the values again.
    void InitSpins(CModulePage& page);

    void OnUpdateLines(CModulePage& page);
    void OnKillfocusLines(CModulePage& page);
    void OnUpdateDelay(CModulePage& page);
    void OnKillfocusDelay(CModulePage& page);
    // WM_VSCROLL from one of the page's spins (the delay spin writes the delay's text).
    void OnSpin(CModulePage& page, UINT code, CWnd* spin);

    // The refresh after Apply: asks the view `question` for the output's timing as the instrument
    // has it now; with an answer the values, frame and spins are set with the edits quiet.
    // TRUE when the view answered.
    BOOL TakeReread(CModulePage& page, UINT question, const TimingFrame& frame);

    CString m_linesText;  // the text of edit 1178, exchanged by the page
    int m_lines = 0;
    double m_delay = 0.0;  // seconds
    BOOL m_live = FALSE;   // text updates are checked and reported only while set
    BOOL m_delayReformat = FALSE;
    BOOL m_delayFromSpin = FALSE;

    // Limits of the current frame as the controls count them.
    int m_linesMin = 0, m_linesMax = 0;
    double m_delayMin = 0.0, m_delayMax = 0.0;  // steps
    double m_step = 0.0;                        // microseconds per step

private:
    void WriteDelay(CModulePage& page) const;
    void PlaceDelaySpin(CModulePage& page) const;

    UINT m_linesMessage;
    UINT m_delayMessage;
};
