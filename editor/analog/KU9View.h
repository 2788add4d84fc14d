// The KU9 window: the three channel pages on a tab control, and beside them the module-wide
// resolution, audio-video sync and audio timing.
#pragma once

#include "editor/analog/DlgKU9Pages.h"
#include "editor/analog/KU9Res.h"
#include "editor/shell/ModuleEditor.h"

#include "editor/analog/KU9Doc.h"

class CKU9View : public CModuleViewOf<CKU9Doc> {
    DECLARE_DYNCREATE(CKU9View)
public:
    CKU9View();

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The sync list by the frame resets present, the mode shown selected, the timing's bounds
    // and enabling to match.
    void FillSyncCombo();
    // Bounds of the audio timing for sync mode `mode` (by the chosen frame reset's rate).
    void SetDelayRange(int mode);

    afx_msg void OnResolution20();
    afx_msg void OnResolution24();
    afx_msg void OnSelchangeSync();
    afx_msg void OnChangeDelay();
    afx_msg void OnKillfocusDelay();
    afx_msg LRESULT OnFrameResetChanged(WPARAM wParam, LPARAM lParam);

    int m_syncIndex;
    int m_resolutionIndex;
    CString m_delayText;
    CDlgKU9Freq m_freqPage;
    CDlgKU9Amp m_ampPage;
    CDlgKU9AudioClick m_clickPage;
    int m_delayMax;
    int m_delayMin;

protected:
    void InitViewControls() override;
    BOOL HasOwnControls() const override { return TRUE; }
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;

    // Enables the audio timing edit and its labels for a frame-reset mode.
    void EnableDelayControls(int mode);

    // The sync mode the list shows (0 while the document's frame reset is absent).
    int m_shownMode;
    // The controls hold the document's values: until then, filling the delay edit is no edit.
    BOOL m_initialized;

    DECLARE_MESSAGE_MAP()
};
