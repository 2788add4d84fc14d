/*
 * Holds the video signal settings of two related modules and moves them between the editor and the
 * instrument; a variant record decides whether the video configuration and APL parts take part. A
 * read fetches the signal and picture catalogues first, because the active signal is resolved
 * against them, and then the individual settings. Setters store a value with its dirty flag and a
 * view hint. A send loads a signal or picture first, then sends the dirty settings, checks for
 * errors and rereads what the load may have altered. Refresh flags tell the pages what to redraw.
 */
#include "editor/analog/MWK9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneTypes.h"

namespace {
// The instrument gives the horizontal delay in microseconds and the document keeps seconds: a
// reply of 2.5 is stored as 0.0000025.
constexpr double kMicro = 1e-6;
// Steps of the read's bar after the catalogues, and the range of the send's bar.
constexpr int kReadStepsAfterCatalogs = 29;
constexpr int kSendSteps = 92;
// The instrument's error number for a file name it does not know.
constexpr int kErrorFileNotFound = -256;
// Output standards from which on the GBR sync can be chosen, and those with a composite choice.
constexpr int kFirstSyncStandard = 32768;
bool HasCompositeChoice(int standard)
{
    // For any other standard SendToInstrument drops a pending video configuration without sending
    // a command.
    return standard == 0 || standard == 1 || standard == 10;
}
}  // namespace

// The last member switches the video configuration and APL parts on. The first is both the module
// name and the folder name used by Root.
const MWK9Variant kMWK9Variant = {"MWK9", IDS_APPLY_MWK9, TRUE};
const MWK9Variant kMZWK9Variant = {"MZWK9", IDS_APPLY_MZWK9, FALSE};

IMPLEMENT_DYNAMIC(CMWK9FamilyDoc, CModuleDoc)
IMPLEMENT_DYNCREATE(CMWK9Doc, CMWK9FamilyDoc)
IMPLEMENT_DYNCREATE(CMZWK9Doc, CMWK9FamilyDoc)

CMWK9FamilyDoc::CMWK9FamilyDoc(const MWK9Variant& variant)
    : CModuleDoc(variant.module, variant.applyQuestionId), m_variant(variant)
{
    // Keywords and labels are parallel tables: entry 1 is APL_HIGH with the label High APL. The
    // keyword is what the APL commands carry, so change both tables together.
    static const char* const modes[] = {"APL_OFF", "APL_HIGH", "APL_LOW", "APL_BOUNCE", "BOUNCE"};
    static const char* const modeLabels[] = {"APL OFF", "High APL", "Low APL", "APL(Bounce)", "Bounce"};
    static const char* const periods[] = {"0.5", "1.0", "1.5", "2.0"};
    static const char* const periodLabels[] = {"0.5 sec", "1.0 sec", "1.5 sec", "2.0 sec"};
    // A variant without APL leaves the keyword and label members as they were constructed.
    if (!variant.videoConfigAndApl) return;
    for (int i = 0; i < 5; ++i) {
        m_aplModeKeywords[i] = modes[i];
        m_aplModeLabels[i] = modeLabels[i];
    }
    for (int i = 0; i < 4; ++i) {
        m_aplPeriodKeywords[i] = periods[i];
        m_aplPeriodLabels[i] = periodLabels[i];
    }
}

CMWK9Doc::CMWK9Doc() : CMWK9FamilyDoc(kMWK9Variant) {}
CMZWK9Doc::CMZWK9Doc() : CMWK9FamilyDoc(kMZWK9Variant) {}

int* CMWK9FamilyDoc::PeerClockFamily(int position)
{
    // Hands out the address of the member, so the caller can change the stored clock family as
    // well as read it. Positions run from 1 to 3; anything else gives null, which the caller must
    // check.
    switch (position) {
    case 1: return &m_skn9ClockFamily;
    case 2: return &m_zu9ClockFamily;
    case 3: return &m_nav9ClockFamily;
    default: return nullptr;
    }
}

