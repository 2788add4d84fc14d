// Sending the YWQZ9's changed settings, and the commands its pages send at once.
#include "editor/hd/YWQZ9Doc.h"
#include <algorithm>

#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleSettings.h"

namespace {
constexpr int kSendSteps = 18;
// Sets how PayloadCommands cuts the user data: 61 words need two commands, and 60 still fit in
// one.
constexpr int kWordsPerPayload = 60;  // user data words per payload command

const char* const kSampling[] = {"FRAM", "NOFR", "ASYN"};

const char* SamplingKeyword(int sampling)
{
    // A value outside 0..2 falls back to FRAM, so the array is never read out of bounds.
    return sampling >= 0 && sampling <= 2 ? kSampling[sampling] : kSampling[0];
}

const char* AudioModeKeyword(int mode)
{
    // 1 is not tested for: any value other than 0 and 2 gives ACT.
    return mode == 0 ? "INAC" : mode == 2 ? "MUTE" : "ACT";
}
}  // namespace

// Formats the document's present value of one setting as an instrument command. It neither sends
// nor clears the dirty flag; SendToInstrument and SendTimecodeInit do both, so a failed send can
// be repeated with the same text.
CString CYWQZ9Doc::SettingCommand(YWQZ9Dirty flag) const
{
    CString c;
    switch (flag) {
    case YD_MODE: c.Format("OUTP1:MOD %s", YWQZ9ModeKeyword(m_mode)); break;
    // The keyword depends on the mode as well as the format index, and the sample structure below
    // depends on both. A change of mode can therefore alter all three commands.
    case YD_FORMAT: c.Format("OUTP1:STAN %s", YWQZ9FormatKeyword(m_mode, m_format)); break;
    case YD_SAMPLE_STRUCTURE:
        c.Format("OUTP1:SAMP %s", YWQZ9SampleStructureKeyword(m_mode, m_format, m_sampleStructure));
        break;
    case YD_TRIGGER: c.Format("OUTP:TRI %s", YWQZ9TriggerKeyword(m_trigger)); break;
    case YD_BLACK: c.Format("OUTP1:BLAC %s", m_black == 0 ? "0" : "1"); break;
    case YD_DUAL_HD: c.Format("OUTP1:DHD %s", YWQZ9DualHdKeyword(m_dualHdContent)); break;
    case YD_TIMING_REFERENCE: c.Format("SENS1:CORR:MDEL:REL %s", m_timingReference == 0 ? "ANAL" : "SER"); break;
    case YD_OPERATION: c.Format("OUTP1:SYNT:STATE %s", m_operation == 0 ? "GEN" : "CONV"); break;
    case YD_PAYLOAD_ID: c.Format("OUTP1:VPID:STAT %d", m_payloadIdEnable); break;
    case YD_SIGNAL:
        // Signals numbered above m_lastListSignal are zoneplates, counted from 0 just after the
        // list. With m_lastListSignal at 9, signal 10 gives zoneplate 0 and signal 12 gives
        // zoneplate 2.
        if (m_signal > m_lastListSignal) {
            c.Format("OUTP1:SYNT:SIGN %s", YWQZ9ZoneplateKeyword(m_signal - m_lastListSignal - 1));
        } else {
            // A list signal is loaded by name, not by number. An index outside the name table
            // falls back to entry 0.
            const int index = m_signal >= 0 && m_signal < kYWQZ9SignalRoom ? m_signal : 0;
            c.Format("OUTP1:SYNT:SIGN:LOAD \"%s\"", m_signalNames[index]);
        }
        break;
    case YD_ALPHA: c.Format("OUTP1:ALPH %s", YWQZ9AlphaKeyword(m_alpha)); break;
    case YD_VERTICAL_DELAY: c.Format("SENS1:CORR:MDEL:VERT %d", m_verticalDelay); break;
    // The instrument takes microseconds; the document holds seconds.
    case YD_HORIZONTAL_DELAY: c.Format("SENS1:CORR:MDEL:HOR %.8f", m_horizontalDelay / 0.000001); break;
    case YD_MOVE_HORIZONTAL: c.Format("OUTP1:MOV:HOR %d", m_moveHorizontal); break;
    case YD_MOVE_VERTICAL: c.Format("OUTP1:MOV:VERT %d", m_moveVertical); break;
    case YD_MOVE_PERIOD: c.Format("OUTP1:MOV:PER %d", m_movePeriod); break;
    case YD_MOVE_RANDOM: c.Format("OUTP1:MOV:RAND:STAT %d", m_moveRandom); break;
    case YD_VIDEO_Y: c.Format("OUTP1:VID:Y:STAT %d", m_videoY); break;
    case YD_VIDEO_PB: c.Format("OUTP1:VID:PB:STAT %d", m_videoPb); break;
    case YD_VIDEO_PR: c.Format("OUTP1:VID:PR:STAT %d", m_videoPr); break;
    case YD_AV_TIMING: c.Format("OUTP1:VID:AVT:STAT %d", m_avTiming); break;
    case YD_EDGE_FILTER: c.Format("OUTP1:VID:EFILter:STAT %d", m_edgeFilter); break;
    // The IDs and the manual checksum go out in hexadecimal with the #H prefix: 0x61 becomes #H61.
    case YD_ANC_DID: c.Format("OUTP1:ANC:DID #H%x", m_ancDid); break;
    case YD_ANC_SDID: c.Format("OUTP1:ANC:SDID #H%x", m_ancSdid); break;
    case YD_ANC_DATA_COUNT: c.Format("OUTP1:ANC:DC %d", m_ancDataCount); break;
    case YD_ANC_CHECKSUM_AUTO: c.Format("OUTP1:ANC:CS:AUTO:STAT %d", m_ancChecksumAuto); break;
    case YD_ANC_CHECKSUM: c.Format("OUTP1:ANC:CS:MAN #H%x", m_ancChecksum); break;
    case YD_ANC_FIELD: c.Format("OUTP1:ANC:FIELd %d", m_ancField); break;
    case YD_ANC_LINES: c.Format("OUTP1:ANC:LIN %d,%d", m_ancLine[0], m_ancLine[1]); break;
    case YD_ANC_SAMPLE: c.Format("OUTP1:ANC:SAMPLE %d", m_ancSample); break;
    case YD_ANC_VIDEO_CHANNEL: c.Format("OUTP1:ANC:VCH %s", m_ancVideoChannel == 1 ? "CHRO" : "LUMA"); break;
    case YD_ANC_LOCATION: c.Format("OUTP1:ANC:LOC %s", m_ancLocation == 0 ? "LINKA" : "LINKB"); break;
    case YD_ANC_OUTPUT_MODE:
        c.Format("OUTP1:ANC:OUTM %s", m_ancOutputMode == 0 ? "DIS" : m_ancOutputMode == 1 ? "CONT" : "SING");
        break;
    case YD_ANC_PARITY: c.Format("OUTP1:ANC:PARI %s", m_ancParity == 0 ? "MAN" : "AUTO"); break;
    // This command just empties the instrument's user data. The words themselves follow from
    // PayloadCommands, which SendToInstrument calls right after this line.
    case YD_ANC_WORDS: c = "OUTP1:ANC:UDW:CLEA"; break;
    case YD_TIMECODE_SOURCE: c.Format("OUTP1:TIMEC:SOUR %s", m_timecodeSource == 0 ? "TOD" : "PCOU"); break;
    case YD_TIMECODE_OFFSET: c.Format("OUTP1:TIMEC:OFFS %s", m_timecodeOffset); break;
    case YD_LTC: c.Format("OUTP1:TIMEC:LTC:STAT %d", m_ltcEnable); break;
    case YD_ATC_VITC: c.Format("OUTP1:TIMEC:AVIT:STAT %d", m_atcVitcEnable); break;
    case YD_DROP_FRAME: c.Format("OUTP1:TIMEC:DROP:STAT %d", m_dropFrame); break;
    case YD_TIMECODE_INIT: c.Format("OUTP1:TIMEC:INIT %s", m_timecodeInit); break;
    // The count is not a setting; it leaves the command empty.
    case kYWQZ9DirtyCount: break;
    }
    return c;
}

