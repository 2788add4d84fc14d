// The JQB9 (SD) and YJQB9 (HD) digital video generators as the editor holds them between reading
// and sending: one design, CDigitalGeneratorDoc, with the YJQB9's differences chosen by its
// `m_hd` flag. The signal, picture and logo catalogues of the module's folders, what output 1
// shows, its timing, moving picture, overlays, embedded audio and video switches, and with a
// second output its standard, signal, timing and audio; the YJQB9 adds the time code of both
// outputs and the HD clock families of the other modules.
//
// Every setter marks the document modified, stores the value, raises the parameter's dirty flag
// and tells the views with the setter's hint; none checks a range (the pages do).
#pragma once

#include "editor/shell/ActiveSignal.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/OverlaySend.h"

// Longest time-code offset kept from the instrument (longer replies are cut).
constexpr int kTimecodeOffsetMax = 259;
constexpr int kDigitalOutputs = 2;
constexpr int kAudioGroups = 4;

// Keyword tables of the instrument; an index outside gives the first keyword.
int StandardFromKeyword(const CString& keyword);  // "D2_NTSC" 0, "D1_NTSC" 1, "D1_PAL" 2, else -1
const char* StandardKeyword(int index);
const char* BlackSignalKeyword(int index);  // "BLAC", "GRAY", "FF50P", "WHIT"
// HD formats 0 to 19 ("HD1080_60I" ... "HD720_23P"); FormatKeyword gives "HD1080_60I" outside.
constexpr int kHdFormatCount = 20;
const char* FormatKeyword(int index);
int FormatFromKeyword(const CString& keyword);  // -1 for any other text
// HdClockFamily of a YJQB9 signal group by its display name ("1080 59.94i" -> HDCLOCK_74_18);
// 0 for a name outside the 19 known ones.
int ClockFamilyOfGroup(const CString& displayName);
// The CPU firmware gate of the AV timing mode (3.1 or later).
BOOL FirmwareHasAvTiming(CMainFrame* link);

// Hints of the setters (lHint of UpdateAllViews); only kHintFormat makes the views do more
// than enable "Apply".
enum DigitalHint : long {
    kHintFormat = 1,
    kHintSignalSet = 2,
    kHintSignal = 3,
    kHintOut1Vertical = 4,
    kHintOut1Horizontal = 5,
    kHintMoveHorizontal = 6,
    kHintMoveVertical = 7,
    kHintMovePeriod = 8,
    kHintMoveRandom = 9,
    kHintLogoState = 10,
    kHintLogoName = 11,
    kHintLogoX = 12,
    kHintLogoY = 13,
    kHintTextState = 14,
    kHintText = 15,
    kHintTextX = 16,
    kHintTextY = 17,
    kHintCircleState = 18,
    kHintCircleX = 19,
    kHintCircleY = 20,
    kHintCircleDiameter = 21,
    kHintAudioStatus = 22,  // output 2: + 16 (38 ...)
    kHintAudioEmphasis = 23,
    kHintAudioSampling = 24,
    kHintAudioBits = 25,
    kHintAudioFrequency = 26,  // output 2: + 16 (42 ...)
    kHintAudioAmplitude = 27,
    kHintAudioClick = 28,
    kHintVideoY = 29,
    kHintVideoPb = 30,
    kHintVideoPr = 31,
    kHintVideoBits = 32,
    kHintVideoEdh = 33,
    kHintOut2Vertical = 34,
    kHintOut2Horizontal = 35,
    kHintOut2Standard = 36,
    kHintOut2Signal = 37,
    kHintOut2Bits = 45,
    kHintOut2Edh = 46,
    kHintFramePicture = 47,
    kHintPictureSet = 48,
    kHintPicture = 49,
    kHintBlink = 50,
    kHintAvTiming = 51,
    kHintTimecodeSource = 52,  // output 2: 58
    kHintTimecodeOffset = 53,  // output 2: 59
};

// Dirty flags of one embedded audio group and its four channels.
struct AudioGroupDirty {
    BOOL status = FALSE, preEmphasis = FALSE, bits = FALSE, sampling = FALSE;
    BOOL amplitude[kAudioGroupChannels] = {}, frequency[kAudioGroupChannels] = {}, click[kAudioGroupChannels] = {};
};

class CDigitalGeneratorDoc : public CModuleDoc {
    DECLARE_DYNAMIC(CDigitalGeneratorDoc)
public:
    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;

    BOOL IsHd() const { return m_hd; }
    // "/F0:/<module>/<what>".
    CString Folder(const char* what) const;

    // ---- setters (the views' page edits)
    void SetFormat(int index, const char* name);
    void SetSignalSet(int index, const char* name);
    void SetSignal(int index, const char* name);
    void SetFramePicture(int flag);
    void SetPictureSet(int index, const char* name);
    void SetPicture(int index, const char* name);
    void SetOut1Vertical(int lines);
    void SetOut1Horizontal(double seconds);
    void SetMoveHorizontal(int value);
    void SetMoveVertical(int value);
    void SetMovePeriod(int value);
    void SetMoveRandom(int value);
    void SetLogoState(int state);
    void SetLogoName(const char* name);
    void SetLogoX(double x);
    void SetLogoY(double y);
    void SetTextState(int state);
    void SetText(const char* text);
    void SetTextX(int x);
    void SetTextY(int y);
    void SetCircleState(int state);
    void SetCircleX(int x);
    void SetCircleY(int y);
    void SetCircleDiameter(int diameter);
    void SetBlink(int code);
    // output 0 or 1; group 0-3; channel (group x 4 + channel in group) 0-15.
    void SetAudioStatus(int output, int group, int value);
    void SetAudioEmphasis(int output, int group, int value);
    void SetAudioSampling(int output, int group, int value);
    void SetAudioBits(int output, int group, int value);
    void SetAudioFrequency(int output, int channel, int value);
    void SetAudioAmplitude(int output, int channel, int value);
    void SetAudioClick(int output, int channel, int value);
    void SetVideoY(int value);
    void SetVideoPb(int value);
    void SetVideoPr(int value);
    void SetVideoBits(int value);
    void SetVideoEdh(int value);
    void SetAvTiming(int value);
    void SetOut2Vertical(int lines);
    void SetOut2Horizontal(double seconds);
    void SetOut2Standard(int index);
    void SetOut2Signal(int index);
    void SetOut2Bits(int value);
    void SetOut2Edh(int value);
    void SetTimecodeSource(int output, int value);
    void SetTimecodeOffset(int output, const char* text);

