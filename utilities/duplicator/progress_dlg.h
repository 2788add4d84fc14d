// The progress window of a copy: status text in the title, the folder and file being copied, a
// bar in percent and, after the first three minutes, an estimate of the remaining time.
#pragma once

#include <cstdint>

#include "platform/framework.h"

constexpr UINT IDD_PROGRESS = 131;
constexpr UINT IDR_COPY_CLIP = 130;
constexpr UINT IDC_PROGRESS_ANIMATE = 1008;
constexpr UINT IDC_PROGRESS_FILE = 1009;
constexpr UINT IDC_PROGRESS_PATH = 1010;
constexpr UINT IDC_PROGRESS_BAR = 1012;
constexpr UINT IDC_PROGRESS_REMAINING = 1019;

// No estimate before this much time has passed: the first minutes say little about the rate.
constexpr std::int64_t kEstimateAfterSeconds = 180;

// Percent done, 0 to 100, rounded.
int ProgressPercent(std::int64_t copied, std::int64_t total);
// The remaining-time text for the elapsed seconds and the copied and total bytes; empty while
// no estimate can be given (too early, nothing copied yet).
CString RemainingTimeText(std::int64_t elapsedSeconds, std::int64_t copied, std::int64_t total);

class CProgressDlg : public CDialog {
public:
    CProgressDlg();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void DoDataExchange(CDataExchange* pDX) override;

    void Begin(std::int64_t total);
    void SetPosition(std::int64_t copied);
    void SetCaption(LPCTSTR text);
    void SetPath(LPCTSTR text);
    void SetFileName(LPCTSTR text);

    CProgressCtrl m_bar;
    CAnimateCtrl m_animate;
    CString m_fileName;
    CString m_path;
    CString m_remaining;
    std::int64_t m_total = 0;
    std::int64_t m_startTime = 0;  // whole seconds of the platform clock
};
