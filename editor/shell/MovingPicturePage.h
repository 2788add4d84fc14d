// The "Moving Picture" page that the video generator editors share: how the test picture moves
// (a horizontal step in multiples of 4, a vertical step in multiples of the module's unit, a
// period of 1 to 16 and random motion on or off).
//
// The edits are checked on every text change once the page is ready: the number is rounded to
// its step (halves away from zero; the period adds one half and cuts), then stored and reported
// to the view, or refused with a warning naming the limits, after which the stored value returns
// to the edit and its spin. A spin writes its edit's text and lets the edit's handler do the
// work; leaving an edit rewrites its text without a second report.
//
// A module derives a page with its frame (messages and vertical limits) and loads the values
// from its document; controls and their ids are the same in every module's template
// (AddMovingPictureControls).
#pragma once

#include "editor/shell/ModuleEditor.h"
#include "platform/resources.h"

// Controls of the page.
#define IDC_MP_HSTEP         1135
#define IDC_MP_HSTEP_SPIN    1119
#define IDC_MP_VSTEP         1137
#define IDC_MP_VSTEP_SPIN    1016
#define IDC_MP_PERIOD        1136
#define IDC_MP_PERIOD_SPIN   1017
#define IDC_MP_RANDOM_ENABLE 1138
#define IDC_MP_RANDOM_OFF    1139
#define IDC_MP_HSTEP_LABEL   1140
#define IDC_MP_VSTEP_LABEL   1141
#define IDC_MP_PERIOD_LABEL  1142
#define IDC_MP_RANDOM_LABEL  1143

struct MovingPictureFrame {
    UINT horizontalMessage;  // lParam the step
    UINT verticalMessage;    // lParam the step
    UINT periodMessage;      // lParam the period
    UINT randomMessage;      // wParam 1 "Enable", 0 "Disable"
    int verticalUnit;        // the vertical step is a multiple of it (1 or 2)
    int verticalMin;         // accepted vertical steps after rounding
    int verticalMax;
    int verticalBoxMin;      // the limits the refusal names
    int verticalBoxMax;
    int verticalClampMin;    // a stored step outside these is brought inside when the page opens
    int verticalClampMax;
    // Accepted horizontal steps (the refusal names them too).
    int horizontalMin = -252;
    int horizontalMax = 252;
};

// The controls of the page, laid out inside a page template.
void AddMovingPictureControls(DialogTemplate& page);

class CMovingPicturePage : public CModulePage {
    DECLARE_DYNAMIC(CMovingPicturePage)
public:
    CMovingPicturePage(UINT dialogId, const MovingPictureFrame& frame);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Enables or disables every control of the page.
    void EnableControls(BOOL enable);

    int m_random = -1;  // 0 "Enable", 1 "Disable"
    int m_hStep = 0;
    int m_vStep = 0;
    int m_period = 1;
    BOOL m_initialized = FALSE;

protected:
    // Sets m_hStep, m_vStep, m_period and m_random from the module's document.
    virtual void LoadFromDocument() = 0;

    afx_msg void OnChangeHorizontal();
    afx_msg void OnChangeVertical();
    afx_msg void OnChangePeriod();
    afx_msg void OnKillfocusHorizontal();
    afx_msg void OnKillfocusVertical();
    afx_msg void OnKillfocusPeriod();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnRandomEnable();
    afx_msg void OnRandomDisable();

    struct Field;
    Field FieldOf(int editId);
    void OnChange(const Field& field);
    void OnKillfocus(const Field& field);
    // Writes the stored value into the edit (no report) and puts the spin on it.
    void ShowStored(const Field& field);

    MovingPictureFrame m_frame;
    BOOL m_writing = FALSE;     // the page writes an edit's text: store it, do not report it
    BOOL m_spinWriting = FALSE;  // a spin writes the text: report it, leave the spin

    DECLARE_MESSAGE_MAP()
};