    // The view's Apply: each returns the flag and clears it.
    BOOL TestAndClearSignalRefresh() { return TestAndClear(m_refreshSignalPage); }
    BOOL TestAndClearBlackRefresh() { return TestAndClear(m_refreshBlackPage); }
    BOOL TestAndClearLogoRefresh() { return TestAndClear(m_refreshLogo); }
    BOOL TestAndClearTextRefresh() { return TestAndClear(m_refreshText); }

    // Output 1's (2's) timing again from the instrument (the module is selected first).
    BOOL RereadOutput1Timing(int& lines, double& seconds);
    BOOL RereadOutput2Timing(int& lines, double& seconds);

    // ---- catalogues and what output 1 shows
    SignalCatalog m_signalGroups;
    PictureCatalog m_pictureCatalog;
    ActiveSignalInfo m_activeSignal;

    int m_out1Vertical = 0;
    double m_out1Horizontal = 0.0;  // seconds
    int m_moveHorizontal = 0, m_moveVertical = 0, m_movePeriod = 1, m_moveRandom = 0;
    LogoList m_logo;
    TextOverlay m_text;
    CircleOverlay m_circle;
    int m_blink = 0;  // 0 off, 2 fast, 3 slow
    EmbeddedAudioGroup m_audio[kDigitalOutputs][kAudioGroups];
    int m_videoY = 1, m_videoPb = 1, m_videoPr = 1;
    int m_videoBits = 10, m_videoEdh = 0;  // JQB9
    int m_avTiming = 0;

    BOOL m_twoOutputs = FALSE;
    int m_out2Standard = 0;  // JQB9: SD standard index; YJQB9: HD format index
    int m_out2Signal = 0;
    int m_out2Vertical = 0;
    double m_out2Horizontal = 0.0;  // seconds
    int m_out2Edh = 0, m_out2Bits = 10;  // JQB9

    // YJQB9: time code of outputs 1 and 2 (source 0 DIS, 1 TOD, 2 PCOU; offset as the
    // instrument gives it, "h,m,s,f"), and the module's hardware takes it.
    BOOL m_timecodeCapable = FALSE;
    int m_tcSource[kDigitalOutputs] = {0, 0};
    CString m_tcOffset[kDigitalOutputs];

    // ---- dirty and refresh flags
    BOOL m_signalLoadDirty[3] = {};  // by SetFramePicture(0), SetSignalSet, SetSignal
    BOOL m_pictureLoadDirty[2] = {};  // by SetPictureSet, SetPicture
    BOOL m_out1VerticalDirty = FALSE, m_out1HorizontalDirty = FALSE;
    MovingPictureDirty m_movingDirty;
    OverlayDirty m_overlayDirty;
    AudioGroupDirty m_audioDirty[kDigitalOutputs][kAudioGroups];
    BOOL m_videoYDirty = FALSE, m_videoPbDirty = FALSE, m_videoPrDirty = FALSE, m_videoBitsDirty = FALSE,
         m_videoEdhDirty = FALSE, m_avTimingDirty = FALSE;
    BOOL m_out2StandardDirty = FALSE, m_out2SignalDirty = FALSE, m_out2VerticalDirty = FALSE,
         m_out2HorizontalDirty = FALSE, m_out2EdhDirty = FALSE, m_out2BitsDirty = FALSE;
    BOOL m_tcSourceDirty[kDigitalOutputs] = {}, m_tcOffsetDirty[kDigitalOutputs] = {};

    BOOL m_refreshSignalPage = FALSE, m_reReadText = FALSE, m_refreshLogo = FALSE, m_refreshBlackPage = FALSE;
    BOOL m_refreshText = FALSE;

protected:
    CDigitalGeneratorDoc(const char* moduleName, UINT applyQuestionId, BOOL hd);

    // The YJQB9 asks the other modules' clock families before it selects itself.
    virtual BOOL ReadPeers(CMainFrame*) { return TRUE; }

private:
    static BOOL TestAndClear(BOOL& flag)
    {
        const BOOL was = flag;
        flag = FALSE;
        return was;
    }

    BOOL ReadTimecodeGate(CMainFrame* link);
    BOOL ResolveActiveSignal(CMainFrame* link);
    BOOL QueryOutput1Standard(CMainFrame* link, int& index);
    BOOL ReadAudio(CWJQB9& cat, int output, CStatusProgress& progress);
    BOOL ReadTiming(CMainFrame* link, const char* query, int& lines, double& seconds);
    BOOL RereadLogo(CMainFrame* link);
    BOOL RereadTextOverlay(CMainFrame* link);
    BOOL SendLoads(CMainFrame* link, BOOL& loaded, BOOL& frameReset);
    BOOL SendAudio(CMainFrame* link, int output, CStatusProgress& progress);

    BOOL m_hd;
};