CString CMWK9FamilyDoc::Root(const char* folder) const
{
    CString root;
    // For the module MWK9 and the folder SIGNAL this gives /F0:/MWK9/SIGNAL.
    root.Format("/F0:/%s/%s", m_variant.module, folder);
    return root;
}

// ---- reading ----------------------------------------------------------------------------------
BOOL CMWK9FamilyDoc::ReadTiming(CMainFrame* link, int& lines, double& seconds)
{
    CReplyFields fields(*link, "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?");
    double micro = 0.0;
    // The readers follow the order of the two queries, vertical first. The seconds are written
    // only when both values were read.
    if (!fields.Truncated(lines).Real(micro)) return FALSE;
    seconds = micro * kMicro;
    return TRUE;
}

BOOL CMWK9FamilyDoc::QueryOutputStandard(CMainFrame* link, int& standard)
{
    CString reply;
    // An empty reply counts as a failure, and the caller's value is then left untouched.
    if (!link->Query(":OUTP1:STAN?", reply) || reply.IsEmpty()) return FALSE;
    standard = ReplyInt(reply);
    return TRUE;
}

BOOL CMWK9FamilyDoc::ReadFromInstrument()
{
    // The signal catalogue sets the bar's range: its listings, then the steps of this read.
    CModuleTransfer progress(TransferText("Reading"), 0);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    if (!SelectModule(link)) return FALSE;

    CString query, reply;
    query.Format("MMEM:SIGN:ACT? %d", m_slot);
    if (!link->Query(query, reply)) return FALSE;
    // A reply of just two quote characters means that the slot has no signal. Nothing below could
    // be resolved without one, so the read ends with a message.
    if (reply == "\"\"") {
        AfxMessageBox("Signal is not selected.\n\nCan not open.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // The active path shows the kind of source: a part /../PICTURE/ in it marks a frame picture,
    // anything else a test signal.
    m_activeSignal.m_bFramePicture = reply.Find("/../PICTURE/") >= 0;

    CProgressCtrl& bar = progress.Progress().Bar();
    CWJQB9 catalog;
    catalog.SetMainFrame(link);
    // This call gets the bar and the number of later steps so that it can set the range. It must
    // come before the picture catalogue, which advances the same bar.
    if (!catalog.ReadSignalCatalog(m_signalCatalog, &bar, kReadStepsAfterCatalogs, Root("SIGNAL"))) {
        AfxMessageBox("Could not read 'signal directory' correctry!\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (!catalog.ReadPictureCatalog(m_pictureCatalog, &bar, Root("PICTURE"))) {
        AfxMessageBox("Could not read 'picture directory' correctry!\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Needs both catalogues filled, since it matches the slot's active path against their entries.
    if (!ResolveActiveSignal(link, m_slot, m_signalCatalog, m_pictureCatalog, m_activeSignal)) return FALSE;
    int low = 0, high = 0;
    bar.GetRange(low, high);
    // Puts the bar at the start of the part reserved for the settings, however many listings there
    // were: with an upper end of 60 it goes to 31.
    bar.SetPos(high - kReadStepsAfterCatalogs);

    if (!ReadTiming(link, m_verticalDelay, m_horizontalDelay)) return FALSE;
    progress.Step();
    if (!catalog.QueryMovingPicture(m_moving)) return FALSE;
    progress.Step();
    if (!catalog.QueryBlink(m_blink)) return FALSE;
    progress.Step();
    // The logo catalogue is read only if the logo query succeeded; both fill m_logo.
    if (!catalog.QueryLogo(m_logo) || !catalog.ReadLogoCatalog(Root("LOGO"), m_logo)) return FALSE;
    progress.Step();
    if (!catalog.QueryTextOverlay(m_text) || !catalog.QueryCircle(m_circle)) return FALSE;
    progress.Step();
    if (!CReplyFields(*link, ":OUTP1:VID:SYNC:STAT?").Int(m_syncState)) return FALSE;
    progress.Step();
    if (!QueryOutputStandard(link, m_outputStandard)) return FALSE;
    progress.Step();
    if (m_variant.videoConfigAndApl) {
        if (!link->Query(":OUTP1:VID:CONF?", reply) || reply.IsEmpty()) return FALSE;
        // Only the exact reply COMP gives 0. Any other text counts as 1, which the send writes as
        // YC.
        m_videoConfig = reply == "COMP" ? 0 : 1;
        progress.Step();
    }
    // One compound query for the three component outputs; the readers must keep the order Y, Pb,
    // Pr.
    if (!CReplyFields(*link, ":OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?")
             .Int(m_yState)
             .Int(m_pbState)
             .Int(m_prState))
        return FALSE;
    progress.Step();
    return TRUE;
}

BOOL CMWK9FamilyDoc::RereadTiming(int& lines, double& seconds)
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    if (!SelectModule(link)) return FALSE;
    // The document's own delays are overwritten first and then handed out, so caller and document
    // agree. On failure the caller's variables are not assigned.
    if (!ReadTiming(link, m_verticalDelay, m_horizontalDelay)) return FALSE;
    lines = m_verticalDelay;
    seconds = m_horizontalDelay;
    return TRUE;
}

BOOL CMWK9FamilyDoc::RereadLogo()
{
    CWJQB9 catalog;
    catalog.SetMainFrame(ModuleLink());
    // Refreshes m_logo in place and leaves m_logoChanged alone, so the page can still fetch that
    // flag through TakeLogoRefresh.
    return catalog.RereadLogo(m_logo);
}

BOOL CMWK9FamilyDoc::RereadTextOverlay()
{
    CWJQB9 catalog;
    catalog.SetMainFrame(ModuleLink());
    if (!catalog.RereadTextOverlay(m_text)) return FALSE;
    // Raised only after a successful reread, so a page does not redraw from a failed one.
    m_textRefresh = TRUE;
    return TRUE;
}

BOOL CMWK9FamilyDoc::TakeSignalPageRefresh()
{
    // Reading the flag also clears it: one raise is answered once, and a second caller gets FALSE.
    // Call this only when the refresh will really be carried out.
    const BOOL raised = m_signalPageRefresh;
    m_signalPageRefresh = FALSE;
    return raised;
}

BOOL CMWK9FamilyDoc::TakeLogoRefresh()
{
    // SendToInstrument also tests this flag to decide whether to reread the logo, so it is taken
    // after a send and not during one.
    const BOOL raised = m_logoChanged;
    m_logoChanged = FALSE;
    return raised;
}

BOOL CMWK9FamilyDoc::TakeTextRefresh()
{
    // Works like the other two: RereadTextOverlay raises the flag, and the first caller here
    // consumes it.
    const BOOL raised = m_textRefresh;
    m_textRefresh = FALSE;
    return raised;
}

// ---- sending ----------------------------------------------------------------------------------
BOOL CMWK9FamilyDoc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    ActiveSignalInfo& active = m_activeSignal;
    CString line;

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    // The load: a chosen test signal wins over a chosen picture, which then waits for the next
    // send. A name that is empty (a format without signal sets, an empty folder) names nothing
    // that could be loaded: the choice is dropped instead of sending a path the module lacks.
    enum class Load { None, Signal, Picture } load = Load::None;
    // Any one of the three flags is enough, because the load line always names the whole path of
    // set, signal set and signal.
    if (m_setDirty || m_signalSetDirty || m_signalDirty) {
        if (CWJQB9::SignalLoadLine(m_slot, active.m_setName, active.m_signalSetName, active.m_signalName, line)) {
            CString opc;
            // Waits until the load has finished before other settings follow. If the link fails
            // here, the dirty flags are still set, so the next send tries the load again.
            if (!link->SendLine(line) || !link->QueryCompletion(opc)) return FALSE;
            m_signalPageRefresh = TRUE;
            m_textRereadPending = TRUE;
            load = Load::Signal;
        }
        // Reached after a finished load and also when no line could be built; in both cases the
        // choice is settled.
        m_setDirty = m_signalSetDirty = m_signalDirty = FALSE;
    } else if (m_pictureSetDirty || m_pictureDirty) {
        if (CWJQB9::PictureLoadLine(m_slot, active.m_pictureSetName, active.m_pictureName, line)) {
            CString opc;
            if (!link->SendLine(line) || !link->QueryCompletion(opc)) return FALSE;
            // A picture load calls for a text overlay reread as a signal load does, but does not
            // raise the signal page refresh.
            m_textRereadPending = TRUE;
            load = Load::Picture;
        }
        m_pictureSetDirty = m_pictureDirty = FALSE;
    }
    progress.Step();

    if (!SendSetting(*link, m_verticalDelayDirty, "SENS1:CORR:MDEL:VERT %d", m_verticalDelay)) return FALSE;
    progress.Step();
    // Converts back to microseconds: 0.0000025 seconds goes out as 2.50000000.
    if (!SendSetting(*link, m_horizontalDelayDirty, "SENS1:CORR:MDEL:HOR %.8f", m_horizontalDelay / kMicro))
        return FALSE;
    progress.Step();

    if (!SendMovingPicture(*link, m_movingDirty, m_moving, progress.Progress())) return FALSE;
    // m_logoChanged is passed along to be set by the overlay send; it decides further down whether
    // the logo is read again.
    if (!SendOverlays(*link, m_overlayDirty, {m_logo, m_text, m_circle, m_blink}, progress.Progress(), m_logoChanged))
        return FALSE;

    // The GBR sync and the composite choice exist only for some standards of the output.
    if (m_syncStateDirty) {
        int standard = 0;
        // Asked afresh, since m_outputStandard still holds the value of the last read or send and
        // a load may just have gone out.
        if (!QueryOutputStandard(link, standard)) return FALSE;
        if (standard >= kFirstSyncStandard) {
            if (!SendSetting(*link, m_syncStateDirty, "OUTP1:VID:SYNC:STAT %d", m_syncState)) return FALSE;
        } else {
            // Below the first sync standard no command is sent; the document falls back to 0, so
            // it does not show a sync the output cannot have.
            m_syncState = 0;
        }
        m_syncStateDirty = FALSE;
    }
    progress.Step();
    if (m_variant.videoConfigAndApl && m_videoConfigDirty) {
        int standard = 0;
        if (!QueryOutputStandard(link, standard)) return FALSE;
        // If the standard has no such choice, the command is skipped and the flag below is cleared
        // all the same. The document keeps the chosen configuration.
        if (HasCompositeChoice(standard) &&
            !SendSetting(*link, m_videoConfigDirty, "OUTP1:VID:CONF %s", m_videoConfig != 0 ? "YC" : "COMPosite"))
            return FALSE;
        m_videoConfigDirty = FALSE;
    }
    progress.Step();

    if (!SendSetting(*link, m_yStateDirty, "OUTP1:VID:Y:STAT %d", m_yState)) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_pbStateDirty, "OUTP1:VID:PB:STAT %d", m_pbState)) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_prStateDirty, "OUTP1:VID:PR:STAT %d", m_prState)) return FALSE;
    progress.Step();

    // Remembers that an APL command went out, because the frame resets must then be announced as
    // changed, even if the load turns out to have failed.
    BOOL aplSent = FALSE;
    if (m_variant.videoConfigAndApl) {
        if (m_aplModeDirty) {
            if (!SendSetting(*link, m_aplModeDirty, "OUTP%d:APL:MOD %s", 1, m_aplMode.GetString())) return FALSE;
            aplSent = TRUE;
        }
        progress.Step();
        if (m_aplPeriodDirty) {
            if (!SendSetting(*link, m_aplPeriodDirty, "OUTP%d:APL:PER %s", 1, m_aplPeriod.GetString())) return FALSE;
            aplSent = TRUE;
        }
        progress.Step();
    }

    // The completion check. The module's "file not found" concerns the load of this send; without
    // a load it is an error like any other.
    CString reply;
    // Completion is awaited before the error query, so that the error number covers all commands
    // of this send.
    if (!link->QueryCompletion(reply)) return FALSE;
    progress.Step();
    if (!link->Query("SYST:ERR?", reply)) return FALSE;
    progress.Step();
    int error = 0;
    // The reply starts with the error number followed by text. If no number can be read, the send
    // counts as failed.
    if (!ReplyLeadingInt(reply, error)) return FALSE;
    if (error == kErrorFileNotFound && load != Load::None) {
        CString box;
        if (load == Load::Picture) {
            box.Format("/%s/%s is not assigned to 'OTHER' key.", active.m_pictureSetName.GetString(),
                       active.m_pictureName.GetString());
            // Marking this one flag is enough to repeat the load at the next send, since either
            // picture flag triggers it. The same holds for the signal flag below.
            m_pictureDirty = TRUE;
        } else {
            box.Format("/%s/%s/%s is not assigned to test signal key.", active.m_setName.GetString(),
                       active.m_signalSetName.GetString(), active.m_signalName.GetString());
            m_signalDirty = TRUE;
        }
        AfxMessageBox(box, MB_OK | MB_ICONERROR);
        // The APL commands went out all the same: the frame resets follow them.
        if (aplSent) link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
        link->SetStatusText("Ready");
        // Leaves without FinishSend and without the rereads. m_textRereadPending stays set, so the
        // text overlay is read again after a later send.
        return TRUE;
    }
    // Any other error is only reported: the rereads and FinishSend still follow, and the result is
    // TRUE.
    if (error != 0) AfxMessageBox(CString("Command send error!\n") + reply, MB_OK | MB_ICONERROR);

    // A re-read whose reply cannot be used leaves the overlay as the document holds it; only a
    // connection that failed ends the send here.
    if (m_textRereadPending) {
        if (!RereadTextOverlay() && link->ConnectionLost()) return FALSE;
        // Cleared even when the reply was unusable, so the reread is not repeated at each later
        // send.
        m_textRereadPending = FALSE;
    }
    if (m_logoChanged && !RereadLogo() && link->ConnectionLost()) return FALSE;
    // Brings the stored standard up to date, as the load or the settings may have changed it.
    if (!QueryOutputStandard(link, m_outputStandard)) return FALSE;

    // Posted, not called, so that the frame resets are handled after this send and not in the
    // middle of it. A picture load alone does not announce a change.
    if (load == Load::Signal || aplSent) link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    FinishSend(link);
    return TRUE;
}

