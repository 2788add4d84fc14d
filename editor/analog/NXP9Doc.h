// The NXP9 analog test-signal generator's settings as the editor holds them between reading and
// sending. Four outputs: two black outputs (standard and black signal), the test signal output
// (a signal file of the module's catalogue, its APL and an ID text) and the bars output
// (standard, bars signal and an ID text); each with its timing.
//
// The test signal output has no standard of its own: its "standard" and "signal" members hold
// the indexes of the loaded signal's group and file in the catalogue, and the names beside them
// (group, folder, file) are what a load sends back.
#pragma once

#include "editor/analog/NXP9Res.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/ModuleEditor.h"

// ID text modes of the test signal and bars outputs, in the order of the pages' radio groups.
enum NXP9IdMode : int {
    NXP9_ID_ENABLE = 0,
    NXP9_ID_DISABLE = 1,
    NXP9_ID_BLINK_FAST = 2,
    NXP9_ID_BLINK_SLOW = 3,
};

// Standard codes of the black and bars outputs; the lists' item index is the code.
constexpr int kNXP9StandardNtsc = 0;
constexpr int kNXP9StandardPal = 1;
constexpr int kNXP9StandardNtscNoSetup = 2;
// The output answered a signal keyword where its standard was asked (no page offers it).
constexpr int kNXP9StandardOther = 3;

// The NXP9 keeps fewer signal groups than the other video generators.
constexpr int kNXP9MaxGroups = 16;
// Longest ID text kept from the module (the pages let the user type 18 characters).
constexpr int kNXP9IdTextMax = 260;
constexpr int kNXP9AplEntries = 16;

// The keyword of a signal code (the first entry's, "BB", for a code without one).
const char* NXP9SignalKeyword(int code);
// The code of a signal keyword compared exactly, or -1.
int NXP9SignalCode(const CString& keyword);
// The code of a signal list text of the "Black" and "Bars" pages; 0 for any other text.
int NXP9SignalCodeOfText(const CString& text);
// Index of the first byte of 0x80 or more, or -1.
int NXP9FirstNonAsciiIndex(const CString& text);

class CNXP9Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CNXP9Doc)
public:
    CNXP9Doc();

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;

    // ---- setters (the pages keep the values within their limits)
    void SetOutputStandard(int output, int code);
    void SetOutputSignal(int output, int code);
    void SetBarsStandard(int output, int code);
    void SetBarsSignal(int output, int code);
    void SetOutputLines(int output, int lines);
    void SetOutputHorizontal(int output, double seconds);
    // The group's index and its name. A group index outside the catalogue changes nothing.
    void SetSignalGroup(int output, int group);
    void SetSignalFolder(int output, const CString& name);
    void SetSignalFile(int output, const CString& name);
    void SetAplMode(int output, const CString& keyword);
    void SetAplPeriod(int output, const CString& keyword);
    void SetIdMode(int output, int mode);
    // Control characters never reach the instrument's command line; at most 260 characters.
    void SetIdText(int output, const CString& text);
    void SetIdX(int output, int percent);
    void SetIdY(int output, int percent);

    // TRUE once per re-read flag that a send raised (a standard or signal load of that output):
    // Apply then has the Timing page ask the module for that output's timing again.
    BOOL TakeReread(int output);

    // One output's timing from the module, into the document and to the caller. A value that
    // waits to be sent is kept and handed to the caller in place of the module's.
    BOOL ReadOutputTiming(int output, int* lines, double* horizontal);

    // The catalogue's walk and the location of the signal that output 3 plays (the catalogue
    // is a value: a failed walk leaves it empty, and it goes with the document).
    BOOL ReadSignalCatalog(CMainFrame* link, CProgressCtrl* progress, int extraSteps, const CString& root);
    BOOL ReadActiveSignal(CMainFrame* link);

    SignalCatalog m_catalog;

    int m_standard[kNXP9Outputs];  // output 3: the loaded signal's group index
    int m_signal[kNXP9Outputs];    // output 3: the loaded signal's file index in its folder
    int m_lines[kNXP9Outputs];
    double m_horizontal[kNXP9Outputs];  // seconds
    int m_idMode[kNXP9Outputs];         // NXP9IdMode (outputs 3 and 4)
    CString m_idText[kNXP9Outputs];     // at most kNXP9IdTextMax characters
    int m_idX[kNXP9Outputs];            // percent
    int m_idY[kNXP9Outputs];
    int m_blinkState[kNXP9Outputs];       // as read: 0 or 1
    CString m_blinkPeriod[kNXP9Outputs];  // as read: "0.5" or "1.0"

    int m_folderIndex;
    CString m_groupName;
    CString m_folderName;
    // After the read the display name of the loaded file; after a page's choice its name as the
    // module lists it (what a load sends).
    CString m_fileName;
    CString m_aplMode;
    CString m_aplPeriod;

    CString m_aplModeKeywords[kNXP9AplEntries];
    CString m_aplPeriodKeywords[kNXP9AplEntries];
    CString m_aplModeLabels[kNXP9AplEntries];
    CString m_aplPeriodLabels[kNXP9AplEntries];

    BOOL m_standardDirty[kNXP9Outputs];
    BOOL m_reread[kNXP9Outputs];
    BOOL m_signalDirty[kNXP9Outputs];
    BOOL m_folderDirty[kNXP9Outputs];
    BOOL m_linesDirty[kNXP9Outputs];
    BOOL m_horizontalDirty[kNXP9Outputs];
    BOOL m_aplModeDirty[kNXP9Outputs];
    BOOL m_aplPeriodDirty[kNXP9Outputs];
    BOOL m_idModeDirty[kNXP9Outputs];
    BOOL m_idTextDirty[kNXP9Outputs];
    BOOL m_idXDirty[kNXP9Outputs];
    BOOL m_idYDirty[kNXP9Outputs];

private:
    BOOL ReadApl(CMainFrame* link);
    // The ID text settings of outputs 3 and 4 (with their own selection). An edit that waits to
    // be sent keeps its value.
    BOOL ReadIdText(CMainFrame* link);
    BOOL ReadOutput(CMainFrame* link, int output);
    BOOL QueryTiming(CMainFrame* link, int output, int& lines, double& horizontal);
    // The send's items of one output; `carried` tells whether its standard or signal went out.
    BOOL SendOutput(CMainFrame* link, int output, CModuleTransfer& progress, BOOL& post, BOOL& carried);
};
