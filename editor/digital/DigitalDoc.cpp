/*
 * Keeps the digital generator's settings in the document and translates list indexes to and from
 * keyword strings. The format, signal and picture setters mark the document modified, store the
 * choice, raise load flags where needed and notify the views last, so that views read finished
 * state. The other setters hand StoreSetting a field, its dirty flag, the new value and a view
 * hint. Audio and timecode settings exist once per output, where output 0 is the first and 1 the
 * second.
 */
#include "editor/digital/DigitalDoc.h"

#include <cstdlib>

#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MainFrm.h"

namespace {
// The position is the standard's index, in the order of the black page's SD format list, so
// entries must not be reordered.
const char* const kStandards[] = {"D2_NTSC", "D1_NTSC", "D1_PAL"};
// The position is the signal's index; the black page offers the last two from firmware 3.1 on.
const char* const kBlackSignals[] = {"BLAC", "GRAY", "FF50P", "WHIT"};
// The position is the format's index. The array size is fixed by kHdFormatCount, so raising that
// count without adding names would leave null pointers at the end.
const char* const kHdFormats[kHdFormatCount] = {
    "HD1080_60I", "HD1080_59I", "HD1080_50I", "HD1080_24SF", "HD1080_23SF", "HD1080_30P", "HD1080_29P",
    "HD1080_25P", "HD1080_24P", "HD1080_23P", "HD1035_60I", "HD1035_59I", "HD720_60P",  "HD720_59P",
    "HD720_50P",  "HD720_30P",  "HD720_29P",  "HD720_25P",  "HD720_24P",  "HD720_23P",
};

// Pairs a format group's display name with the HD clock family it needs.
struct GroupFamily {
    const char* name;
    int family;
};
// Whole frame rates belong to the 74.25 family and the 59.94, 29.97 and 23.98 rates to 74.18, so
// "1080 60i" and "1080 59.94i" differ in clock although their picture size is the same.
const GroupFamily kGroupFamilies[] = {
    {"1080 60i", HDCLOCK_74_25},     {"1080 50i", HDCLOCK_74_25},    {"1080 30p", HDCLOCK_74_25},
    {"1080 25p", HDCLOCK_74_25},     {"1080 24p", HDCLOCK_74_25},    {"1080 24sF", HDCLOCK_74_25},
    {"1035 60i", HDCLOCK_74_25},     {"720 60p", HDCLOCK_74_25},     {"720 50p", HDCLOCK_74_25},
    {"720 30p", HDCLOCK_74_25},      {"720 25p", HDCLOCK_74_25},     {"1080 59.94i", HDCLOCK_74_18},
    {"1080 29.97p", HDCLOCK_74_18},  {"1080 23.98p", HDCLOCK_74_18}, {"1080 23.98sF", HDCLOCK_74_18},
    {"1035 59.94i", HDCLOCK_74_18},  {"720 59.94p", HDCLOCK_74_18},  {"720 29.97p", HDCLOCK_74_18},
    {"720 23.98p", HDCLOCK_74_18},
};

// Falls back to the first entry for an index outside the table: with the three standards, both -1
// and 3 give "D2_NTSC". The negative test comes before the cast, which would turn -1 into a huge
// number.
template <class T, std::size_t N>
const T& Entry(const T (&table)[N], int index)
{
    return table[index >= 0 && static_cast<std::size_t>(index) < N ? index : 0];
}
}  // namespace

// Returns -1 for an unknown keyword; the match is exact, including case. Test the result before
// passing it to StandardKeyword, which would turn -1 into "D2_NTSC". The loop limit must grow with
// the table.
int StandardFromKeyword(const CString& keyword)
{
    for (int i = 0; i < 3; ++i) {
        if (keyword == kStandards[i]) return i;
    }
    return -1;
}

const char* StandardKeyword(int index)
{
    return Entry(kStandards, index);
}

// Index 2 gives "FF50P"; an index outside the table gives "BLAC".
const char* BlackSignalKeyword(int index)
{
    return Entry(kBlackSignals, index);
}