// Splits the ancillary user data into commands of at most kWordsPerPayload words, in the order
// they must be sent.
std::vector<CString> CYWQZ9Doc::PayloadCommands() const
{
    // Keeps the count within 0..255, so a stored 256 is taken as 0.
    const int n = m_ancDataCount & 0xFF;
    // Rounds up: 130 words give (130 + 59) / 60 = 3 commands, carrying 60, 60 and 10 words. A
    // count of 0 still gives one command, with an empty string.
    const int chunks = n == 0 ? 1 : (n + kWordsPerPayload - 1) / kWordsPerPayload;
    std::vector<CString> commands;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        CString c;
        // The leading number is 1 while more payloads follow and 0 on the last one. Three commands
        // therefore start with 1, 1 and 0.
        c.Format("OUTP1:ANC:UDW:PAYL %d,\"", chunk + 1 < chunks ? 1 : 0);
        const int end = std::min(n, (chunk + 1) * kWordsPerPayload);
        // Each word is followed by a comma, the last one too, so the words 1 and 0x2a are sent as
        // "1,2a,".
        for (int i = chunk * kWordsPerPayload; i < end; ++i) c.AppendFormat("%x,", m_ancWords[i]);
        c += '"';
        commands.push_back(c);
    }
    return commands;
}

// Sends what has changed in one audio group: first its state and sampling, then its channels. It
// stops at the first failure, and settings not reached keep their dirty flags for the next send.
BOOL CYWQZ9Doc::SendAudioGroup(CMainFrame* link, int group, CStatusProgress& progress)
{
    YWQZ9AudioGroup& g = m_audio[group];
    // The instrument names groups by bank and a number from 1 to 4, so group 5 here becomes BGRO2.
    const char bank = group < 4 ? 'A' : 'B';
    const int number = group % 4 + 1;
    CString c;
    if (g.stateDirty) {
        c.Format("OUTP1:EAUD:%cGRO%d:STAT %d", bank, number, g.state);
        if (!link->SendLine(c)) return FALSE;
        // Cleared after the line has gone out, so a failure above leaves the state waiting.
        g.stateDirty = FALSE;
        progress.Step();
    }
    if (g.samplingDirty) {
        c.Format("OUTP1:EAUD:%cGRO%d:SAMPLI %s", bank, number, SamplingKeyword(g.sampling));
        if (!link->SendLine(c)) return FALSE;
        g.samplingDirty = FALSE;
        progress.Step();
    }
    // A channel's line is formatted only when its setting waits to go out.
    for (int ch = 0; ch < kYWQZ9AudioChannels; ++ch) {
        YWQZ9AudioChannel& a = g.channel[ch];
        const int n = ch + 1;
        if (a.amplitudeDirty) {
            // The dirty flag is handed to SendSetting along with the format, not cleared here as
            // the two group flags are.
            if (!SendSetting(*link, a.amplitudeDirty, "OUTP1:EAUD:%cGRO%d:CHAN%d:AMPL %d", bank, number, n,
                             a.amplitude))
                return FALSE;
            progress.Step();
        }
        if (a.frequencyDirty) {
            // Sent with one decimal and padded to five characters, so 50 goes out as " 50.0" and
            // 1000 as "1000.0".
            if (!SendSetting(*link, a.frequencyDirty, "OUTP1:EAUD:%cGRO%d:CHAN%d:FREQ %5.1f", bank, number, n,
                             a.frequency))
                return FALSE;
            progress.Step();
        }
        if (a.clickDirty) {
            if (!SendSetting(*link, a.clickDirty, "OUTP1:EAUD:%cGRO%d:CHAN%d:CLIC %d", bank, number, n, a.click))
                return FALSE;
            progress.Step();
        }
        if (a.originDirty) {
            if (!SendSetting(*link, a.originDirty, "OUTP1:EAUD:%cGRO%d:CHAN%d:ORIG %s", bank, number, n, a.origin))
                return FALSE;
            progress.Step();
        }
        if (a.modeDirty) {
            if (!SendSetting(*link, a.modeDirty, "OUTP1:EAUD:%cGRO%d:CHAN%d:MODE %s", bank, number, n,
                             AudioModeKeyword(a.mode)))
                return FALSE;
            progress.Step();
        }
    }
    return TRUE;
}

