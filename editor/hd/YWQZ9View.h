// The YWQZ9 window: seven pages on a tab control, OK, Cancel (which drops pending changes
// without asking) and Apply. It routes each page's edit to the document's setter or to a
// command sent at once, and tells the pages concerned to re-read the document after a change of
// format, mode, sample structure, signal or operation.
#pragma once

#include "editor/hd/DlgYWQZ9Anc.h"
#include "editor/hd/DlgYWQZ9Pages.h"
#include "editor/hd/DlgYWQZ9Signal.h"
#include "editor/hd/DlgYWQZ9Timecode.h"
#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"

class CYWQZ9View : public CModuleViewOf<CYWQZ9Doc> {
    DECLARE_DYNCREATE(CYWQZ9View)
public:
    CYWQZ9View();

    afx_msg LRESULT OnAudioFrequency(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAudioAmplitude(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAudioClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAudioMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAudioOrigin(WPARAM wParam, LPARAM lParam);

    CDlgYWQZ9Status m_statusPage;
    CDlgYWQZ9Signal m_signalPage;
    CDlgYWQZ9Picture m_picturePage;
    CDlgYWQZ9Video m_videoPage;
    CDlgYWQZ9ANC m_ancPage;
    CDlgYWQZ9Timecode m_timecodePage;
    CDlgYWQZ9Audio m_audioPage;

protected:
    void InitViewControls() override;
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    BOOL CancelAsks() const override { return FALSE; }

    DECLARE_MESSAGE_MAP()
};