// ---- setters ----------------------------------------------------------------------------------
void CMWK9FamilyDoc::SetFormat(int code, const char* name)
{
    // Sets no load flag: a change of format alone loads nothing. The name becomes part of the path
    // once a signal set or signal is chosen. A null name is stored as empty text.
    SetModifiedFlag(TRUE);
    m_activeSignal.m_formatCode = code;
    m_activeSignal.m_setName = name ? name : "";
    UpdateAllViews(nullptr, MWK9_HINT_FORMAT);
}

void CMWK9FamilyDoc::SetSignalSet(int index, const char* name)
{
    // The index is stored before the name because StoreSetting is given the view hint; a view that
    // reacts to it then finds index and name matching.
    m_activeSignal.m_signalSetIndex = index;
    StoreSetting(*this, m_activeSignal.m_signalSetName, m_signalSetDirty, CString(name), MWK9_HINT_SIGNAL_SET);
}

void CMWK9FamilyDoc::SetSignal(int index, const char* name)
{
    m_activeSignal.m_signalIndex = index;
    StoreSetting(*this, m_activeSignal.m_signalName, m_signalDirty, CString(name), MWK9_HINT_SIGNAL);
}

void CMWK9FamilyDoc::SetVerticalDelay(int lines)
{
    StoreSetting(*this, m_verticalDelay, m_verticalDelayDirty, lines, MWK9_HINT_LINES);
}

