// The "Timing" page that the NXP9 and ZU9 windows share: the vertical offset in lines and the
// horizontal delay in microseconds of four outputs, each within limits that follow the
// output's standard. One body, one instance per module:
//
//   class CDlgZU9Timing : public COutputTimingPage {
//       CDlgZU9Timing() : COutputTimingPage(IDD_ZU9_TIMING, {WM_ZU9_OUTPUT_LINES,
//                                           WM_ZU9_OUTPUT_HORIZONTAL, WM_ZU9_READ_OUTPUT_TIMING},
//                                           OutputTimingRows::WithHd) {}
//       OutputTimingValues DocumentOutput(int output) const override;   // from its document
//       // message map: the view's standard / signal messages -> OnRefresh,
//       //              its refresh-after-Apply message -> OnRefreshOutputTiming
//   };
//
// The page reports each accepted edit to its view at once (lines: wParam output, lParam lines;
// delay: wParam output, lParam the address of the seconds), shows the document again when the
// view tells it that a standard or signal changed (values outside the new limits are clamped
// and reported), and after Apply asks the view to re-read one output's timing
// (wParam output, lParam an OutputTimingReply*; result 1 when filled).
//
// The delay steps by one sample period of the output's clock; the limits are one line.
#pragma once

#include <vector>

#include "editor/shell/ModuleEditor.h"
#include "platform/framework.h"

// Controls of output k (0..3): lines edit, its spin, delay edit, its spin.
struct OutputTimingIds {
    int lines, linesSpin, delay, delaySpin;
};
inline constexpr OutputTimingIds kOutputTimingIds[4] = {
    {1276, 1277, 1278, 1279},
    {1280, 1281, 1282, 1283},
    {1284, 1285, 1286, 1287},
    {1288, 1289, 1290, 1291},
};
constexpr int kOutputTimingOutputs = 4;

// What the view hands back for a re-read after Apply.
struct OutputTimingReply {
    int m_lines = 0;
    double m_horizontal = 0.0;  // seconds
};

struct TimingLineLimits {
    int m_min = 0;
    int m_max = 0;
};
// While computed: seconds. Afterwards: the limits in (possibly fractional) steps and the step in
// microseconds.
struct TimingDelayLimits {
    double m_min = 0.0;
    double m_max = 0.0;
    double m_step = 0.0;
};

// The limits of one standard: ± lines, ± delay (seconds, one line) and the delay's step.
struct OutputTimingRow {
    int lines;
    double delay;
    double step;
};

// Which standards a page knows: NTSC, PAL and NTSC without setup, and (ZU9) HD sync, whose
// limits follow the HD format in the signal code.
enum class OutputTimingRows { SdOnly, WithHd };

// The HD formats' signal codes (1080 59.94i .. 720 50p); a page takes the first for any other.
constexpr int kTimingFirstHdSignal = 14;
constexpr int kTimingLastHdSignal = 26;

// The row of a standard code (and, for HD sync with WithHd, of the signal code); a code without
// a row of its own takes NTSC's.
OutputTimingRow OutputTimingRowOf(int standard, int signal, OutputTimingRows rows);

// The document's values of one output as a page copies them.
struct OutputTimingValues {
    int standard = 0;
    int signal = 0;
    int lines = 0;
    double horizontal = 0.0;  // seconds
};

// The messages a page sends to its view.
struct OutputTimingMessages {
    UINT lines;
    UINT horizontal;
    UINT readTiming;
};

// The page's dialog template: four groups, shown from top to bottom in `order` (output
// indexes), labelled `labels[k]`, laid inside the form's tab control.
DialogTemplate OutputTimingPageTemplate(UINT id, const DialogTemplate& form, const char* const (&labels)[4],
                                        const int (&order)[4]);

class COutputTimingPage : public CModulePage {
    DECLARE_DYNAMIC(COutputTimingPage)
public:
    COutputTimingPage(UINT dialogId, const OutputTimingMessages& messages, OutputTimingRows rows);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Copies the four outputs from the document.
    void LoadFromDocument();
    // Limits by standard; values outside them are clamped and reported.
    void ComputeLimits();
    void SetupSpins();

    // The view's standard or signal change: the whole document again.
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    // After Apply: one output's timing as the instrument now holds it.
    afx_msg LRESULT OnRefreshOutputTiming(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditUpdate(UINT id);
    afx_msg void OnEditKillFocus(UINT id);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    void OnLinesChange(int output);
    void OnDelayChange(int output);
    void OnDelayKillFocus(int output);

    CString m_linesText[kOutputTimingOutputs];
    BOOL m_delayFromKillFocus[kOutputTimingOutputs];
    BOOL m_delayFromSpin[kOutputTimingOutputs];
    BOOL m_validate;
    TimingDelayLimits m_delayLimits[kOutputTimingOutputs];
    TimingLineLimits m_lineLimits[kOutputTimingOutputs];
    int m_standard[kOutputTimingOutputs];
    int m_signal[kOutputTimingOutputs];
    int m_lines[kOutputTimingOutputs];
    double m_horizontal[kOutputTimingOutputs];  // seconds

protected:
    // The document's values of one output (what the page shows for it).
    virtual OutputTimingValues DocumentOutput(int output) const = 0;

    // The whole steps within the delay limits, and a spin position of a delay in seconds.
    int MaxSteps(int output) const;
    int MinSteps(int output) const;
    int DelayPosition(int output) const;
    void ShowDelay(int output);
    void ReportLines(int output);
    void ReportHorizontal(int output);

    const OutputTimingMessages m_messages;
    const OutputTimingRows m_rows;

    DECLARE_MESSAGE_MAP()
};
