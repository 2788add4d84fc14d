// The NXP9 window's own tab pages: "Signal" (the test signal output: a signal file of the
// module's catalogue chosen by group, set and file, its APL and its ID text), "Bars" (the bars
// output: format, bars signal and ID text) and "Black" (format and black signal of the two
// black outputs), and the NXP9's instance of the shared "Timing" page.
//
// The "Signal" and "Bars" pages carry the same ID text group (mode radios, text, X and Y
// position with spins); CNXP9IdTextGroup is its one body, configured with each page's ids and
// messages.
#pragma once

#include "editor/analog/NXP9Doc.h"
#include "editor/analog/NXP9Res.h"
#include "editor/analog/OutputTimingPage.h"
#include "editor/shell/ModuleEditor.h"

// The controls and messages of one page's ID text group.
struct NXP9IdTextIds {
    int output;      // the document index the group edits (2 or 3)
    int firstRadio;  // the mode group: Enable, Disable, Blink Fast, Blink Slow in template order
    int radios[4];
    int text, x, y, xSpin, ySpin;
    UINT modeMessage, textMessage, xMessage, yMessage;
};

class CNXP9IdTextGroup {
public:
    explicit CNXP9IdTextGroup(const NXP9IdTextIds& ids) : m_ids(ids) {}

    // Mode, text and positions from the document (positions held to 0..100).
    void LoadFromDocument(const CNXP9Doc& doc);
    // Input limits of the edits (18 characters of text, 7 of a position).
    void LimitInput(CDialog& page) const;
    void ExchangeMode(CDataExchange* pDX);
    void ExchangeText(CDataExchange* pDX);
    void ExchangePositions(CDataExchange* pDX);
    // Everything but the radios is greyed while the mode is "Disable".
    void EnableControls(CDialog& page) const;

    // The handlers; `initialized` is the page's flag (nothing is reported while it fills).
    void OnModeClick(CModulePage& page);
    void OnTextUpdate(CModulePage& page, BOOL initialized);
    void OnTextSetFocus(CDialog& page);
    void OnPositionUpdate(CModulePage& page, BOOL initialized, bool vertical);
    void OnPositionKillFocus(CModulePage& page, bool vertical);
    void OnSpin(CModulePage& page, bool vertical, NMHDR* pNMHDR, LRESULT* pResult);
    // After Apply: the text and positions as the document holds them now (the send may have
    // read them again from the module). Shown without being reported back.
    void RefreshFromDocument(CModulePage& page, const CNXP9Doc& doc, BOOL& initialized);

    const NXP9IdTextIds m_ids;
    int m_mode = -1;
    CString m_text;
    CString m_xText;
    CString m_yText;
    int m_x = 0;
    int m_y = 0;

private:
    void Report(CModulePage& page, bool vertical);
};

// "Black" (dialog 235): BLACK 1 and BLACK 2.
class CDlgNXP9Output : public CModulePageOf<CNXP9Doc> {
    DECLARE_DYNAMIC(CDlgNXP9Output)
public:
    CDlgNXP9Output();

    BOOL OnInitDialog() override;

    // Fills output k's signal list for its format; selects the current signal when the list
    // offers it, else "Black Burst" (the document is not told).
    void FillSignalList(int output, int comboId);

    afx_msg void OnFormat1Change();
    afx_msg void OnFormat2Change();
    afx_msg void OnSignal1Change();
    afx_msg void OnSignal2Change();
    afx_msg void OnSignal1SetFocus();
    afx_msg void OnSignal2SetFocus();

    int m_format[kNXP9Outputs];
    int m_signalCode[kNXP9Outputs];
    int m_signalSel[kNXP9Outputs];
    BOOL m_skipSignalFocus[kNXP9Outputs];

protected:
    void OnFormatChange(int output);
    void OnSignalChange(int output);
    DECLARE_MESSAGE_MAP()
};

// "Signal" (dialog 238): output 3.
class CDlgNxp9Signal : public CModulePageOf<CNXP9Doc> {
    DECLARE_DYNAMIC(CDlgNxp9Signal)
public:
    CDlgNxp9Signal();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void FillLists();
    void RefillFolders();
    void RefillFiles();
    void RefreshIdText();

    afx_msg void OnGroupChange();
    afx_msg void OnFolderChange();
    afx_msg void OnFileChange();
    afx_msg void OnAplModeChange();
    afx_msg void OnAplPeriodChange();
    afx_msg void OnIdModeClick(UINT id);
    afx_msg void OnIdTextUpdate();
    afx_msg void OnIdTextSetFocus();
    afx_msg void OnXUpdate();
    afx_msg void OnYUpdate();
    afx_msg void OnXKillFocus();
    afx_msg void OnYKillFocus();
    afx_msg void OnXSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnYSpin(NMHDR* pNMHDR, LRESULT* pResult);

    int m_fileSel;
    int m_groupSel;
    int m_folderSel;
    int m_aplModeSel;
    int m_aplPeriodSel;
    CNXP9IdTextGroup m_id;
    BOOL m_bInitialized;

protected:
    DECLARE_MESSAGE_MAP()
};

// "Bars" (dialog 239): output 4.
class CDlgNxp9Bars : public CModulePageOf<CNXP9Doc> {
    DECLARE_DYNAMIC(CDlgNxp9Bars)
public:
    CDlgNxp9Bars();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    void FillSignalList();
    void RefreshIdText();

    afx_msg void OnFormatChange();
    afx_msg void OnSignalChange();
    afx_msg void OnIdModeClick(UINT id);
    afx_msg void OnIdTextUpdate();
    afx_msg void OnIdTextSetFocus();
    afx_msg void OnXUpdate();
    afx_msg void OnYUpdate();
    afx_msg void OnXKillFocus();
    afx_msg void OnYKillFocus();
    afx_msg void OnXSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnYSpin(NMHDR* pNMHDR, LRESULT* pResult);

    int m_formatSel;
    int m_signalSel;
    int m_signalCode;
    CNXP9IdTextGroup m_id;
    BOOL m_bInitialized;

protected:
    DECLARE_MESSAGE_MAP()
};

// "Timing" (dialog 236): the shared timing page over the NXP9 document. The "SIGNAL" group
// follows the loaded signal's group: the second group (625) takes the PAL limits, any other the
// NTSC ones.
class CDlgNXP9Timing : public COutputTimingPage {
    DECLARE_DYNAMIC(CDlgNXP9Timing)
public:
    CDlgNXP9Timing();

protected:
    OutputTimingValues DocumentOutput(int output) const override;
    DECLARE_MESSAGE_MAP()
};