// An index outside the table gives the first format, "HD1080_60I", so a bad index cannot be told
// from 0 by the result.
const char* FormatKeyword(int index)
{
    return Entry(kHdFormats, index);
}

// Reverse of FormatKeyword for valid names: "HD1080_50I" gives 2, an unknown keyword -1.
int FormatFromKeyword(const CString& keyword)
{
    for (int i = 0; i < kHdFormatCount; ++i) {
        if (keyword == kHdFormats[i]) return i;
    }
    return -1;
}

// Takes the display name, not the keyword: "720 59.94p" is found, "HD720_59P" is not. A name
// outside the table gives 0.
int ClockFamilyOfGroup(const CString& displayName)
{
    for (const auto& entry : kGroupFamilies) {
        if (displayName == entry.name) return entry.family;
    }
    return 0;
}

// FALSE without a link, so an absent module counts as lacking the feature.
BOOL FirmwareHasAvTiming(CMainFrame* link)
{
    return link && VersionAtLeast(link->m_firmwareText, 3, 1);
}

// ---- document ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDigitalGeneratorDoc, CModuleDoc)

CDigitalGeneratorDoc::CDigitalGeneratorDoc(const char* moduleName, UINT applyQuestionId, BOOL hd)
    : CModuleDoc(moduleName, applyQuestionId), m_hd(hd)
{
    // Both outputs start from a zero offset in text form, four numbers separated by commas.
    m_tcOffset[0] = m_tcOffset[1] = "0,0,0,0";
}

// Builds the path without a trailing slash: module M and `what` S give "/F0:/M/S".
CString CDigitalGeneratorDoc::Folder(const char* what) const
{
    CString folder;
    folder.Format("/F0:/%s/%s", m_moduleName.GetString(), what);
    return folder;
}

void CDigitalGeneratorDoc::SetFormat(int index, const char* name)
{
    // Changing the format alone sends nothing: the page follows it with a set and a signal.
    SetModifiedFlag(TRUE);
    m_activeSignal.m_formatCode = index;
    // The format's name goes to m_setName, while the signal set has its own m_signalSetName. The
    // black page compares this name, or on HD the format code, with the format chosen for output
    // 2.
    m_activeSignal.m_setName = name;
    UpdateAllViews(nullptr, kHintFormat);
}

void CDigitalGeneratorDoc::SetSignalSet(int index, const char* name)
{
    SetModifiedFlag(TRUE);
    m_activeSignal.m_signalSetIndex = index;
    m_activeSignal.m_signalSetName = name;
    // Slot 1 stands for the signal set and slot 2 for the signal, so each can be marked for
    // loading on its own.
    m_signalLoadDirty[1] = TRUE;
    UpdateAllViews(nullptr, kHintSignalSet);
}

void CDigitalGeneratorDoc::SetSignal(int index, const char* name)
{
    SetModifiedFlag(TRUE);
    m_activeSignal.m_signalIndex = index;
    m_activeSignal.m_signalName = name;
    m_signalLoadDirty[2] = TRUE;
    UpdateAllViews(nullptr, kHintSignal);
}

// Switches between signal and picture. The flags of the chosen side are all raised and those of
// the other side all cleared, so loads still pending for the side being left are dropped.
void CDigitalGeneratorDoc::SetFramePicture(int flag)
{
    SetModifiedFlag(TRUE);
    m_activeSignal.m_bFramePicture = flag;
    // A nonzero flag gives FALSE here and TRUE for the picture flags below; a zero flag gives the
    // reverse.
    for (BOOL& dirty : m_signalLoadDirty) dirty = !flag;
    for (BOOL& dirty : m_pictureLoadDirty) dirty = flag ? TRUE : FALSE;
    m_reReadText = TRUE;
    UpdateAllViews(nullptr, kHintFramePicture);
}

