/*
 * Turns byte counts and elapsed seconds into a percentage and a remaining-time text, and shows
 * both in the copy's window. Begin sets the total and the start time that SetPosition measures
 * against, so it has to come first. Texts reach the window through the string members and
 * UpdateData(FALSE). Cancelling merely passes a request to the owner, which destroys the window
 * when the copy has ended.
 */
#include "utilities/duplicator/progress_dlg.h"

#include "utilities/duplicator/copy_engine.h"

int ProgressPercent(std::int64_t copied, std::int64_t total)
{
    // Tested before the total, so 0 of 0 bytes gives 0; a zero total with bytes copied gives 100.
    if (copied <= 0) return 0;
    if (total <= 0 || copied >= total) return 100;
    // Floating point keeps copied * 100 from overflowing 64 bits. The added half rounds: 2 of 3
    // bytes gives 67.17, cut to 67.
    long double percent = static_cast<long double>(copied) * 100.0L / static_cast<long double>(total) + 0.5L;
    return percent >= 100.0L ? 100 : static_cast<int>(percent);
}

CString RemainingTimeText(std::int64_t elapsedSeconds, std::int64_t copied, std::int64_t total)
{
    if (elapsedSeconds < kEstimateAfterSeconds || copied <= 0) return CString();
    // Once more has been counted than the total, the copy is about to end.
    std::int64_t left = total > copied ? total - copied : 0;
    // Assumes the average rate so far holds: 100 of 400 bytes in 300 seconds leaves 300 bytes, so
    // 900 seconds, shown as "16 Minutes Remaining".
    long double estimate =
        static_cast<long double>(left) * static_cast<long double>(elapsedSeconds) / static_cast<long double>(copied);
    // About eleven years: more is no estimate anyone reads.
    const long double kLongest = 360000000.0L;
    std::int64_t s = static_cast<std::int64_t>(estimate > kLongest ? kLongest : estimate);

    CString text;
    std::int64_t hours = s / 3600;
    if (hours > 0) {
        // The started hour counts as a whole one: 7300 seconds is 2 full hours and reads 3.
        text.Format("%lld Hours Remaining", static_cast<long long>(hours + 1));
        return text;
    }
    std::int64_t minutes = s / 60;
    // 3540 to 3599 seconds would otherwise read "60 Minutes".
    if (minutes == 59) return "1 Hour Remaining";
    if (minutes > 0) {
        text.Format("%lld Minutes Remaining", static_cast<long long>(minutes + 1));
        return text;
    }
    std::int64_t seconds = s % 60;
    if (seconds != 0) {
        text.Format("%lld Seconds Remaining", static_cast<long long>(seconds + 1));
        return text;
    }
    return "1 Second Remaining";
}

CProgressDlg::CProgressDlg() : CDialog(IDD_PROGRESS) {}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_BAR, m_bar);
    DDX_Control(pDX, IDC_PROGRESS_ANIMATE, m_animate);
    DDX_Text(pDX, IDC_PROGRESS_FILE, m_fileName);
    DDX_Text(pDX, IDC_PROGRESS_PATH, m_path);
    DDX_Text(pDX, IDC_PROGRESS_REMAINING, m_remaining);
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_animate.Open(IDR_COPY_CLIP)) AfxMessageBox("Error: Can not open AnimateCtrl", MB_ICONERROR);
    m_bar.SetRange32(0, 100);
    m_bar.SetStep(1);
    m_bar.SetPos(0);
    m_fileName.Empty();
    m_path.Empty();
    m_remaining.Empty();
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CProgressDlg::OnCancel()
{
    // The copy ends at the worker's next check; the window stays until it has.
    CWnd* owner = GetParent() ? GetParent() : AfxGetMainWnd();
    if (owner) owner->SendMessage(WM_COPY_CANCEL);
    // A second press would have nothing to add to the request already sent.
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
}

void CProgressDlg::Begin(std::int64_t total)
{
    m_bar.SetPos(0);
    m_startTime = AfxClockNowMs() / 1000;
    m_total = total;
    m_remaining.Empty();
    UpdateData(FALSE);
}

void CProgressDlg::SetPosition(std::int64_t copied)
{
    m_bar.SetPos(ProgressPercent(copied, m_total));
    std::int64_t elapsed = AfxClockNowMs() / 1000 - m_startTime;
    // Until then the text stays empty, as Begin left it.
    if (elapsed < kEstimateAfterSeconds) return;
    m_remaining = RemainingTimeText(elapsed, copied, m_total);
    UpdateData(FALSE);
}

void CProgressDlg::SetCaption(LPCTSTR text)
{
    SetWindowText(text);
    UpdateData(FALSE);
}

void CProgressDlg::SetPath(LPCTSTR text)
{
    m_path = text;
    UpdateData(FALSE);
}

void CProgressDlg::SetFileName(LPCTSTR text)
{
    m_fileName = text;
    UpdateData(FALSE);
}