// Sends the changed settings in the order of the YWQZ9Dirty values, with the audio groups in
// between. Returns FALSE at the first failure; what was sent before it is no longer dirty, so a
// second call carries on with the rest.
BOOL CYWQZ9Doc::SendToInstrument()
{
    CModuleTransfer transfer(TransferText("Sending"), kSendSteps);
    if (!transfer) return FALSE;
    CMainFrame* link = transfer.Link();
    CStatusProgress& progress = transfer.Progress();

    // The module has to be selected before the first setting goes out; if that fails, nothing is
    // sent and the dirty flags stay as they are.
    if (!SelectModule(link)) return FALSE;
    // The loop ends before YD_TIMECODE_INIT. The initial timecode goes out through
    // SendTimecodeInit, which follows it with the command that sets it.
    for (int f = 0; f < YD_TIMECODE_INIT; ++f) {
        const YWQZ9Dirty flag = static_cast<YWQZ9Dirty>(f);
        // The audio groups go out between the moving picture and the video components.
        if (flag == YD_VIDEO_Y) {
            for (int group = 0; group < kYWQZ9AudioGroups; ++group) {
                if (!SendAudioGroup(link, group, progress)) return FALSE;
            }
        }
        if (!m_dirty[flag]) continue;
        if (!link->SendLine(SettingCommand(flag))) return FALSE;
        // The clear command has just gone out, and the payloads must follow it. The flag is
        // cleared after the last payload, so a failure partway makes the next send start again
        // from the clear.
        if (flag == YD_ANC_WORDS) {
            for (const CString& payload : PayloadCommands()) {
                if (!link->SendLine(payload)) return FALSE;
                progress.Step();
            }
        }
        m_dirty[flag] = FALSE;
        progress.Step();
    }
    // Reached when the whole run has succeeded; the early returns above skip it.
    FinishSend(link);
    return TRUE;
}

