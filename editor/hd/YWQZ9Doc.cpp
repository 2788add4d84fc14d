/*
 * Holds the YWQZ9's settings and takes the edits made to them. A setter stores its value, raises a
 * dirty flag for that setting and, with one exception, notifies the views with a hint saying what
 * changed. Most settings share the m_dirty array through Changed, while audio groups and channels
 * carry their own flags beside their values, so that one channel can be marked alone. Words for an
 * ancillary packet come in through the global g_ancUserDataWords, which has to be filled before
 * SetAncWords is called.
 */
#include "editor/hd/YWQZ9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

int g_ancUserDataWords[kYWQZ9Words];

IMPLEMENT_DYNCREATE(CYWQZ9Doc, CModuleDoc)

CYWQZ9Doc::CYWQZ9Doc() : CModuleDoc("YWQZ9", IDS_APPLY_YWQZ9)
{
    // A zero first character makes each name an empty string from the start.
    for (auto& name : m_signalNames) name[0] = '\0';
}

void CYWQZ9Doc::Changed(std::initializer_list<YWQZ9Dirty> flags, LPARAM hint)
{
    SetModifiedFlag(TRUE);
    // Flags are only ever raised here, so edits to different settings add up. They are up before
    // the views are notified, and the callers have stored the value by then.
    for (YWQZ9Dirty flag : flags) m_dirty[flag] = TRUE;
    UpdateAllViews(nullptr, hint);
}

YWQZ9AudioChannel* CYWQZ9Doc::Channel(int group, int channel)
{
    // Both numbers count from 0. Outside the ranges the result is null, which the audio setters
    // test before they write; otherwise it points into m_audio and belongs to the document.
    if (group < 0 || group >= kYWQZ9AudioGroups || channel < 0 || channel >= kYWQZ9AudioChannels) return nullptr;
    return &m_audio[group].channel[channel];
}

void CYWQZ9Doc::SetFormat(int index)
{
    m_format = index;
    // A new format marks the sample structure as well, although its value stays the same.
    Changed({YD_FORMAT, YD_SAMPLE_STRUCTURE}, YH_FORMAT);
}

void CYWQZ9Doc::SetSignal(int index)
{
    m_signal = index;
    // Signals numbered after m_lastListSignal are zoneplates, counted from 0. If the last list
    // signal were 20, index 21 would give zoneplate 0 and index 20 would give -1, so a negative
    // result means an ordinary signal.
    m_zoneplateIndex = index - m_lastListSignal - 1;
    Changed({YD_SIGNAL}, YH_SIGNAL);
}

void CYWQZ9Doc::SetVerticalDelay(int lines)
{
    m_verticalDelay = lines;
    Changed({YD_VERTICAL_DELAY}, YH_VERTICAL_DELAY);
}

void CYWQZ9Doc::SetHorizontalDelay(double seconds)
{
    m_horizontalDelay = seconds;
    Changed({YD_HORIZONTAL_DELAY}, YH_HORIZONTAL_DELAY);
}

void CYWQZ9Doc::SetMode(int mode)
{
    m_mode = mode;
    // A mode change marks format and sample structure along with the mode, though neither value is
    // touched.
    Changed({YD_MODE, YD_FORMAT, YD_SAMPLE_STRUCTURE}, YH_MODE);
}

// Generates a setter for an int setting that needs one member, one flag and one hint. The value is
// stored as given, without a range check. Settings that touch more than that are written out by
// hand.
#define YWQZ9_SETTER(name, member, flag, hint) \
    void CYWQZ9Doc::name(int value)            \
    {                                          \
        member = value;                        \
        Changed({flag}, hint);                 \
    }

