// Sending the changed settings of a digital video generator, in the module's fixed order, with
// the completion check and what follows a send: the overlay re-reads and the relay notices.
#include "editor/digital/DigitalDoc.h"

#include "editor/shell/MainFrm.h"

namespace {
constexpr int kNotFound = -256;  // the instrument's error for a file name it does not have
// Delays are held in seconds and sent in microseconds: 0.0000025 / 1e-6 goes out as 2.50000000.
constexpr double kMicro = 1e-6;

const char* const kEmphasis[] = {"OFF", "CD", "CCIT"};
const char* const kSampling[] = {"FRAM", "NOFR", "ASYN"};

// An index outside 0..2 falls back to the first word, so 5 gives "OFF" or "FRAM" instead of
// reading past the table. The array reference accepts tables of exactly three words.
const char* Word(const char* const (&words)[3], int index)
{
    return words[index >= 0 && index < 3 ? index : 0];
}

// Any value other than 0 and 1, negative ones included, gives PCOU.
const char* TimecodeSourceWord(int source)
{
    return source == 0 ? "DIS" : source == 1 ? "TOD" : "PCOU";
}

BOOL AnyOf(const BOOL* flags, int count)
{
    for (int i = 0; i < count; ++i) {
        if (flags[i]) return TRUE;
    }
    return FALSE;
}
}  // namespace

// A signal load wins over a picture load. `loaded` tells the completion check that a missing
// file may be this send's doing.
BOOL CDigitalGeneratorDoc::SendLoads(CMainFrame* link, BOOL& loaded, BOOL& frameReset)
{
    ActiveSignalInfo& a = m_activeSignal;
    CString line, reply;
    // While a signal load is pending the picture flags are neither looked at nor cleared here,
    // even if the signal names turn out to be incomplete.
    if (AnyOf(m_signalLoadDirty, 3)) {
        // A group or set without files names nothing to load: the flags stay for a later choice.
        if (!CWJQB9::SignalLoadLine(m_slot, a.m_setName, a.m_signalSetName, a.m_signalName, line)) return TRUE;
        // The load has to complete before the settings that follow are sent. On failure the flags
        // are still set, so the next send repeats the load.
        if (!link->SendLine(line) || !link->QueryCompletion(reply)) return FALSE;
        loaded = TRUE;
        m_refreshSignalPage = m_reReadText = TRUE;
        frameReset = TRUE;
        for (BOOL& dirty : m_signalLoadDirty) dirty = FALSE;
        if (m_hd) {
            // The other modules' windows learn the clock of the loaded signal's format.
            const int family = ClockFamilyOfGroup(CWJQB9::UnescapeName(a.m_setName));
            // Family 0 means the group name gave no clock, so nobody is told. Posting lets this
            // send go on before the windows react.
            if (family != 0) link->PostMessage(WM_YJQB9_CLOCK_CHANGED, static_cast<WPARAM>(family), 0);
        }
    } else if (AnyOf(m_pictureLoadDirty, 2)) {
        // A picture load leaves the frame reset and the Signal page alone; just the text overlay
        // has to be read again.
        if (!CWJQB9::PictureLoadLine(m_slot, a.m_pictureSetName, a.m_pictureName, line)) return TRUE;
        if (!link->SendLine(line) || !link->QueryCompletion(reply)) return FALSE;
        loaded = TRUE;
        for (BOOL& dirty : m_pictureLoadDirty) dirty = FALSE;
        m_reReadText = TRUE;
    }
    return TRUE;
}

