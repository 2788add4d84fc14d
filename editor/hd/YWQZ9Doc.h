// The YWQZ9 3G HD video generator module's settings as the editor holds them between reading and
// sending: output mode, format and sample structure, the signal list with the eight zoneplates,
// timing, moving picture, video components, the ANC packet with its user data words, time code,
// eight embedded-audio groups, the zoneplate coefficients and the status page's texts.
//
// Every setter marks the document modified, stores the value, raises the dirty flags of the
// commands that carry it and tells the views by its hint. Apply sends one command per raised flag
// in the order of YWQZ9Dirty (the audio groups in their place between the moving picture and the
// video components) and lowers each flag as its command goes out.
//
// Texts are character arrays of fixed size: a longer text is cut, and control characters never
// enter one (every text may end up inside a command line).
#pragma once

#include <initializer_list>
#include <vector>

#include "editor/shell/ModuleEditor.h"

constexpr int kYWQZ9TextSize = 260;        // a text member with its terminator
constexpr int kYWQZ9SignalRoom = 500;      // names the signal list has room for
constexpr int kYWQZ9MaxListSignals = 492;  // names taken from the instrument's list
constexpr int kYWQZ9Zoneplates = 8;        // zoneplate kinds, appended after the list signals
constexpr int kYWQZ9AudioGroups = 8;       // A1..A4, then B1..B4
constexpr int kYWQZ9AudioChannels = 4;     // per group
constexpr int kYWQZ9OriginSize = 16;       // an audio channel's origin text with its terminator
constexpr int kYWQZ9Words = 256;           // room for ANC user data words
constexpr int kYWQZ9DiagTexts = 10;        // texts of the status page

// ---- zoneplate -----------------------------------------------------------------------------------
// The twelve values of a zoneplate, in the order of their commands.
enum ZoneplateValue {
    ZP_AMPLITUDE,
    ZP_FREQUENCY,
    ZP_KX,
    ZP_KX2,
    ZP_KXY,
    ZP_KY,
    ZP_KY2,
    ZP_K,
    ZP_KXT,
    ZP_KYT,
    ZP_KT,
    ZP_KT2,
    kZoneplateValues
};
// Changed flags: the twelve values, then these.
enum ZoneplateFlag { ZP_Y_STATE = kZoneplateValues, ZP_PB_STATE, ZP_PR_STATE, ZP_WAVEFORM, kZoneplateFlags };

struct ZoneplateParams {
    double value[kZoneplateValues] = {};
    int timeReset = 0;  // sent only by the dialog's "Apply T Reset"
    int yState = 0;     // Y (or G, X) channel on
    int pbState = 0;    // Pb (Cb, B, Y) channel on
    int prState = 0;    // Pr (Cr, R, Z) channel on
    int waveform = 0;   // 0 sine, 1 triangle, other square
    int saveSlot = 0;   // user memory chosen for "Save" (0 or 1); only in the dialog's copy
    BOOL changed[kZoneplateFlags] = {};
};

// Header of value i's command ("OUTP1:ZONE:AMPL" ...).
const char* ZoneplateValueHeader(int value);

// ---- audio ---------------------------------------------------------------------------------------
struct YWQZ9AudioChannel {
    int amplitude = -20;
    double frequency = 1000.0;
    int click = 0;
    int mode = 0;  // 0 "INAC", 1 "ACT", 2 "MUTE"
    char origin[kYWQZ9OriginSize] = {};
    BOOL amplitudeDirty = FALSE;
    BOOL frequencyDirty = FALSE;
    BOOL clickDirty = FALSE;
    BOOL modeDirty = FALSE;
    BOOL originDirty = FALSE;
};

struct YWQZ9AudioGroup {
    int state = 0;
    int sampling = 0;  // 0 "FRAM", 1 "NOFR", 2 "ASYN"
    YWQZ9AudioChannel channel[kYWQZ9AudioChannels];
    BOOL stateDirty = FALSE;
    BOOL samplingDirty = FALSE;
};