void CDigitalGeneratorDoc::SetPictureSet(int index, const char* name)
{
    SetModifiedFlag(TRUE);
    m_activeSignal.m_pictureSetIndex = index;
    m_activeSignal.m_pictureSetName = name;
    // The picture flags count from 0: slot 0 for the set, slot 1 for the picture.
    m_pictureLoadDirty[0] = TRUE;
    UpdateAllViews(nullptr, kHintPictureSet);
}

void CDigitalGeneratorDoc::SetPicture(int index, const char* name)
{
    SetModifiedFlag(TRUE);
    m_activeSignal.m_pictureIndex = index;
    m_activeSignal.m_pictureName = name;
    m_pictureLoadDirty[1] = TRUE;
    UpdateAllViews(nullptr, kHintPicture);
}

// The one-line setters from here on differ just in field, flag and hint. These three must belong
// together: a wrong flag would mark another setting as changed, and a wrong hint would refresh the
// wrong control.
void CDigitalGeneratorDoc::SetOut1Vertical(int lines)
{
    StoreSetting(*this, m_out1Vertical, m_out1VerticalDirty, lines, kHintOut1Vertical);
}
void CDigitalGeneratorDoc::SetOut1Horizontal(double seconds)
{
    StoreSetting(*this, m_out1Horizontal, m_out1HorizontalDirty, seconds, kHintOut1Horizontal);
}
// The four movement settings each have their own flag inside m_movingDirty, so changing one leaves
// the others unmarked.
void CDigitalGeneratorDoc::SetMoveHorizontal(int value)
{
    StoreSetting(*this, m_moveHorizontal, m_movingDirty.horizontal, value, kHintMoveHorizontal);
}
void CDigitalGeneratorDoc::SetMoveVertical(int value)
{
    StoreSetting(*this, m_moveVertical, m_movingDirty.vertical, value, kHintMoveVertical);
}
void CDigitalGeneratorDoc::SetMovePeriod(int value)
{
    StoreSetting(*this, m_movePeriod, m_movingDirty.period, value, kHintMovePeriod);
}
void CDigitalGeneratorDoc::SetMoveRandom(int value)
{
    StoreSetting(*this, m_moveRandom, m_movingDirty.random, value, kHintMoveRandom);
}
void CDigitalGeneratorDoc::SetLogoState(int state)
{
    StoreSetting(*this, m_logo.state, m_overlayDirty.logoState, state, kHintLogoState);
}
// The name is cut to kOverlayTextMax characters before it is stored, without telling the caller; a
// null pointer becomes an empty string.
void CDigitalGeneratorDoc::SetLogoName(const char* name)
{
    StoreSetting(*this, m_logo.selected, m_overlayDirty.logoName, CString(name).Left(kOverlayTextMax), kHintLogoName);
}
// Logo positions are fractional, unlike the whole-number positions of the text and the circle.
void CDigitalGeneratorDoc::SetLogoX(double x)
{
    StoreSetting(*this, m_logo.x, m_overlayDirty.logoX, x, kHintLogoX);
}
void CDigitalGeneratorDoc::SetLogoY(double y)
{
    StoreSetting(*this, m_logo.y, m_overlayDirty.logoY, y, kHintLogoY);
}
void CDigitalGeneratorDoc::SetTextState(int state)
{
    StoreSetting(*this, m_text.state, m_overlayDirty.textState, state, kHintTextState);
}
// Shares the logo name's length limit, so both must fit the same maximum.
void CDigitalGeneratorDoc::SetText(const char* text)
{
    StoreSetting(*this, m_text.text, m_overlayDirty.text, CString(text).Left(kOverlayTextMax), kHintText);
}
void CDigitalGeneratorDoc::SetTextX(int x)
{
    StoreSetting(*this, m_text.x, m_overlayDirty.textX, x, kHintTextX);
}
void CDigitalGeneratorDoc::SetTextY(int y)
{
    StoreSetting(*this, m_text.y, m_overlayDirty.textY, y, kHintTextY);
}
void CDigitalGeneratorDoc::SetCircleState(int state)
{
    StoreSetting(*this, m_circle.state, m_overlayDirty.circleState, state, kHintCircleState);
}
void CDigitalGeneratorDoc::SetCircleX(int x)
{
    StoreSetting(*this, m_circle.x, m_overlayDirty.circleX, x, kHintCircleX);
}
void CDigitalGeneratorDoc::SetCircleY(int y)
{
    StoreSetting(*this, m_circle.y, m_overlayDirty.circleY, y, kHintCircleY);
}
void CDigitalGeneratorDoc::SetCircleDiameter(int diameter)
{
    StoreSetting(*this, m_circle.diameter, m_overlayDirty.circleDiameter, diameter, kHintCircleDiameter);
}
// The value lies outside the logo, text and circle structures, but its flag is kept with theirs in
// m_overlayDirty.
void CDigitalGeneratorDoc::SetBlink(int code)
{
    StoreSetting(*this, m_blink, m_overlayDirty.blink, code, kHintBlink);
}