void CMWK9FamilyDoc::SetHorizontalDelay(double seconds)
{
    // Takes seconds, unlike the instrument command; the conversion happens in SendToInstrument.
    StoreSetting(*this, m_horizontalDelay, m_horizontalDelayDirty, seconds, MWK9_HINT_HORIZONTAL);
}

void CMWK9FamilyDoc::SetMovingHorizontal(int step)
{
    StoreSetting(*this, m_moving.horizontal, m_movingDirty.horizontal, step, MWK9_HINT_MOVING_HORIZONTAL);
}

void CMWK9FamilyDoc::SetMovingVertical(int step)
{
    StoreSetting(*this, m_moving.vertical, m_movingDirty.vertical, step, MWK9_HINT_MOVING_VERTICAL);
}

void CMWK9FamilyDoc::SetMovingPeriod(int period)
{
    StoreSetting(*this, m_moving.period, m_movingDirty.period, period, MWK9_HINT_MOVING_PERIOD);
}

void CMWK9FamilyDoc::SetMovingRandom(int state)
{
    StoreSetting(*this, m_moving.random, m_movingDirty.random, state, MWK9_HINT_MOVING_RANDOM);
}

void CMWK9FamilyDoc::SetLogoState(int state)
{
    StoreSetting(*this, m_logo.state, m_overlayDirty.logoState, state, MWK9_HINT_LOGO_STATE);
}

