// The three tab pages of the ZU9 window: "Output" (standard and signal of the four black
// outputs, guarded by the HD-clock question), "Timing" (the page shared with the NXP9 window)
// and "Timecode" (time source, offset, VITC lines and drop frame of each output).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/analog/OutputTimingPage.h"
#include "editor/analog/ZU9Doc.h"
#include "editor/analog/ZU9Res.h"
#include "editor/controls/TimeCtrl.h"
#include "editor/shell/ModuleEditor.h"

// One entry of a signal list: its text and its signal code.
struct ZU9SignalEntry {
    const char* text;
    int code;
};
// The signal list of an output: by its standard, and the extended lists of outputs 3 and 4
// when the module has the signal option.
std::vector<ZU9SignalEntry> ZU9SignalList(int output, int standard, BOOL signalOption);
// The code of an entry's text among every list's entries (0 for a text in none).
int ZU9SignalCodeOfText(const CString& text);
// The HD formats at 74.25/1.001 MHz.
bool ZU9IsSlowClockFormat(int code);

// "Output" (dialog 211).
class CDlgZU9Output : public CModulePageOf<CZU9Doc> {
    DECLARE_DYNAMIC(CDlgZU9Output)
public:
    CDlgZU9Output();

    BOOL OnInitDialog() override;

    void LoadFromDocument();
    void FillSignalLists();
    void FillSignalList(int output);
    void ShowSelections();
    // The user's choice of a signal (FALSE when refused at the HD-clock question).
    BOOL OnSignalChange(int output);
    void OnFormatChange(int output);
    // The HD-clock question a new HD code of the output raises (a string id), or 0.
    UINT CheckHdClock(int output, int code) const;

    afx_msg void OnFormatSelChange(UINT id);
    afx_msg void OnSignalSelChange(UINT id);
    afx_msg void OnSignalFocus(UINT id);

    BOOL m_bSignalOption;
    int m_format[kZU9Outputs];
    int m_signalCode[kZU9Outputs];
    int m_signalSel[kZU9Outputs];  // the entry in force before the current change
    BOOL m_skipSignalFocus[kZU9Outputs];

protected:
    // Asks the question for a new HD code when it conflicts; TRUE when the change may go on.
    BOOL ConfirmHdClock(int output, int code);
    // The selected entry becomes the output's signal and goes to the view.
    void AcceptSignal(int output, int position, int code);
    CComboBox* Combo(int id) const;
    DECLARE_MESSAGE_MAP()
};

// "Timing" (dialog 213).
class CDlgZU9Timing : public COutputTimingPage {
    DECLARE_DYNAMIC(CDlgZU9Timing)
public:
    CDlgZU9Timing();

protected:
    OutputTimingValues DocumentOutput(int output) const override;
    DECLARE_MESSAGE_MAP()
};

// "Timecode" (dialog 1488).
class CDlgZU9Timecode : public CModulePageOf<CZU9Doc> {
    DECLARE_DYNAMIC(CDlgZU9Timecode)
public:
    CDlgZU9Timecode();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSourceChange(UINT id);
    // The VITC and drop-frame boxes.
    afx_msg void OnButtonClick(UINT id);
    afx_msg void OnEditUpdate(UINT id);

    void OnOffsetUpdate(int output);
    void CheckVitcLine(int output, int vitc);

    CTimeFrameOffsetCtrl m_offsetCtrl[kZU9Outputs];
    CString m_vitc1LineText[kZU9Outputs];
    CString m_vitc2LineText[kZU9Outputs];
    BOOL m_bReady;
    int m_source[kZU9Outputs];

protected:
    // Each line edit enabled exactly while its output's switch (VITC1 or VITC2) is on.
    void EnableLineEdits(int vitc);
    DECLARE_MESSAGE_MAP()
};
