// The windows of the JQB9 and YJQB9 digital video generators: one view design whose tab pages
// edit the shared document. The view turns each page edit into a setter call, answers the
// pages' timing questions with a fresh read, and after Apply tells the pages what the
// instrument changed. The YJQB9 view adds the "Timecode" tab (hardware that takes time code and
// an installed NAV9 module) and stores the other modules' relayed clock families.
#pragma once

#include <functional>
#include <vector>

#include "editor/digital/DigitalDoc.h"
#include "editor/digital/DigitalPages.h"
#include "editor/digital/DigitalRes.h"

struct DigitalViewLayout {
    UINT form;
    UINT signal, picture, overlay, audio, video, black, timecode;  // timecode 0: none
};

class CDigitalGeneratorView : public CModuleViewOf<CDigitalGeneratorDoc> {
    DECLARE_DYNAMIC(CDigitalGeneratorView)
public:
    CDigitalGeneratorView(const DigitalViewLayout& layout, const DigitalMessages& messages, BOOL hd);

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const DigitalMessages& Messages() const { return m_messages; }
    BOOL TwoOutputs() const { return m_twoOutputs; }

    CDigitalSignalPage m_signalPage;
    CDigitalPicturePage m_picturePage;
    CDigitalOverlayPage m_overlayPage;
    CDigitalAudioPage m_audioPage;
    CDigitalVideoPage m_videoPage;
    CDigitalBlackPage m_blackPage;
    CDigitalAudioPage m_blackAudioPage;
    CDigitalTimecodePage m_timecodePage;

protected:
    void InitViewControls() override;
    void OnModuleHint(LPARAM lHint, CObject* pHint) override;
    void RefreshPagesAfterApply() override;
    BOOL ApplyStaysWhileModified() const override { return TRUE; }
    BOOL CancelAsks() const override { return !m_hd; }

private:
    using Edit = std::function<void(CDigitalGeneratorDoc&, WPARAM, LPARAM)>;
    struct EditEntry {
        UINT message;
        Edit edit;
    };
    void BuildEdits();
    void Map(UINT message, Edit edit);
    BOOL HasTimecodeTab() const;

    DigitalViewLayout m_layout;
    const DigitalMessages& m_messages;
    BOOL m_hd;
    BOOL m_twoOutputs = FALSE;
    std::vector<EditEntry> m_edits;
};

class CJQB9View : public CDigitalGeneratorView {
    DECLARE_DYNCREATE(CJQB9View)
public:
    CJQB9View();
};

class CYJQB9View : public CDigitalGeneratorView {
    DECLARE_DYNCREATE(CYJQB9View)
public:
    CYJQB9View();
    DECLARE_MESSAGE_MAP()
};