// ---- dirty flags -------------------------------------------------------------------------------
// One flag per command of Apply, in the order Apply sends them. The audio groups go out after
// the moving picture (their flags are in YWQZ9AudioGroup); the initial time code is sent only
// by the time code page's "Set".
enum YWQZ9Dirty {
    YD_MODE,
    YD_FORMAT,
    YD_SAMPLE_STRUCTURE,
    YD_TRIGGER,
    YD_BLACK,
    YD_DUAL_HD,
    YD_TIMING_REFERENCE,
    YD_OPERATION,
    YD_PAYLOAD_ID,
    YD_SIGNAL,
    YD_ALPHA,
    YD_VERTICAL_DELAY,
    YD_HORIZONTAL_DELAY,
    YD_MOVE_HORIZONTAL,
    YD_MOVE_VERTICAL,
    YD_MOVE_PERIOD,
    YD_MOVE_RANDOM,
    YD_VIDEO_Y,
    YD_VIDEO_PB,
    YD_VIDEO_PR,
    YD_AV_TIMING,
    YD_EDGE_FILTER,
    YD_ANC_DID,
    YD_ANC_SDID,
    YD_ANC_DATA_COUNT,
    YD_ANC_CHECKSUM_AUTO,
    YD_ANC_CHECKSUM,
    YD_ANC_FIELD,
    YD_ANC_LINES,
    YD_ANC_SAMPLE,
    YD_ANC_VIDEO_CHANNEL,
    YD_ANC_LOCATION,
    YD_ANC_OUTPUT_MODE,
    YD_ANC_PARITY,
    YD_ANC_WORDS,
    YD_TIMECODE_SOURCE,
    YD_TIMECODE_OFFSET,
    YD_LTC,
    YD_ATC_VITC,
    YD_DROP_FRAME,
    YD_TIMECODE_INIT,
    kYWQZ9DirtyCount
};

// Hints the setters pass to UpdateAllViews.
enum YWQZ9Hint : long {
    YH_FORMAT = 1,
    YH_SIGNAL = 3,
    YH_VERTICAL_DELAY = 4,
    YH_HORIZONTAL_DELAY = 5,
    YH_MODE = 6,
    YH_BLACK = 7,
    YH_MOVE_HORIZONTAL = 8,
    YH_MOVE_VERTICAL = 9,
    YH_MOVE_PERIOD = 10,
    YH_MOVE_RANDOM = 11,
    YH_VIDEO_Y = 12,
    YH_VIDEO_PB = 13,
    YH_VIDEO_PR = 14,
    YH_OPERATION = 15,
    YH_TRIGGER = 16,
    YH_SAMPLE_STRUCTURE = 17,
    YH_ANC_DID = 18,
    YH_ANC_SDID = 19,
    YH_ANC_DATA_COUNT = 20,
    YH_ANC_CHECKSUM = 21,
    YH_ANC_LINES = 22,
    YH_ANC_SAMPLE = 23,
    YH_ANC_WORDS = 24,
    YH_ANC_VIDEO_CHANNEL = 25,
    YH_ANC_OUTPUT_MODE = 26,
    YH_ANC_PARITY = 27,
    YH_TIMECODE_SOURCE = 28,
    YH_LTC = 29,
    YH_ATC_VITC = 30,
    YH_DROP_FRAME = 32,
    YH_TIMECODE_OFFSET = 33,
    YH_ANC_LOCATION = 34,
    YH_AUDIO_GROUP_STATE = 36,
    YH_AUDIO_GROUP_SAMPLING = 37,
    YH_AUDIO_FREQUENCY = 38,
    YH_AUDIO_AMPLITUDE = 39,
    YH_AUDIO_CLICK = 40,
    YH_AUDIO_MODE = 41,
    YH_PAYLOAD_ID = 42,
    YH_ALPHA = 43,
    YH_DUAL_HD = 44,
    YH_AUDIO_ORIGIN = 49,
    YH_AV_TIMING = 50,
    YH_ANC_FIELD = 51,
    YH_EDGE_FILTER = 52,
    YH_TIMING_REFERENCE = 53,
};

// The word buffer of the ANC pages: what SetAncWords copies into the document.
extern int g_ancUserDataWords[kYWQZ9Words];