// The table below pairs each setter with its own member and flag. The hints are not all distinct:
// checksum and automatic checksum share YH_ANC_CHECKSUM, so a view cannot tell from the hint which
// of the two changed.
YWQZ9_SETTER(SetBlack, m_black, YD_BLACK, YH_BLACK)
YWQZ9_SETTER(SetMoveHorizontal, m_moveHorizontal, YD_MOVE_HORIZONTAL, YH_MOVE_HORIZONTAL)
YWQZ9_SETTER(SetMoveVertical, m_moveVertical, YD_MOVE_VERTICAL, YH_MOVE_VERTICAL)
YWQZ9_SETTER(SetMovePeriod, m_movePeriod, YD_MOVE_PERIOD, YH_MOVE_PERIOD)
YWQZ9_SETTER(SetMoveRandom, m_moveRandom, YD_MOVE_RANDOM, YH_MOVE_RANDOM)
YWQZ9_SETTER(SetVideoY, m_videoY, YD_VIDEO_Y, YH_VIDEO_Y)
YWQZ9_SETTER(SetVideoPb, m_videoPb, YD_VIDEO_PB, YH_VIDEO_PB)
YWQZ9_SETTER(SetVideoPr, m_videoPr, YD_VIDEO_PR, YH_VIDEO_PR)
YWQZ9_SETTER(SetOperation, m_operation, YD_OPERATION, YH_OPERATION)
YWQZ9_SETTER(SetTrigger, m_trigger, YD_TRIGGER, YH_TRIGGER)
YWQZ9_SETTER(SetSampleStructure, m_sampleStructure, YD_SAMPLE_STRUCTURE, YH_SAMPLE_STRUCTURE)
YWQZ9_SETTER(SetAncDid, m_ancDid, YD_ANC_DID, YH_ANC_DID)
YWQZ9_SETTER(SetAncSdid, m_ancSdid, YD_ANC_SDID, YH_ANC_SDID)
YWQZ9_SETTER(SetAncDataCount, m_ancDataCount, YD_ANC_DATA_COUNT, YH_ANC_DATA_COUNT)
YWQZ9_SETTER(SetAncChecksum, m_ancChecksum, YD_ANC_CHECKSUM, YH_ANC_CHECKSUM)
YWQZ9_SETTER(SetAncChecksumAuto, m_ancChecksumAuto, YD_ANC_CHECKSUM_AUTO, YH_ANC_CHECKSUM)
YWQZ9_SETTER(SetAncSample, m_ancSample, YD_ANC_SAMPLE, YH_ANC_SAMPLE)
YWQZ9_SETTER(SetAncVideoChannel, m_ancVideoChannel, YD_ANC_VIDEO_CHANNEL, YH_ANC_VIDEO_CHANNEL)
YWQZ9_SETTER(SetAncOutputMode, m_ancOutputMode, YD_ANC_OUTPUT_MODE, YH_ANC_OUTPUT_MODE)
YWQZ9_SETTER(SetAncParity, m_ancParity, YD_ANC_PARITY, YH_ANC_PARITY)
YWQZ9_SETTER(SetTimecodeSource, m_timecodeSource, YD_TIMECODE_SOURCE, YH_TIMECODE_SOURCE)
YWQZ9_SETTER(SetLtcEnable, m_ltcEnable, YD_LTC, YH_LTC)
YWQZ9_SETTER(SetAtcVitcEnable, m_atcVitcEnable, YD_ATC_VITC, YH_ATC_VITC)
YWQZ9_SETTER(SetDropFrame, m_dropFrame, YD_DROP_FRAME, YH_DROP_FRAME)
YWQZ9_SETTER(SetAncLocation, m_ancLocation, YD_ANC_LOCATION, YH_ANC_LOCATION)
YWQZ9_SETTER(SetPayloadIdEnable, m_payloadIdEnable, YD_PAYLOAD_ID, YH_PAYLOAD_ID)
YWQZ9_SETTER(SetAlpha, m_alpha, YD_ALPHA, YH_ALPHA)
YWQZ9_SETTER(SetDualHdContent, m_dualHdContent, YD_DUAL_HD, YH_DUAL_HD)
YWQZ9_SETTER(SetAvTiming, m_avTiming, YD_AV_TIMING, YH_AV_TIMING)
YWQZ9_SETTER(SetAncField, m_ancField, YD_ANC_FIELD, YH_ANC_FIELD)
YWQZ9_SETTER(SetEdgeFilter, m_edgeFilter, YD_EDGE_FILTER, YH_EDGE_FILTER)
YWQZ9_SETTER(SetTimingReference, m_timingReference, YD_TIMING_REFERENCE, YH_TIMING_REFERENCE)
#undef YWQZ9_SETTER

