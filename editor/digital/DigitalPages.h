// The tab pages of the JQB9 and YJQB9 windows: one class per page, shared by both modules and
// told which module it serves by its message table (DigitalRes.h) and the `hd` flag.
#pragma once

#include "editor/controls/TimeCtrl.h"
#include "editor/digital/DigitalAudioPage.h"
#include "editor/digital/DigitalBlackPage.h"
#include "editor/digital/DigitalOverlayPage.h"
#include "editor/digital/DigitalPage.h"
#include "editor/digital/DigitalSignalPage.h"
#include "editor/shell/MovingPicturePage.h"

// ---- Moving picture --------------------------------------------------------------------------------
// The shared moving-picture body; the JQB9 takes its vertical frame from output 1's format when
// the page opens (steps of 2 up to 244 for "525-143", else steps of 1 up to 255).
class CDigitalPicturePage : public CMovingPicturePage {
    DECLARE_DYNAMIC(CDigitalPicturePage)
public:
    CDigitalPicturePage(UINT dialogId, const DigitalMessages& messages, BOOL hd);

protected:
    void LoadFromDocument() override;
    BOOL m_hd;
};

// ---- Video -----------------------------------------------------------------------------------------
// Y, Pb, Pr and the AV timing mode (CPU firmware 3.1 or later); the JQB9 also EDH and resolution.
// Each click is reported at once; the page keeps nothing of its own.
class CDigitalVideoPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalVideoPage)
public:
    using CDigitalPage::CDigitalPage;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_y = -1, m_pb = -1, m_pr = -1, m_edh = -1, m_bits = -1, m_avTiming = -1;  // 0 first button

protected:
    afx_msg void OnRadio(UINT id);
    DECLARE_MESSAGE_MAP()
};

// ---- Timecode (YJQB9) -------------------------------------------------------------------------------
// Source and offset of each output's time code; output 2's controls are disabled on a module
// with one output.
class CDigitalTimecodePage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalTimecodePage)
public:
    using CDigitalPage::CDigitalPage;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CTimeFrameOffsetCtrl m_offset2;
    CTimeFrameOffsetCtrl m_offset1;
    BOOL m_ready = FALSE;

protected:
    void FillTimecode();
    void OnSource(int output);
    void OnOffset(int output);
    afx_msg void OnSource1() { OnSource(0); }
    afx_msg void OnSource2() { OnSource(1); }
    afx_msg void OnOffset1() { OnOffset(0); }
    afx_msg void OnOffset2() { OnOffset(1); }
    DECLARE_MESSAGE_MAP()
};