class CYWQZ9Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CYWQZ9Doc)
public:
    CYWQZ9Doc();

    // The status, then the settings. A failed status read keeps the window from opening; a
    // failed settings read is reported and the window opens with what was read.
    BOOL OnNewDocument() override { return DefaultOnNewDocument(this); }
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL ReadFromInstrument() override;
    // The texts of the status page; isUpdate 1 from its "Update" button.
    BOOL ReadStatus(int isUpdate);
    void ReadAudio();
    void ReadAnc();
    void ReadAncPayload();
    void ReadTimecode();
    // A quoted status reply of ':'-separated fields: the text after the second ':' (with
    // withInput, after a third) up to the closing quote. 1 when stored, -1 for "No Input
    // Signal", 0 (text unchanged) when the reply is not of that shape.
    static int ParseStatusField(const CString& reply, char* text, int withInput);
    // "OUTP1:ZONE:DAT?"'s quoted fields into a zoneplate record, as far as they go.
    static void ParseZoneplateData(const CString& reply, ZoneplateParams& zoneplate);

    // The dirty settings in their order; FALSE at the first command that could not be sent
    // (its flag and those after it stay raised).
    BOOL SendToInstrument() override;
    // The command of one dirty flag (the user-data-word flag's first command).
    CString SettingCommand(YWQZ9Dirty flag) const;
    // The user data words as payload commands of up to 60 words each (at least one command).
    std::vector<CString> PayloadCommands() const;

    // ---- sent at once (these go to this document's own module) ----
    // The record's changed values; each flag is lowered as its command goes out.
    void SendZoneplate(ZoneplateParams* params);
    void SaveZoneplate(int memory);
    void SetZoneplateTimeReset(int state);
    // Sends a pending zoneplate choice, then reads the module's zoneplate into m_zoneplate.
    void SelectZoneplate();
    // The initial time code and "OUTP1:TIMEC:SET", when the initial time was changed.
    void SendTimecodeInit();
    // The CRC counters cleared; FALSE when the command could not be sent.
    BOOL ClearStatusErrors();
    void SetAncOutputSingle();
    void ClearAncUserData();

    // ---- setters (Apply sends what they mark) ----
    void SetFormat(int index);
    void SetSignal(int index);
    void SetVerticalDelay(int lines);
    void SetHorizontalDelay(double seconds);
    void SetMode(int mode);
    void SetBlack(int black);
    void SetMoveHorizontal(int step);
    void SetMoveVertical(int step);
    void SetMovePeriod(int period);
    void SetMoveRandom(int random);
    void SetVideoY(int on);
    void SetVideoPb(int on);
    void SetVideoPr(int on);
    void SetOperation(int operation);
    void SetTrigger(int trigger);
    void SetSampleStructure(int index);
    void SetAncDid(int did);
    void SetAncSdid(int sdid);
    void SetAncDataCount(int count);
    void SetAncChecksum(int checksum);
    void SetAncChecksumAuto(int automatic);
    void SetAncLine(int field, int line);
    void SetAncSample(int sample);
    // The first `count` words of g_ancUserDataWords (at most the document's room).
    void SetAncWords(int count);
    void SetAncVideoChannel(int channel);
    void SetAncOutputMode(int mode);
    void SetAncParity(int parity);
    void SetTimecodeSource(int source);
    void SetLtcEnable(int on);
    void SetAtcVitcEnable(int on);
    void SetDropFrame(int on);
    void SetTimecodeOffset(const char* text);
    void SetAncLocation(int location);
    void SetAudioGroupState(int group, int state);
    void SetAudioGroupSampling(int group, int sampling);
    void SetAudioFrequency(int group, int channel, double hz);
    void SetAudioAmplitude(int group, int channel, int amplitude);
    void SetAudioClick(int group, int channel, int click);
    void SetAudioMode(int group, int channel, int mode);
    void SetPayloadIdEnable(int on);
    void SetAlpha(int index);
    void SetDualHdContent(int content);
    void SetAudioOrigin(int group, int channel, const char* text);
    void SetAvTiming(int on);
    void SetAncField(int field);
    void SetEdgeFilter(int on);
    void SetTimingReference(int reference);
    // Marks the document modified but tells no view; only SendTimecodeInit sends it.
    void SetTimecodeInit(const char* text);

    BOOL IsDirty(YWQZ9Dirty flag) const { return m_dirty[flag]; }

    // ---- settings ----
    int m_trigger = 0;
    char m_inputStatusText[kYWQZ9TextSize] = {};
    int m_operation = 0;
    int m_format = 0;
    int m_signal = 0;
    int m_zoneplateIndex = -1;
    int m_lastListSignal = -1;
    // Every name starts empty; only the terminators are set (the room is large, and a name is
    // never read beyond its end).
    char m_signalNames[kYWQZ9SignalRoom][kYWQZ9TextSize];
    char m_operationText[kYWQZ9TextSize] = {};
    char m_standardText[kYWQZ9TextSize] = {};
    int m_payloadIdEnable = 0;
    int m_verticalDelay = 0;
    double m_horizontalDelay = 0.0;  // seconds
    int m_mode = 0;
    int m_black = 0;
    int m_sampleStructure = 0;
    int m_alpha = 0;
    int m_dualHdContent = 0;
    int m_timingReference = 0;
    int m_moveHorizontal = 0;
    int m_moveVertical = 0;
    int m_movePeriod = 0;
    int m_moveRandom = 0;
    int m_videoY = 0;
    int m_videoPb = 0;
    int m_videoPr = 0;
    int m_avTiming = 0;
    int m_edgeFilter = 0;
    int m_ancDid = 0;
    int m_ancSdid = 0;
    int m_ancDataCount = 0;  // its low 8 bits count the user data words
    int m_ancWords[kYWQZ9Words] = {};
    int m_ancChecksum = 0;
    int m_ancChecksumAuto = 0;
    int m_ancLine[2] = {};
    int m_ancSample = 0;
    int m_ancVideoChannel = 0;  // 1 chroma, other luma
    int m_ancLocation = 0;      // 0 link A, other link B
    int m_ancOutputMode = 0;    // 0 disabled, 1 continuous, other single
    int m_ancParity = 0;        // 0 manual, other automatic
    int m_ancField = 0;
    BOOL m_nav9Present = FALSE;
    int m_timecodeSource = 0;  // 0 time of day, other program counter
    char m_timecodeOffset[kYWQZ9TextSize] = {};
    char m_timecodeInit[kYWQZ9TextSize] = {};
    int m_ltcEnable = 0;
    int m_atcVitcEnable = 0;
    int m_dropFrame = 0;
    ZoneplateParams m_zoneplate;
    YWQZ9AudioGroup m_audio[kYWQZ9AudioGroups];
    // 0 temperature, 1 FPGA version, 2 PLL, 3 DDS, 4 Y CRC errors, 5 C CRC errors, 6..9 voltages
    char m_diagText[kYWQZ9DiagTexts][kYWQZ9TextSize] = {};