namespace {
// Guards the audio arrays: `count` is the number of groups or of channels over all groups,
// depending on the caller.
bool ValidAudio(int output, int index, int count)
{
    return output >= 0 && output < kDigitalOutputs && index >= 0 && index < count;
}
// Output 2's audio hints lie 16 above those of output 1, so the hint numbers must keep that
// distance and leave the shifted range free.
LPARAM OutputHint(int output, long hint)
{
    return hint + (output == 1 ? 16 : 0);
}
}  // namespace

void CDigitalGeneratorDoc::SetAudioStatus(int output, int group, int value)
{
    // An output or group outside the arrays is ignored: nothing is stored and no view is told.
    if (!ValidAudio(output, group, kAudioGroups)) return;
    StoreSetting(*this, m_audio[output][group].status, m_audioDirty[output][group].status, value,
                 OutputHint(output, kHintAudioStatus));
}
void CDigitalGeneratorDoc::SetAudioEmphasis(int output, int group, int value)
{
    if (!ValidAudio(output, group, kAudioGroups)) return;
    StoreSetting(*this, m_audio[output][group].preEmphasis, m_audioDirty[output][group].preEmphasis, value,
                 OutputHint(output, kHintAudioEmphasis));
}
void CDigitalGeneratorDoc::SetAudioSampling(int output, int group, int value)
{
    if (!ValidAudio(output, group, kAudioGroups)) return;
    StoreSetting(*this, m_audio[output][group].sampling, m_audioDirty[output][group].sampling, value,
                 OutputHint(output, kHintAudioSampling));
}
// One depth serves the whole group; the value is the number of bits, such as 20 or 24, not a radio
// position.
void CDigitalGeneratorDoc::SetAudioBits(int output, int group, int value)
{
    if (!ValidAudio(output, group, kAudioGroups)) return;
    StoreSetting(*this, m_audio[output][group].bits, m_audioDirty[output][group].bits, value,
                 OutputHint(output, kHintAudioBits));
}
void CDigitalGeneratorDoc::SetAudioFrequency(int output, int channel, int value)
{
    if (!ValidAudio(output, channel, kAudioGroups * kAudioGroupChannels)) return;
    // Channels are numbered through all groups, as the audio page's ChannelAddress does. With four
    // channels per group, channel 6 becomes group 1, channel 2, and 15 is the last one accepted.
    const int g = channel / kAudioGroupChannels, c = channel % kAudioGroupChannels;
    StoreSetting(*this, m_audio[output][g].channels[c].frequency, m_audioDirty[output][g].frequency[c], value,
                 OutputHint(output, kHintAudioFrequency));
}
void CDigitalGeneratorDoc::SetAudioAmplitude(int output, int channel, int value)
{
    if (!ValidAudio(output, channel, kAudioGroups * kAudioGroupChannels)) return;
    const int g = channel / kAudioGroupChannels, c = channel % kAudioGroupChannels;
    // The value sits in the channel's own structure, while the flag sits in a per-group array
    // indexed by channel.
    StoreSetting(*this, m_audio[output][g].channels[c].amplitude, m_audioDirty[output][g].amplitude[c], value,
                 OutputHint(output, kHintAudioAmplitude));
}
void CDigitalGeneratorDoc::SetAudioClick(int output, int channel, int value)
{
    if (!ValidAudio(output, channel, kAudioGroups * kAudioGroupChannels)) return;
    const int g = channel / kAudioGroupChannels, c = channel % kAudioGroupChannels;
    StoreSetting(*this, m_audio[output][g].channels[c].click, m_audioDirty[output][g].click[c], value,
                 OutputHint(output, kHintAudioClick));
}

