// The tab pages of the MWK9 and MZWK9 windows. Each page is one body for both modules; the
// window description (MWK9Window) names what differs: dialog ids, message numbers, the MZWK9's
// wide formats and its own timing controls, the MWK9's composite and APL controls.
#pragma once

#include "editor/analog/MWK9Doc.h"
#include "editor/analog/MWK9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/MovingPicturePage.h"
#include "editor/shell/OverlayPage.h"
#include "editor/shell/SignalChoice.h"

struct MWK9Window {
    UINT formId;
    UINT signalDialog, pictureDialog, overlayDialog, videoDialog;
    const char* videoLabel;  // tab label of the Video page
    UINT messageBase;        // page messages: base + MWK9Message offset
    UINT videoRefresh;       // the Video page's refresh after Apply
    BOOL wide;               // MZWK9: wide formats, fine timing only without frame picture
    BOOL videoConfigAndApl;  // MWK9: composite radios and APL lists on the Video page
    int coarseEdit, coarseSpin, fineEdit, fineSpin;

    UINT Message(UINT offset) const { return messageBase + offset; }
};
extern const MWK9Window kMWK9Window;
extern const MWK9Window kMZWK9Window;

// The timing limits of a format label: vertical lines ±, horizontal limit ± (seconds), sample
// period (seconds).
struct MWK9TimingLimits {
    int lines;
    double horizontal;
    double period;
};
MWK9TimingLimits MWK9LimitsOfLabel(const CString& label, BOOL wide);
// The standard code a format label reports with the format.
int MWK9StandardCodeOfLabel(const CString& label, BOOL wide);

// "Signal": format, signal set and signal, or frame picture with picture set and picture; and the
// "Timing" group (vertical lines, horizontal coarse in sample periods, fine in tenths of a ns).
class CDlgMWK9Signal : public CModulePageOf<CMWK9FamilyDoc> {
    DECLARE_DYNAMIC(CDlgMWK9Signal)
public:
    explicit CDlgMWK9Signal(const MWK9Window& window);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSetfocusFormat();
    afx_msg void OnSelchangeFormat();
    afx_msg void OnSelchangeSignalSet();
    afx_msg void OnSelchangeSignal();
    afx_msg void OnFramePictureClicked();
    afx_msg void OnSelchangePictureSet();
    afx_msg void OnSelchangePicture();
    afx_msg void OnUpdateLines();
    afx_msg void OnKillfocusLines();
    afx_msg void OnUpdateCoarse();
    afx_msg void OnKillfocusCoarse();
    afx_msg void OnUpdateFine();
    afx_msg void OnKillfocusFine();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnFormatRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTimingRefresh(WPARAM wParam, LPARAM lParam);

    // Limits of the selected format; clamps (and reports) the stored timing into them and splits
    // the horizontal offset into whole sample periods and tenths of a nanosecond.
    void ComputeLimits();
    void SetupSpins();

    const MWK9Window& m_window;
    CString m_linesText;
    CSignalChoice m_choice;
    int m_prevFormatIndex = -1;
    BOOL m_ready = FALSE;

    // Timing: the offset is kept as whole sample periods plus whole tenths of a nanosecond, so
    // no binary rest creeps into either part.
    int m_lines = 0;
    int m_linesMin = 0;
    int m_linesMax = 0;
    double m_horizontal = 0.0;  // seconds
    double m_period = 0.0;      // sample period, seconds
    long long m_coarsePeriods = 0;
    long long m_fineTenths = 0;
    long long m_coarseMin = 0;  // sample periods
    long long m_coarseMax = 0;
    BOOL m_coarseFromKillFocus = FALSE;
    BOOL m_fineFromKillFocus = FALSE;
    BOOL m_coarseFromSpin = FALSE;
    BOOL m_fineFromSpin = FALSE;

protected:
    SignalChoiceSource Source() const;
    void EnableFine();
    double Coarse() const { return static_cast<double>(m_coarsePeriods) * m_period; }
    double Fine() const { return static_cast<double>(m_fineTenths) * 1e-10; }
    void ReportHorizontal();
    void ShowCoarse(BOOL spinToo);
    void ShowFine(BOOL spinToo);
    UINT Msg(UINT offset) const { return m_window.Message(offset); }
    DECLARE_MESSAGE_MAP()
};

// "Moving Picture": horizontal step (multiples of 4), vertical step, period, random motion.
class CDlgMWK9Picture : public CMovingPicturePage {
    DECLARE_DYNAMIC(CDlgMWK9Picture)
public:
    explicit CDlgMWK9Picture(const MWK9Window& window);

protected:
    void LoadFromDocument() override;
};

// "Overlay": the shared overlay page over this family's document.
class CDlgMWK9Overlay : public COverlayPage {
    DECLARE_DYNAMIC(CDlgMWK9Overlay)
public:
    explicit CDlgMWK9Overlay(const MWK9Window& window);

protected:
    BOOL OverlayFromDocument(OverlaySettings& settings) override;
};

// "Video/APL" ("Video" on the MZWK9): channel switches, GBR sync, composite/Y/C and APL.
class CDlgMWK9Video : public CModulePageOf<CMWK9FamilyDoc> {
    DECLARE_DYNAMIC(CDlgMWK9Video)
public:
    explicit CDlgMWK9Video(const MWK9Window& window);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnCh1On();
    afx_msg void OnCh1Off();
    afx_msg void OnCh2On();
    afx_msg void OnCh2Off();
    afx_msg void OnCh3On();
    afx_msg void OnCh3Off();
    afx_msg void OnSyncAll();
    afx_msg void OnSyncGreen();
    afx_msg void OnYc();
    afx_msg void OnComposite();
    afx_msg void OnSelchangeAplMode();
    afx_msg void OnSelchangeAplPeriod();
    afx_msg LRESULT OnVideoRefresh(WPARAM wParam, LPARAM lParam);

    void CopyVideoFromDocument();
    void ShowVideoState();

    const MWK9Window& m_window;
    int m_ch1Radio = -1;
    int m_ch2Radio = -1;
    int m_ch3Radio = -1;
    int m_syncRadio = -1;
    int m_configRadio = -1;
    int m_aplModeIndex = -1;
    int m_aplPeriodIndex = -1;

protected:
    void Report(UINT offset, int value);
    // One APL list from the document's tables; FALSE after the memory box.
    BOOL FillAplList(int id, const CString* labels, const CString* keywords, const CString& chosen, int& index);
    DECLARE_MESSAGE_MAP()
};
