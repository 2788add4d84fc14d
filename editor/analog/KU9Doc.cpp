#include "editor/analog/KU9Doc.h"

#include "editor/analog/KU9Res.h"
#include "editor/shell/MainFrm.h"

namespace {
constexpr int kReadSteps = 11;  // selection, eight channels, resolution and sync, delay and resets
constexpr int kSendSteps = 30;  // selection, 24 channel settings, resolution, sync, delay, *OPC?, SYST:ERR?
}  // namespace

int KU9SyncModeFromKeyword(const CString& keyword)
{
    if (keyword == "FREE") return 0;
    if (keyword == "FRAME_ONE") return 1;
    if (keyword == "FRAME_TWO") return 2;
    return -1;
}

const char* KU9SyncKeyword(int mode)
{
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
    m_resolution = 24;
    m_syncMode = 0;
    m_frameReset1Present = m_frameReset2Present = FALSE;
    m_frameReset1Rate = m_frameReset2Rate = 0.0;
    m_audioDelay = 0;
    m_resolutionDirty = m_syncModeDirty = m_audioDelayDirty = FALSE;
}

BOOL CKU9Doc::ReadDelayAndFrameResets(CMainFrame* link, BOOL keepDelay)
{
    CString reply;
    if (!link->Query("SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?", reply)) return FALSE;
    const int delay = ReplyTruncated(reply);
    if (!keepDelay) m_audioDelay = delay;
    if (!link->NextField(reply)) return FALSE;
    m_frameReset1Rate = ReplyDouble(reply);
    m_frameReset1Present = m_frameReset1Rate != 0.0;
    if (!link->NextField(reply)) return FALSE;
    m_frameReset2Rate = ReplyDouble(reply);
    m_frameReset2Present = m_frameReset2Rate != 0.0;
    return TRUE;
}

BOOL CKU9Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    CString text;
    text.Format("Reading KU9 [%d] ...", m_slot);
    CStatusProgress progress(link, text, kReadSteps);

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    CString reply;
    for (int n = 1; n <= kKU9Channels; ++n) {
        CString query;
        query.Format("OUTP:AUD:CHAN%d:AMPL?;:OUTP:AUD:CHAN%d:FREQ?;:OUTP:AUD:CHAN%d:CLIC?", n, n, n);
        if (!link->Query(query, reply)) return FALSE;
        m_amplitude[n - 1] = ReplyTruncated(reply);
        if (!link->NextField(reply)) return FALSE;
        m_frequency[n - 1] = ReplyTruncated(reply);
        if (!link->NextField(reply)) return FALSE;
        m_click[n - 1] = ReplyInt(reply);
        progress.Step();
    }

    if (!link->Query("OUTP:AUD:NBIT?;SYNC?", reply)) return FALSE;
    m_resolution = ReplyInt(reply);
    if (!link->NextField(reply)) return FALSE;
    const int mode = KU9SyncModeFromKeyword(ReplyHead(reply));
    if (mode < 0) return FALSE;
    m_syncMode = mode;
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

    CString reply;
    if (!link->Query("OUTP:AUD:SYNC?", reply)) return FALSE;
    const int mode = KU9SyncModeFromKeyword(ReplyHead(reply));
    if (mode < 0) return FALSE;
    // A mode or delay the user changed and has not sent yet stays as chosen.
    if (!m_syncModeDirty) m_syncMode = mode;
    return ReadDelayAndFrameResets(link, m_audioDelayDirty);
}

BOOL CKU9Doc::SendToInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    CStatusProgress progress(link, "Sending...", kSendSteps);

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    // The setting commands' own results are not looked at: a failed send closes the link, and
    // the completion check below then fails.
    CString command;
    for (int i = 0; i < kKU9Channels; ++i) {
        const int n = i + 1;
        if (m_amplitudeDirty[i]) {
            command.Format("OUTP:AUD:CHAN%d:AMPL %d", n, m_amplitude[i]);
            link->SendLine(command);
            m_amplitudeDirty[i] = FALSE;
        }
        progress.Step();
        if (m_frequencyDirty[i]) {
            command.Format("OUTP:AUD:CHAN%d:FREQ %d", n, m_frequency[i]);
            link->SendLine(command);
            m_frequencyDirty[i] = FALSE;
        }
        progress.Step();
        if (m_clickDirty[i]) {
            command.Format("OUTP:AUD:CHAN%d:CLIC %d", n, m_click[i]);
            link->SendLine(command);
            m_clickDirty[i] = FALSE;
        }
        progress.Step();
    }
    if (m_resolutionDirty) {
        command.Format("OUTP:AUD:NBIT %d", m_resolution);
        link->SendLine(command);
        m_resolutionDirty = FALSE;
    }
    progress.Step();
    if (m_syncModeDirty) {
        link->SendLine(CString("OUTP:AUD:SYNC ") + KU9SyncKeyword(m_syncMode));
        m_syncModeDirty = FALSE;
        // In free run the module has no timing to apply; a pending delay is dropped.
        if (m_syncMode != 1 && m_syncMode != 2) m_audioDelayDirty = FALSE;
    }
    progress.Step();
    if (m_audioDelayDirty) {
        command.Format("SENS:CORR:MDEL %d", m_audioDelay);
        link->SendLine(command);
        m_audioDelayDirty = FALSE;
    }
    progress.Step();

    if (!CompletionCheck(link)) return FALSE;
    progress.Step();
    progress.Step();
    FinishSend(link);
    return TRUE;
}

void CKU9Doc::SetFrequency(int channel, int hz)
{
    if (channel < 0 || channel >= kKU9Channels) return;
    m_frequency[channel] = hz;
    m_frequencyDirty[channel] = TRUE;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintWholeDocument);
}

void CKU9Doc::SetAmplitude(int channel, int dbfs)
{
    if (channel < 0 || channel >= kKU9Channels) return;
    SetModifiedFlag(TRUE);
    if (dbfs < kAmplitudeMin || dbfs > kAmplitudeMax) {
        CRangeErrorHint stored(channel, m_amplitude[channel]);
        UpdateAllViews(nullptr, kKU9HintAmplitudeRange, &stored);
        return;
    }
    m_amplitude[channel] = dbfs;
    m_amplitudeDirty[channel] = TRUE;
    UpdateAllViews(nullptr, kHintWholeDocument);
}

void CKU9Doc::SetClick(int channel, int period)
{
    if (channel < 0 || channel >= kKU9Channels) return;
    m_click[channel] = period;
    m_clickDirty[channel] = TRUE;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintWholeDocument);
}

void CKU9Doc::SetResolution(int bits)
{
    m_resolution = bits;
    m_resolutionDirty = TRUE;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintWholeDocument);
}

void CKU9Doc::SetSyncMode(int mode)
{
    m_syncMode = mode;
    m_syncModeDirty = TRUE;
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, kHintWholeDocument);
}

void CKU9Doc::SetAudioDelay(int usec)
{
    SetModifiedFlag(TRUE);
    if (usec < -kDelayLimit || usec > kDelayLimit) {
        CRangeErrorHint stored(-1, m_audioDelay);
        UpdateAllViews(nullptr, kKU9HintDelayRange, &stored);
        return;
    }
    m_audioDelay = usec;
    m_audioDelayDirty = TRUE;
    UpdateAllViews(nullptr, kHintWholeDocument);
}
