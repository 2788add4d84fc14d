/*
 * Holds the settings of the eight-channel audio generator and carries them between the editor and
 * the instrument. A read selects the module, then takes channel values, resolution, sync mode,
 * delay and frame resets in that order. Setters go through shared store helpers that receive both
 * the value and its dirty flag, and a send hands the same pairs to SendSetting, ending with a
 * completion check. ReadSyncSettings repeats just the timing part of a read and leaves unsent
 * changes alone.
 */
#include "editor/analog/KU9Doc.h"

#include <array>

#include "editor/analog/KU9Res.h"
#include "editor/controls/NumberText.h"
#include "editor/shell/MainFrm.h"

namespace {
constexpr int kReadSteps = 11;  // selection, eight channels, resolution and sync, delay and resets
constexpr int kSendSteps = 30;  // selection, 24 channel settings, resolution, sync, delay, *OPC?, SYST:ERR?
const std::initializer_list<const char*> kSyncKeywords = {"FREE", "FRAME_ONE", "FRAME_TWO"};

// The one query of each channel's amplitude, frequency and click, written once.
const CString& ChannelQuery(int channel)
{
    // The texts are built once, on the first call. The index is zero-based and not checked here,
    // while the instrument counts from one: channel 0 asks under OUTP:AUD:CHAN1.
    static const auto queries = [] {
        std::array<CString, kKU9Channels> texts;
        for (int i = 0; i < kKU9Channels; ++i) {
            texts[static_cast<size_t>(i)] =
                CompoundQuery("OUTP:AUD:CHAN" + IntText(i + 1) + ":", {"AMPL?", "FREQ?", "CLIC?"});
        }
        return texts;
    }();
    return queries[static_cast<size_t>(channel)];
}
}  // namespace

const char* KU9SyncKeyword(int mode)
{
    // Any number other than 1 or 2 maps to FREE, which matches how the send treats free run.
    switch (mode) {
    case 1: return "FRAME_ONE";
    case 2: return "FRAME_TWO";
    default: return "FREE";
    }
}

IMPLEMENT_DYNCREATE(CKU9Doc, CModuleDoc)

CKU9Doc::CKU9Doc() : CModuleDoc("KU9", IDS_APPLY_KU9)
{
    for (int i = 0; i < kKU9Channels; ++i) {
        m_frequency[i] = m_amplitude[i] = m_click[i] = 0;
        m_frequencyDirty[i] = m_amplitudeDirty[i] = m_clickDirty[i] = FALSE;
    }
    // These are starting values with nothing marked for sending; a read replaces them.
    m_resolution = 24;
    m_syncMode = 0;
    m_frameReset1Present = m_frameReset2Present = FALSE;
    m_frameReset1Rate = m_frameReset2Rate = 0.0;
    m_audioDelay = 0;
    m_resolutionDirty = m_syncModeDirty = m_audioDelayDirty = FALSE;
}

BOOL CKU9Doc::ReadDelayAndFrameResets(CMainFrame* link, BOOL keepDelay)
{
    // The delay goes into a local first so that keepDelay can discard it. The readers must stay in
    // the order of the three queries.
    int delay = 0;
    CReplyFields fields(*link, "SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?");
    if (!fields.Truncated(delay).Real(m_frameReset1Rate).Real(m_frameReset2Rate)) return FALSE;
    if (!keepDelay) m_audioDelay = delay;
    // A rate of 0 is how an absent frame reset is recognised, so a reply of 0 clears the flag and
    // any other rate sets it.
    m_frameReset1Present = m_frameReset1Rate != 0.0;
    m_frameReset2Present = m_frameReset2Rate != 0.0;
    return TRUE;
}