// Sends the embedded audio of one output, group settings first and then the group's channels.
// `output` counts from 0 as the arrays do, while the instrument counts outputs, groups and
// channels from 1. The first failure ends the run, leaving later groups unsent with their flags as
// they were.
BOOL CDigitalGeneratorDoc::SendAudio(CMainFrame* link, int output, CStatusProgress& progress)
{
    const int o = output + 1;
    for (int g = 0; g < kAudioGroups; ++g) {
        EmbeddedAudioGroup& group = m_audio[output][g];
        AudioGroupDirty& dirty = m_audioDirty[output][g];
        const int n = g + 1;
        if (!SendSetting(*link, dirty.status, "OUTP%d:EAUD:GRO%d:STAT %d", o, n, group.status)) return FALSE;
        // The bar advances for each setting whether or not it was dirty, which keeps the count
        // independent of what the user changed.
        progress.Step();
        if (!SendSetting(*link, dirty.preEmphasis, "OUTP%d:EAUD:GRO%d:PRE %s", o, n, Word(kEmphasis, group.preEmphasis)))
            return FALSE;
        progress.Step();
        if (!SendSetting(*link, dirty.bits, "OUTP%d:EAUD:GRO%d:NBIT %d", o, n, group.bits)) return FALSE;
        progress.Step();
        if (!SendSetting(*link, dirty.sampling, "OUTP%d:EAUD:GRO%d:SAMPLI %s", o, n, Word(kSampling, group.sampling)))
            return FALSE;
        progress.Step();
        for (int c = 0; c < kAudioGroupChannels; ++c) {
            const EmbeddedAudioChannel& channel = group.channels[c];
            // Channels are numbered through all groups of an output: with four channels to a
            // group, g = 2 and c = 1 give channel 10.
            const int number = g * kAudioGroupChannels + c + 1;
            if (!SendSetting(*link, dirty.amplitude[c], "OUTP%d:EAUD:CHAN%d:AMPL %d", o, number, channel.amplitude))
                return FALSE;
            progress.Step();
            if (!SendSetting(*link, dirty.frequency[c], "OUTP%d:EAUD:CHAN%d:FREQ %d", o, number, channel.frequency))
                return FALSE;
            progress.Step();
            if (!SendSetting(*link, dirty.click[c], "OUTP%d:EAUD:CHAN%d:CLIC %d", o, number, channel.click))
                return FALSE;
            progress.Step();
        }
    }
    return TRUE;
}