void CDigitalGeneratorDoc::SetVideoY(int value)
{
    StoreSetting(*this, m_videoY, m_videoYDirty, value, kHintVideoY);
}
void CDigitalGeneratorDoc::SetVideoPb(int value)
{
    StoreSetting(*this, m_videoPb, m_videoPbDirty, value, kHintVideoPb);
}
void CDigitalGeneratorDoc::SetVideoPr(int value)
{
    StoreSetting(*this, m_videoPr, m_videoPrDirty, value, kHintVideoPr);
}
void CDigitalGeneratorDoc::SetVideoBits(int value)
{
    StoreSetting(*this, m_videoBits, m_videoBitsDirty, value, kHintVideoBits);
}
void CDigitalGeneratorDoc::SetVideoEdh(int value)
{
    StoreSetting(*this, m_videoEdh, m_videoEdhDirty, value, kHintVideoEdh);
}
void CDigitalGeneratorDoc::SetAvTiming(int value)
{
    StoreSetting(*this, m_avTiming, m_avTimingDirty, value, kHintAvTiming);
}
void CDigitalGeneratorDoc::SetOut2Vertical(int lines)
{
    StoreSetting(*this, m_out2Vertical, m_out2VerticalDirty, lines, kHintOut2Vertical);
}
void CDigitalGeneratorDoc::SetOut2Horizontal(double seconds)
{
    StoreSetting(*this, m_out2Horizontal, m_out2HorizontalDirty, seconds, kHintOut2Horizontal);
}
// The index is the position in the black page's format list, which holds SD or HD formats
// depending on the module.
void CDigitalGeneratorDoc::SetOut2Standard(int index)
{
    StoreSetting(*this, m_out2Standard, m_out2StandardDirty, index, kHintOut2Standard);
}
void CDigitalGeneratorDoc::SetOut2Signal(int index)
{
    StoreSetting(*this, m_out2Signal, m_out2SignalDirty, index, kHintOut2Signal);
}
// Stores the depth itself, 8 or 10; the black page shows any value other than 8 as 10 bits.
void CDigitalGeneratorDoc::SetOut2Bits(int value)
{
    StoreSetting(*this, m_out2Bits, m_out2BitsDirty, value, kHintOut2Bits);
}
// Stores 1 for on and 0 for off, the reverse of the page's radio positions.
void CDigitalGeneratorDoc::SetOut2Edh(int value)
{
    StoreSetting(*this, m_out2Edh, m_out2EdhDirty, value, kHintOut2Edh);
}
// `output` selects the element of both arrays. Output 2 has its own hint number here instead of
// the offset that OutputHint adds for audio.
void CDigitalGeneratorDoc::SetTimecodeSource(int output, int value)
{
    StoreSetting(*this, m_tcSource, m_tcSourceDirty, output, value, output == 1 ? 58 : kHintTimecodeSource);
}
// Text longer than kTimecodeOffsetMax is cut, not refused, so a long entry can lose its last
// digits.
void CDigitalGeneratorDoc::SetTimecodeOffset(int output, const char* text)
{
    StoreSetting(*this, m_tcOffset, m_tcOffsetDirty, output, CString(text).Left(kTimecodeOffsetMax),
                 output == 1 ? 59 : kHintTimecodeOffset);
}