void CYWQZ9Doc::SetAncLine(int field, int line)
{
    // Only fields 0 and 1 have a line of their own; another number stores nothing.
    if (field == 0 || field == 1) m_ancLine[field] = line;
    Changed({YD_ANC_LINES}, YH_ANC_LINES);
}

void CYWQZ9Doc::SetAncWords(int count)
{
    // A packet holds at most 255 words, whatever the count says.
    if (count > kYWQZ9Words - 1) count = kYWQZ9Words - 1;
    // Copies from the start of the shared buffer. Words past the count keep their old contents,
    // and a count of 0 or less copies nothing. The count itself is not stored here; m_ancDataCount
    // has its own setter.
    for (int i = 0; i < count; ++i) m_ancWords[i] = g_ancUserDataWords[i];
    Changed({YD_ANC_WORDS}, YH_ANC_WORDS);
}

void CYWQZ9Doc::SetTimecodeOffset(const char* text)
{
    // The size of the member goes along as the limit for the copy.
    CopyCommandText(m_timecodeOffset, kYWQZ9TextSize, text);
    Changed({YD_TIMECODE_OFFSET}, YH_TIMECODE_OFFSET);
}

void CYWQZ9Doc::SetTimecodeInit(const char* text)
{
    // Sets the flags by hand instead of calling Changed, because this edit does not notify the
    // views.
    SetModifiedFlag(TRUE);
    CopyCommandText(m_timecodeInit, kYWQZ9TextSize, text);
    m_dirty[YD_TIMECODE_INIT] = TRUE;
}

void CYWQZ9Doc::SetAudioGroupState(int group, int state)
{
    SetModifiedFlag(TRUE);
    // The range check guards only the write into m_audio; the modified mark and the notification
    // do not depend on it.
    if (group >= 0 && group < kYWQZ9AudioGroups) {
        m_audio[group].state = state;
        m_audio[group].stateDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_GROUP_STATE);
}

void CYWQZ9Doc::SetAudioGroupSampling(int group, int sampling)
{
    SetModifiedFlag(TRUE);
    if (group >= 0 && group < kYWQZ9AudioGroups) {
        m_audio[group].sampling = sampling;
        // State and sampling have separate flags, so changing one does not mark the other.
        m_audio[group].samplingDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_GROUP_SAMPLING);
}

void CYWQZ9Doc::SetAudioFrequency(int group, int channel, double hz)
{
    SetModifiedFlag(TRUE);
    // The pointer lives only inside this block, so nothing can be written for a group or channel
    // that does not exist. The other channel setters follow the same pattern.
    if (YWQZ9AudioChannel* c = Channel(group, channel)) {
        c->frequency = hz;
        c->frequencyDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_FREQUENCY);
}

void CYWQZ9Doc::SetAudioAmplitude(int group, int channel, int amplitude)
{
    SetModifiedFlag(TRUE);
    if (YWQZ9AudioChannel* c = Channel(group, channel)) {
        c->amplitude = amplitude;
        c->amplitudeDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_AMPLITUDE);
}

void CYWQZ9Doc::SetAudioClick(int group, int channel, int click)
{
    SetModifiedFlag(TRUE);
    if (YWQZ9AudioChannel* c = Channel(group, channel)) {
        c->click = click;
        c->clickDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_CLICK);
}

void CYWQZ9Doc::SetAudioMode(int group, int channel, int mode)
{
    SetModifiedFlag(TRUE);
    if (YWQZ9AudioChannel* c = Channel(group, channel)) {
        c->mode = mode;
        c->modeDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_MODE);
}

void CYWQZ9Doc::SetAudioOrigin(int group, int channel, const char* text)
{
    SetModifiedFlag(TRUE);
    if (YWQZ9AudioChannel* c = Channel(group, channel)) {
        // The text is copied into the channel's own buffer with its size as the limit, so the
        // caller's string is not needed afterwards.
        CopyCommandText(c->origin, kYWQZ9OriginSize, text);
        c->originDirty = TRUE;
    }
    UpdateAllViews(nullptr, YH_AUDIO_ORIGIN);
}