BOOL CKU9Doc::ReadFromInstrument()
{
    CModuleTransfer progress(TransferText("Reading"), kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    for (int i = 0; i < kKU9Channels; ++i) {
        CReplyFields fields(*link, ChannelQuery(i));
        // Amplitude, frequency, click is the order of ChannelQuery. If a later channel fails, the
        // earlier ones already hold their new values.
        if (!fields.Truncated(m_amplitude[i]).Truncated(m_frequency[i]).Int(m_click[i])) return FALSE;
        progress.Step();
    }

    CReplyFields fields(*link, "OUTP:AUD:NBIT?;SYNC?");
    if (!fields.Int(m_resolution).Keyword(m_syncMode, kSyncKeywords)) return FALSE;
    progress.Step();

    if (!ReadDelayAndFrameResets(link, FALSE)) return FALSE;
    progress.Step();
    return TRUE;
}

BOOL CKU9Doc::ReadSyncSettings()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    if (!SelectModule(link)) return FALSE;

    // Parsed into a local because m_syncMode may hold a choice that is still to be sent.
    int mode = 0;
    if (!CReplyFields(*link, "OUTP:AUD:SYNC?").Keyword(mode, kSyncKeywords)) return FALSE;
    // A mode or delay the user changed and has not sent yet stays as chosen.
    if (!m_syncModeDirty) m_syncMode = mode;
    // The dirty flag serves directly as keepDelay: a pending delay survives, while the frame
    // resets are refreshed either way.
    return ReadDelayAndFrameResets(link, m_audioDelayDirty);
}

BOOL CKU9Doc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    // The setting commands' own results are not looked at: a failed send closes the link, and
    // the completion check below then fails.
    for (int i = 0; i < kKU9Channels; ++i) {
        // The bar advances whether or not a value is dirty, so 8 x 3 steps are counted for the
        // channels in each complete send.
        SendSetting(*link, m_amplitudeDirty[i], "OUTP:AUD:CHAN%d:AMPL %d", i + 1, m_amplitude[i]);
        progress.Step();
        SendSetting(*link, m_frequencyDirty[i], "OUTP:AUD:CHAN%d:FREQ %d", i + 1, m_frequency[i]);
        progress.Step();
        SendSetting(*link, m_clickDirty[i], "OUTP:AUD:CHAN%d:CLIC %d", i + 1, m_click[i]);
        progress.Step();
    }
    SendSetting(*link, m_resolutionDirty, "OUTP:AUD:NBIT %d", m_resolution);
    progress.Step();
    // In free run the module has no timing to apply; a pending delay is dropped with the mode.
    if (m_syncModeDirty && m_syncMode != 1 && m_syncMode != 2) m_audioDelayDirty = FALSE;
    SendSetting(*link, m_syncModeDirty, "OUTP:AUD:SYNC %s", KU9SyncKeyword(m_syncMode));
    progress.Step();
    SendSetting(*link, m_audioDelayDirty, "SENS:CORR:MDEL %d", m_audioDelay);
    progress.Step();

    if (!CompletionCheck(link)) return FALSE;
    // Two steps, since the completion check stands for both *OPC? and SYST:ERR? in kSendSteps.
    progress.Step();
    progress.Step();
    FinishSend(link);
    return TRUE;
}

void CKU9Doc::SetFrequency(int channel, int hz)
{
    StoreSetting(*this, m_frequency, m_frequencyDirty, channel, hz);
}

void CKU9Doc::SetAmplitude(int channel, int dbfs)
{
    // The hint number tells CKU9View::OnModuleHint which message to show and which edit to
    // restore.
    StoreCheckedSetting(*this, m_amplitude, m_amplitudeDirty, channel, dbfs, kAmplitudeMin, kAmplitudeMax,
                        kKU9HintAmplitudeRange);
}

void CKU9Doc::SetClick(int channel, int period)
{
    StoreSetting(*this, m_click, m_clickDirty, channel, period);
}

void CKU9Doc::SetResolution(int bits)
{
    StoreSetting(*this, m_resolution, m_resolutionDirty, bits);
}

void CKU9Doc::SetSyncMode(int mode)
{
    StoreSetting(*this, m_syncMode, m_syncModeDirty, mode);
}

void CKU9Doc::SetAudioDelay(int usec)
{
    // This is the widest range. The view applies narrower bounds by frame reset rate, such as
    // 66666 for a rate of 15.0.
    StoreCheckedSetting(*this, m_audioDelay, m_audioDelayDirty, usec, -kDelayLimit, kDelayLimit, kKU9HintDelayRange);
}