// ---- commands sent at once ------------------------------------------------------------------------
BOOL CYWQZ9Doc::SelectForCommand(CMainFrame*& link, BOOL reportFailure)
{
    // The link is handed back through the reference even if selecting the module then fails, so
    // callers may use it only after TRUE. With no link the function returns FALSE without a
    // message, whatever reportFailure says.
    link = ModuleLink();
    if (!link) return FALSE;
    if (SelectModule(link)) return TRUE;
    if (reportFailure) AfxMessageBox("Failed INST:SEL", MB_OK);
    return FALSE;
}

// Sends the changed zoneplate parameters from the caller's structure and clears their flags there.
// After a failure, the flags of the parameters not yet sent stay set.
void CYWQZ9Doc::SendZoneplate(ZoneplateParams* params)
{
    CMainFrame* link = nullptr;
    if (!params || !SelectForCommand(link, FALSE)) return;
    CStatusProgress progress(link, nullptr, kSendSteps);
    for (int f = 0; f < kZoneplateFlags; ++f) {
        if (!params->changed[f]) continue;
        CString c;
        // The first kZoneplateValues flags share their index with the value array; the flags after
        // them stand for the three component states and the waveform.
        if (f < kZoneplateValues) {
            c.Format("%s %f", ZoneplateValueHeader(f), params->value[f]);
        } else if (f == ZP_Y_STATE) {
            c.Format("OUTP1:ZONE:VID:Y:STAT %d", params->yState);
        } else if (f == ZP_PB_STATE) {
            c.Format("OUTP1:ZONE:VID:PB:STAT %d", params->pbState);
        } else if (f == ZP_PR_STATE) {
            c.Format("OUTP1:ZONE:VID:PR:STAT %d", params->prState);
        } else {
            // A waveform other than 0 or 1 is sent as SQUA.
            c.Format("OUTP1:ZONE:WAV %s",
                     params->waveform == 0   ? "SINE"
                     : params->waveform == 1 ? "TRIA"
                                             : "SQUA");
        }
        if (!link->SendLine(c)) return;
        params->changed[f] = FALSE;
        progress.Step();
    }
}

