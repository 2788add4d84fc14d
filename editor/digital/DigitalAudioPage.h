// The Embedded audio pages of the JQB9 and YJQB9 windows.
//
// One page edits the embedded audio of one output ("Audio" output 1, "Black (Audio)" the black
// output): four groups, each with its status, emphasis, sampling and resolution, and four
// channels per group with a tone, an amplitude and an audio click. One group and one channel are
// shown at a time from the page's own copy of the document's audio, taken when the page opens;
// every change is reported at once. "Link to channel 1" (kept by the page only) makes channels
// 2 to 4 of a group follow channel 1.
//
// On the JQB9 groups 2 to 4 need a 270 Mb/s format: they cannot be chosen while the output
// plays "525-143", and a change of the output's rate disables them.
#pragma once

#include "editor/digital/DigitalPage.h"
#include "platform/framework.h"

// ---- Embedded audio --------------------------------------------------------------------------------
class CDigitalAudioPage : public CDigitalPage {
    DECLARE_DYNAMIC(CDigitalAudioPage)
public:
    using CDigitalPage::CDigitalPage;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_secondSet = 0;  // 0 output 1, 1 output 2; set by the view before the page is created

    // The values exchanged with the controls (list indexes; radios from 0).
    int m_click = -1;
    int m_channel = 0;     // 0..3
    int m_emphasis = -1;
    int m_frequency = -1;  // index in the frequency list
    int m_group = 0;       // 0..3
    int m_resolution = -1;  // 0 "20 bits", 1 "24 bits"
    int m_sampling = -1;
    int m_status = -1;  // 0 "Enable", 1 "Disable"

    BOOL m_groups234Available = TRUE;  // JQB9: the output's format is not "525-143"
    BOOL m_linkToChannel1[kAudioGroups] = {};
    EmbeddedAudioGroup m_audio[kAudioGroups];

    // The value a frequency list item stands for: -1 "Inactive", 0 "Silence", else its Hz.
    static int FrequencyOfItem(const char* text);

protected:
    void LoadAudioBlock();
    void ShowGroup();
    void ShowChannel();
    void InitAmplitudeSpin();
    void SetGroupStatus(int status);
    void SetResolution(int bits);
    // The amplitude field and its spin show `value`; nothing is reported.
    void WriteAmplitude(int value);
    // A channel edit of the current group: to the current channel, and to channels 2 to 4 as
    // well when it is channel 1 and they are linked to it.
    template <class Apply>
    void EditChannel(UINT message, int value, Apply apply);

    EmbeddedAudioGroup& Group() { return m_audio[m_group]; }
    EmbeddedAudioChannel& Channel() { return m_audio[m_group].channels[m_channel]; }
    UINT Message(const UINT (&pair)[kDigitalOutputs]) const { return pair[m_secondSet ? 1 : 0]; }
    WPARAM ChannelAddress(int channel) const
    {
        return static_cast<WPARAM>(m_group * kAudioGroupChannels + channel);
    }

    afx_msg void OnGroup(UINT id);
    afx_msg void OnChannel(UINT id);
    afx_msg void OnStatusEnable() { SetGroupStatus(1); }
    afx_msg void OnStatusDisable() { SetGroupStatus(0); }
    afx_msg void OnResolution20() { SetResolution(20); }
    afx_msg void OnResolution24() { SetResolution(24); }
    afx_msg void OnSelchangeEmphasis();
    afx_msg void OnSelchangeSampling();
    afx_msg void OnSelchangeFrequency();
    afx_msg void OnSelchangeClick();
    afx_msg void OnLinkToChannel1();
    afx_msg void OnUpdateAmplitude();
    afx_msg void OnKillfocusAmplitude();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    LRESULT OnFormatChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Guards of the amplitude field: the page writes the text itself; the text is rewritten on
    // leaving the field; the text comes from the spin; the page is ready.
    BOOL m_showingChannel = FALSE, m_leavingField = FALSE, m_spinMoved = FALSE, m_ready = FALSE;
};

// The page's dialog template in the module's form; `sd` for the SD module (JQB9).
DialogTemplate DigitalAudioPageTemplate(UINT id, UINT form, bool sd);