protected:
    BOOL SelectOrReport(CMainFrame* link);
    // The module selected for a command sent at once; with reportFailure, "Failed INST:SEL".
    BOOL SelectForCommand(CMainFrame*& link, BOOL reportFailure);
    BOOL SendAudioGroup(CMainFrame* link, int group, CStatusProgress& progress);
    void StoreSignalList(const CString& reply);
    // The first stored signal name equal to `name`, else 0.
    int FindSignal(const CString& name) const;

    // Marks the document modified, raises `flags` and tells the views `hint`.
    void Changed(std::initializer_list<YWQZ9Dirty> flags, LPARAM hint);
    YWQZ9AudioChannel* Channel(int group, int channel);

    BOOL m_dirty[kYWQZ9DirtyCount] = {};
};

// ---- keywords ------------------------------------------------------------------------------------
// Index -> keyword with each list's own fallback, and keyword -> index by exact comparison.
const char* YWQZ9ModeKeyword(int mode);  // outside 0..8: "MODE_3GA_2K"
int YWQZ9ModeIndex(const char* keyword);
const char* YWQZ9FormatKeyword(int mode, int format);  // mode outside 0..8: "HD1080_60P"
int YWQZ9FormatIndex(int mode, const char* keyword);
// The keyword Apply sends for the sample structure of a mode and format.
const char* YWQZ9SampleStructureKeyword(int mode, int format, int index);
// The index a read stores: by the 3G list (modes 2, 3, 5), the 2K list (4, 6), else 0.
int YWQZ9SampleStructureIndex(int mode, const char* keyword);
const char* YWQZ9AlphaKeyword(int index);
int YWQZ9AlphaIndex(const char* keyword);
const char* YWQZ9ZoneplateKeyword(int kind);  // outside 0..7: "ZP_CIRCLE"
int YWQZ9ZoneplateKind(const char* keyword);   // -1: not a zoneplate
const char* YWQZ9ZoneplateName(int kind);      // "Circle Zoneplate" ...; outside 0..7 the first
const char* YWQZ9TriggerKeyword(int trigger);
int YWQZ9TriggerIndex(const char* keyword);
const char* YWQZ9DualHdKeyword(int content);
int YWQZ9DualHdIndex(const char* keyword);