void CYWQZ9Doc::SaveZoneplate(int memory)
{
    CMainFrame* link = nullptr;
    if (!SelectForCommand(link, FALSE)) return;
    link->SendLine(FormatC("OUTP1:ZONE:SAVE %d", memory));
}

void CYWQZ9Doc::SetZoneplateTimeReset(int state)
{
    CMainFrame* link = nullptr;
    if (!SelectForCommand(link, FALSE)) return;
    link->SendLine(FormatC("OUTP1:ZONE:TRES:STAT %d", state));
}

// Makes a pending signal choice take effect on the instrument, then reads the zoneplate data back
// into m_zoneplate.
void CYWQZ9Doc::SelectZoneplate()
{
    CModuleTransfer progress(nullptr, 1);
    if (!progress) return;
    CMainFrame* link = progress.Link();
    if (!SelectModule(link)) {
        AfxMessageBox("Failed INST:SEL", MB_OK);
        return;
    }
    // The signal has to go out before the query, so that the reply describes the newly chosen
    // zoneplate. Without a pending change, only the query is sent.
    if (m_dirty[YD_SIGNAL]) {
        m_dirty[YD_SIGNAL] = FALSE;
        if (!link->SendLine(CString("OUTP1:SYNT:SIGN ") + YWQZ9ZoneplateKeyword(m_zoneplateIndex))) return;
    }
    CString reply;
    if (!link->Query("OUTP1:ZONE:DAT?", reply)) {
        AfxMessageBox("OUTP1:ZONE:DAT?", MB_OK);
        return;
    }
    // Parsed after a successful query, so a failed one leaves the earlier m_zoneplate values in
    // place.
    ParseZoneplateData(reply, m_zoneplate);
    progress.Step();
}

void CYWQZ9Doc::SendTimecodeInit()
{
    CMainFrame* link = nullptr;
    if (!SelectForCommand(link, FALSE)) return;
    // With no new value waiting, neither the initial timecode nor the set command is sent.
    if (!m_dirty[YD_TIMECODE_INIT]) return;
    if (!link->SendLine(SettingCommand(YD_TIMECODE_INIT))) return;
    // The value must arrive before this command. The flag is cleared after both, so if this line
    // fails the next call sends the pair again.
    if (!link->SendLine("OUTP1:TIMEC:SET")) return;
    m_dirty[YD_TIMECODE_INIT] = FALSE;
}

BOOL CYWQZ9Doc::ClearStatusErrors()
{
    CMainFrame* link = nullptr;
    // Passes TRUE so that a failed module selection shows a message; the other commands here stay
    // silent.
    if (!SelectForCommand(link, TRUE)) return FALSE;
    return link->SendLine("DIAG:CLEA");
}

// Sends the single mode at once without touching m_ancOutputMode or its dirty flag, so the
// document keeps the mode chosen on the page.
void CYWQZ9Doc::SetAncOutputSingle()
{
    CMainFrame* link = nullptr;
    if (!SelectForCommand(link, FALSE)) return;
    link->SendLine("OUTP1:ANC:OUTM SING");
}

// Clears the words in the instrument alone; m_ancWords and its dirty flag in the document stay
// unchanged.
void CYWQZ9Doc::ClearAncUserData()
{
    CMainFrame* link = nullptr;
    if (!SelectForCommand(link, FALSE)) return;
    link->SendLine("OUTP1:ANC:UDW:CLEA");
}
