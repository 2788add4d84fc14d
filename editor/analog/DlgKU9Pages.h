// The three tab pages of the KU9 window: one control per channel, each channel but the first
// with a "Link to Ch1" box that makes it follow channel 1.
#pragma once

#include "editor/analog/KU9Res.h"
#include "editor/shell/ModuleEditor.h"

#include "editor/analog/KU9Doc.h"

// "Frequency": a list of the 32 audio frequencies per channel.
class CDlgKU9Freq : public CModulePageOf<CKU9Doc> {
    DECLARE_DYNAMIC(CDlgKU9Freq)
public:
    CDlgKU9Freq();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The selected entry of the channel's list as Hz, reported to the view.
    void ReportFrequency(int listId, int channel);
    void CopyChannel1(int channel);

    afx_msg void OnSelchangeChannel1();
    afx_msg void OnSelchangeChannel(UINT listId);
    afx_msg void OnLinkChannel(UINT boxId);

    int m_selection[8];

    DECLARE_MESSAGE_MAP()
};

// "Amplitude": an edit with a spin per channel, in dBFS.
class CDlgKU9Amp : public CModulePageOf<CKU9Doc> {
    DECLARE_DYNAMIC(CDlgKU9Amp)
public:
    CDlgKU9Amp();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void LoadFromDocument();
    // Ranges and positions of the spins, and the edits' texts; TRUE when the spins wrote every
    // edit with its text.
    BOOL InitSpins();

    afx_msg void ReportAmplitude(UINT editId);
    afx_msg void OnChangeChannel1();
    afx_msg void OnChangeChannel(UINT editId);
    afx_msg void OnLinkChannel(UINT boxId);

    CString m_text[8];
    int m_value[8];
    BOOL m_initialized;

protected:
    CSpinButtonCtrl* Spin(int channel) const;
    DECLARE_MESSAGE_MAP()
};

// "Audio Click": a list of click periods ("Off", "1 Sec" .. "4 Sec") per channel.
class CDlgKU9AudioClick : public CModulePageOf<CKU9Doc> {
    DECLARE_DYNAMIC(CDlgKU9AudioClick)
public:
    CDlgKU9AudioClick();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void ReportClick(int listId, int channel);
    void CopyChannel1(int channel);

    afx_msg void OnSelchangeChannel1();
    afx_msg void OnSelchangeChannel(UINT listId);
    afx_msg void OnLinkChannel(UINT boxId);

    int m_selection[8];

    DECLARE_MESSAGE_MAP()
};