// Returns FALSE when there is no link or an exchange with the instrument fails, which ends the
// send at that point. An error the instrument itself reports is shown to the user and still
// returns TRUE.
BOOL CDigitalGeneratorDoc::SendToInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    // The total depends on the variant because the second output and the HD or SD settings add
    // their own steps. A new setting with a Step() call below needs this total raised as well.
    const int steps = m_twoOutputs ? 162 : m_hd ? 95 : 92;
    CStatusProgress progress(link, "Sending...", steps);

    // The OUTP and SENS commands below carry no slot number, so the module has to be selected
    // before any of them.
    if (!SelectModule(link)) return FALSE;
    progress.Step();

    BOOL loaded = FALSE, frameReset = FALSE, out2Standard = FALSE;
    // Loads go ahead of the single settings, so that the timing and other values sent below apply
    // on top of the loaded signal.
    if (!SendLoads(link, loaded, frameReset)) return FALSE;
    progress.Step();

    if (!SendSetting(*link, m_out1VerticalDirty, "SENS1:CORR:MDEL:VERT %d", m_out1Vertical)) return FALSE;
    progress.Step();
    // The flag is tested here as well because the refresh is wanted only when a new delay really
    // went out.
    if (m_out1HorizontalDirty) {
        if (!SendSetting(*link, m_out1HorizontalDirty, "SENS1:CORR:MDEL:HOR %.8f", m_out1Horizontal / kMicro))
            return FALSE;
        // The SD module rounds the delay to its own clock: the Signal page shows what it took.
        if (!m_hd) m_refreshSignalPage = TRUE;
    }
    progress.Step();

    if (!SendMovingPicture(*link, m_movingDirty, {m_moveHorizontal, m_moveVertical, m_movePeriod, m_moveRandom},
                           progress))
        return FALSE;
    // m_refreshLogo is handed over for SendOverlays to set; it decides below whether the logo is
    // read back.
    if (!SendOverlays(*link, m_overlayDirty, {m_logo, m_text, m_circle, m_blink}, progress, m_refreshLogo))
        return FALSE;
    if (!SendAudio(link, 0, progress)) return FALSE;

    if (!SendSetting(*link, m_videoYDirty, "OUTP1:VID:Y:STAT %d", m_videoY)) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_videoPbDirty, "OUTP1:VID:PB:STAT %d", m_videoPb)) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_videoPrDirty, "OUTP1:VID:PR:STAT %d", m_videoPr)) return FALSE;
    progress.Step();
    // Resolution and EDH exist on the SD module alone, matching the rows its Video page adds.
    if (!m_hd) {
        if (!SendSetting(*link, m_videoBitsDirty, "OUTP1:VID:NBIT %d", m_videoBits)) return FALSE;
        progress.Step();
        if (!SendSetting(*link, m_videoEdhDirty, "OUTP1:VID:EDH:STAT %d", m_videoEdh)) return FALSE;
        progress.Step();
    }
    // Firmware without this setting is not sent the command, and m_avTimingDirty is then left
    // untouched here.
    if (FirmwareHasAvTiming(link)) {
        if (!SendSetting(*link, m_avTimingDirty, "OUTP1:VID:AVT:STAT %d", m_avTiming)) return FALSE;
        progress.Step();
    }

    if (m_twoOutputs) {
        if (m_out2StandardDirty) {
            // The stored number has two meanings: a format on the HD module, a standard on the SD
            // module. Each needs its own keyword table.
            const char* standard = m_hd ? FormatKeyword(m_out2Standard) : StandardKeyword(m_out2Standard);
            if (!SendSetting(*link, m_out2StandardDirty, "OUTP2:STAN %s", standard)) return FALSE;
            m_refreshBlackPage = TRUE;
            // out2Standard is kept apart from frameReset because the missing-file exit below must
            // report this change even though the load failed.
            frameReset = out2Standard = TRUE;
        }
        progress.Step();
        if (!SendSetting(*link, m_out2SignalDirty, "OUTP2:SIGN %s", BlackSignalKeyword(m_out2Signal))) return FALSE;
        progress.Step();
        if (!SendSetting(*link, m_out2VerticalDirty, "SENS2:CORR:MDEL:VERT %d", m_out2Vertical)) return FALSE;
        progress.Step();
        if (m_out2HorizontalDirty) {
            if (!SendSetting(*link, m_out2HorizontalDirty, "SENS2:CORR:MDEL:HOR %.8f", m_out2Horizontal / kMicro))
                return FALSE;
            // As for output 1, the SD module may round the delay, so the Black page has to show
            // the value it took.
            if (!m_hd) m_refreshBlackPage = TRUE;
        }
        progress.Step();
        if (!m_hd) {
            if (!SendSetting(*link, m_out2EdhDirty, "OUTP2:VID:EDH:STAT %d", m_out2Edh)) return FALSE;
            progress.Step();
            if (!SendSetting(*link, m_out2BitsDirty, "OUTP2:VID:NBIT %d", m_out2Bits)) return FALSE;
            progress.Step();
        }
        if (!SendAudio(link, 1, progress)) return FALSE;
    }

    if (m_hd) {
        // Before the completion check, so that the instrument's errors on them are reported.
        const int outputs = m_twoOutputs ? 2 : 1;
        for (int o = 0; o < outputs; ++o) {
            if (!SendSetting(*link, m_tcSourceDirty[o], "OUTP%d:TIMEC:SOUR %s", o + 1, TimecodeSourceWord(m_tcSource[o])))
                return FALSE;
            progress.Step();
            if (!SendSetting(*link, m_tcOffsetDirty[o], "OUTP%d:TIMEC:OFFS %s", o + 1, m_tcOffset[o].GetString()))
                return FALSE;
            progress.Step();
        }
    }

    CString reply;
    // The error is asked for only after the whole batch has completed, so that a late failure is
    // not missed.
    if (!link->QueryCompletion(reply)) return FALSE;
    progress.Step();
    if (!link->Query("SYST:ERR?", reply)) return FALSE;
    progress.Step();
    int error = 0;
    // The reply begins with the error number and may carry text after it; a reply without a number
    // counts as a failed exchange.
    if (!ReplyLeadingInt(reply, error)) return FALSE;
    // Without a load in this send, the same error number is treated like any other and reported
    // further down.
    if (error == kNotFound && loaded) {
        // The file this send loaded is missing: the load stays pending.
        const ActiveSignalInfo& a = m_activeSignal;
        CString text;
        // SendLoads had cleared the flags, so one is set again according to what the active signal
        // names. A single flag is enough, since AnyOf looks at the whole array and the next send
        // then repeats the full load.
        if (a.m_bFramePicture) {
            text.Format("/%s/%s is not assigned to 'OTHER' key.", a.m_pictureSetName.GetString(),
                        a.m_pictureName.GetString());
            m_pictureLoadDirty[1] = TRUE;
        } else {
            text.Format("/%s/%s/%s is not assigned to test signal key.", a.m_setName.GetString(),
                        a.m_signalSetName.GetString(), a.m_signalName.GetString());
            m_signalLoadDirty[2] = TRUE;
        }
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        // An output-2 standard of the same batch did change the frame resets.
        if (out2Standard) link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
        link->SetStatusText("Ready");
        // This exit passes over the re-reads and FinishSend. m_reReadText stays set, so the next
        // send that gets through still reads the text overlay.
        return TRUE;
    }
    // The user sees the instrument's full reply, and the send then carries on to the re-reads and
    // FinishSend.
    if (error != 0) AfxMessageBox(CString("Command send error!\n") + reply, MB_OK | MB_ICONERROR);

    if (m_reReadText) {
        if (!RereadTextOverlay(link)) return FALSE;
        // Cleared only after a successful read; a failed one returns above with the flag set, and
        // the next send tries again.
        m_reReadText = FALSE;
    }
    if (m_refreshLogo && !RereadLogo(link)) return FALSE;
    // One notice covers both causes, a loaded signal and a new output-2 standard.
    if (frameReset) link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    FinishSend(link);
    return TRUE;
}