void CMWK9FamilyDoc::SetLogoName(CString name)
{
    // Cut to kOverlayTextMax characters before it is stored, so the document holds the same text
    // that will be sent.
    StoreSetting(*this, m_logo.selected, m_overlayDirty.logoName, name.Left(kOverlayTextMax), MWK9_HINT_LOGO_NAME);
}

void CMWK9FamilyDoc::SetLogoHorizontal(double percent)
{
    StoreSetting(*this, m_logo.x, m_overlayDirty.logoX, percent, MWK9_HINT_LOGO_X);
}

void CMWK9FamilyDoc::SetLogoVertical(double percent)
{
    StoreSetting(*this, m_logo.y, m_overlayDirty.logoY, percent, MWK9_HINT_LOGO_Y);
}

void CMWK9FamilyDoc::SetTextState(int state)
{
    StoreSetting(*this, m_text.state, m_overlayDirty.textState, state, MWK9_HINT_TEXT_STATE);
}

void CMWK9FamilyDoc::SetTextData(const char* text)
{
    // Has the same length limit as the logo name; longer text loses its end.
    StoreSetting(*this, m_text.text, m_overlayDirty.text, CString(text).Left(kOverlayTextMax), MWK9_HINT_TEXT_DATA);
}

void CMWK9FamilyDoc::SetTextHorizontal(int percent)
{
    StoreSetting(*this, m_text.x, m_overlayDirty.textX, percent, MWK9_HINT_TEXT_X);
}

void CMWK9FamilyDoc::SetTextVertical(int percent)
{
    StoreSetting(*this, m_text.y, m_overlayDirty.textY, percent, MWK9_HINT_TEXT_Y);
}

void CMWK9FamilyDoc::SetCircleState(int state)
{
    StoreSetting(*this, m_circle.state, m_overlayDirty.circleState, state, MWK9_HINT_CIRCLE_STATE);
}

void CMWK9FamilyDoc::SetCircleHorizontal(int percent)
{
    StoreSetting(*this, m_circle.x, m_overlayDirty.circleX, percent, MWK9_HINT_CIRCLE_X);
}

void CMWK9FamilyDoc::SetCircleVertical(int percent)
{
    StoreSetting(*this, m_circle.y, m_overlayDirty.circleY, percent, MWK9_HINT_CIRCLE_Y);
}

void CMWK9FamilyDoc::SetCircleDiameter(int percent)
{
    StoreSetting(*this, m_circle.diameter, m_overlayDirty.circleDiameter, percent, MWK9_HINT_DIAMETER);
}

void CMWK9FamilyDoc::SetYState(int state)
{
    StoreSetting(*this, m_yState, m_yStateDirty, state, MWK9_HINT_Y_STATE);
}

void CMWK9FamilyDoc::SetPbState(int state)
{
    StoreSetting(*this, m_pbState, m_pbStateDirty, state, MWK9_HINT_PB_STATE);
}

void CMWK9FamilyDoc::SetPrState(int state)
{
    StoreSetting(*this, m_prState, m_prStateDirty, state, MWK9_HINT_PR_STATE);
}

void CMWK9FamilyDoc::SetFramePicture(BOOL on)
{
    SetModifiedFlag(TRUE);
    m_activeSignal.m_bFramePicture = on;
    m_textRereadPending = TRUE;
    // Exactly one group of flags ends up set. Switching to pictures marks both picture flags and
    // clears the three signal flags, so an earlier signal choice cannot win at the next send;
    // switching back does the reverse.
    m_pictureSetDirty = m_pictureDirty = on;
    m_setDirty = m_signalSetDirty = m_signalDirty = !on;
    UpdateAllViews(nullptr, MWK9_HINT_FRAME_PICTURE);
}

void CMWK9FamilyDoc::SetPictureSet(int index, const char* name)
{
    m_activeSignal.m_pictureSetIndex = index;
    StoreSetting(*this, m_activeSignal.m_pictureSetName, m_pictureSetDirty, CString(name), MWK9_HINT_PICTURE_SET);
}

void CMWK9FamilyDoc::SetPicture(int index, const char* name)
{
    // Index first, as in the signal setters, so that both agree when views are told.
    m_activeSignal.m_pictureIndex = index;
    StoreSetting(*this, m_activeSignal.m_pictureName, m_pictureDirty, CString(name), MWK9_HINT_PICTURE);
}

void CMWK9FamilyDoc::SetBlink(int code)
{
    // The blink flag lives with the overlay flags because SendOverlays transmits it together with
    // logo, text and circle.
    StoreSetting(*this, m_blink, m_overlayDirty.blink, code, MWK9_HINT_BLINK);
}

void CMWK9FamilyDoc::SetSyncState(int state)
{
    // The choice is provisional: the send resets it to 0 if the output's standard is below
    // kFirstSyncStandard.
    StoreSetting(*this, m_syncState, m_syncStateDirty, state, MWK9_HINT_SYNC);
}

void CMWK9Doc::SetVideoConfig(int config)
{
    // Defined on the one class whose variant enables this part; the send ignores the flag for the
    // other variant.
    StoreSetting(*this, m_videoConfig, m_videoConfigDirty, config, MWK9_HINT_VIDEO_CONFIG);
}

void CMWK9Doc::SetAplMode(CString keyword)
{
    // Expects a keyword such as APL_HIGH, not its label, because the text goes unchanged into the
    // command. All views get the hint for the whole document.
    StoreSetting(*this, m_aplMode, m_aplModeDirty, keyword, kHintWholeDocument);
}

void CMWK9Doc::SetAplPeriod(CString keyword)
{
    // The period is kept as text too: 0.5 is sent as written, without a number conversion that
    // could alter its form.
    StoreSetting(*this, m_aplPeriod, m_aplPeriodDirty, keyword, kHintWholeDocument);
}
