// Reading a digital video generator when its window opens, and the few re-reads after a send.
#include "editor/digital/DigitalDoc.h"

#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MainFrm.h"

namespace {
// The instrument gives horizontal timing in microseconds; the document keeps seconds.
constexpr double kMicro = 1e-6;
// Steps of the bar after the catalogues: the queries of one or two outputs.
constexpr int kStepsOneOutput = 29;
constexpr int kStepsTwoOutputs = 51;

// The position in this list becomes m_out2Signal ("GRAY" gives 1), so the order must stay that of
// BlackSignalKeyword.
const std::initializer_list<const char*> kBlackSignalWords = {"BLAC", "GRAY", "FF50P", "WHIT"};

// The quoted entries of "*OPT?" are "NAME:slot:hardware:software". TRUE with the hardware
// version of the entry of `module` in `slot`; FALSE when there is none or an entry breaks the
// pattern before it.
BOOL FindHardwareVersion(const CString& reply, const char* module, int slot, CString& hardware)
{
    int pos = 0;
    for (;;) {
        const int open = reply.Find('"', pos);
        if (open < 0) return FALSE;
        const int close = reply.Find('"', open + 1);
        if (close < 0) return FALSE;
        const CString entry = reply.Mid(open + 1, close - open - 1);
        // Continues behind the closing quote, so quotes are taken in pairs and each pass moves
        // forward until none is left.
        pos = close + 1;
        const int c1 = entry.Find(':');
        const int c2 = c1 < 0 ? -1 : entry.Find(':', c1 + 1);
        const int c3 = c2 < 0 ? -1 : entry.Find(':', c2 + 1);
        if (c3 < 0) return FALSE;
        // Name and slot must both match, since the same module type may sit in several slots. In
        // YJQB9:3:2.1:1.0 the colons are at 5, 7 and 11, so the slot is 3 and the hardware version
        // the three characters from 8, "2.1".
        if (entry.Left(c1) == module && AfxAtoi(entry.Mid(c1 + 1, c2 - c1 - 1)) == slot) {
            hardware = entry.Mid(c2 + 1, c3 - c2 - 1);
            return TRUE;
        }
    }
}
}  // namespace

BOOL CDigitalGeneratorDoc::ReadTimecodeGate(CMainFrame* link)
{
    // Hardware before 2.0 has no time code; a module missing from the list keeps it.
    m_timecodeCapable = TRUE;
    CString reply;
    if (!link->Query("*OPT?", reply)) return FALSE;
    CString hardware;
    // An entry that breaks the pattern counts like a missing one and leaves the flag TRUE. The
    // method returns FALSE only for a failed query, which stops the whole read.
    if (FindHardwareVersion(reply, m_moduleName, m_slot, hardware)) m_timecodeCapable = VersionAtLeast(hardware, 2, 0);
    return TRUE;
}

BOOL CDigitalGeneratorDoc::QueryOutput1Standard(CMainFrame* link, int& index)
{
    CString reply;
    if (!link->Query("OUTP1:STAN?", reply)) return FALSE;
    // An unknown keyword makes the call fail and also leaves -1 in the caller's variable.
    index = m_hd ? FormatFromKeyword(reply) : StandardFromKeyword(reply);
    return index >= 0;
}

// Turns the path of the active signal or picture into catalogue indices, and those into names. It
// relies on m_bFramePicture and on both catalogues, so they must have been read before.
BOOL CDigitalGeneratorDoc::ResolveActiveSignal(CMainFrame* link)
{
    CString reply, query;
    query.Format("MMEM:SIGN:ACT? %d", m_slot);
    if (!link->Query(query, reply)) return FALSE;
    // The reply keeps its quotes: no signal arrives as two quote characters, not as an empty
    // string.
    if (reply == "\"\"") {
        AfxMessageBox("Signal is not selected.\n\nCan not continue.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    ActiveSignalInfo& a = m_activeSignal;
    int group = 0;
    if (a.m_bFramePicture) {
        if (!CWJQB9::FindPicture(reply, m_pictureCatalog, a.m_pictureSetIndex, a.m_pictureIndex)) {
            AfxMessageBox("Could not read frame picture name.\n\nCan not continue.", MB_OK | MB_ICONERROR);
            return FALSE;
        }
        // Read before the names here, because the JQB9 takes the group from it: "D1_PAL" gives
        // format 2 and so group 2. For a plain signal the path gives the group, and the standard
        // is read at the end.
        if (!QueryOutput1Standard(link, a.m_formatCode)) return FALSE;
        // The signal shown beside the picture: the first one of the group of output 1's
        // standard (JQB9) or of the first group (YJQB9).
        group = m_hd ? 0 : a.m_formatCode;
        a.m_signalSetIndex = a.m_signalIndex = 0;
    } else {
        int folder = 0, file = 0;
        if (!CWJQB9::FindSignal(reply, m_signalGroups, group, folder, file)) {
            AfxMessageBox(m_hd ? "Could not read signal names.\n\nCan not continue."
                               : "Could not read signal name.\n\nCan not continue.",
                          MB_OK | MB_ICONERROR);
            return FALSE;
        }
        a.m_signalSetIndex = folder;
        a.m_signalIndex = file;
        // With a signal shown, the first picture of the first folder fills the picture names
        // below, if the catalogue has one.
        a.m_pictureSetIndex = a.m_pictureIndex = 0;
    }
    a.m_groupIndex = group;

    // Names of records the catalogue does not hold stay empty.
    const SignalCatalogGroup* g = m_signalGroups.Group(group);
    const CatalogFolder* f = m_signalGroups.Folder(group, a.m_signalSetIndex);
    // The names the catalogue lists (escaped, with extension): what a load names again. The
    // path shows the file's display name.
    const CString* file = f ? f->FileName(a.m_signalIndex) : nullptr;
    // A missing folder makes both pointers null, as does a missing file for its own name; each use
    // below tests for that.
    const CString* shown = f ? f->DisplayName(a.m_signalIndex) : nullptr;
    a.m_setName = g ? g->name : CString();
    a.m_signalSetName = f ? f->name : CString();
    a.m_signalName = file ? *file : CString();
    // With nothing found the path is "//", so an empty path is no test for a missing record.
    a.m_signalPath.Format("%s/%s/%s", a.m_setName.GetString(), a.m_signalSetName.GetString(),
                          shown ? shown->GetString() : "");

    const CatalogFolder* pf = m_pictureCatalog.Folder(a.m_pictureSetIndex);
    const CString* picture = pf ? pf->FileName(a.m_pictureIndex) : nullptr;
    a.m_pictureSetName = pf ? pf->name : CString();
    a.m_pictureName = picture ? *picture : CString();

    if (!a.m_bFramePicture && !QueryOutput1Standard(link, a.m_formatCode)) return FALSE;
    return TRUE;
}

// Reads the four groups of one output, each followed by its channels. `output` counts from 0 and
// picks the query family; a failure stops at once and leaves the groups already read in m_audio.
BOOL CDigitalGeneratorDoc::ReadAudio(CWJQB9& cat, int output, CStatusProgress& progress)
{
    for (int g = 0; g < kAudioGroups; ++g) {
        EmbeddedAudioGroup& group = m_audio[output][g];
        if (!(output == 0 ? cat.QueryEmbeddedAudioGroup(group, g) : cat.QueryEmbeddedAudioGroup2(group, g)))
            return FALSE;
        progress.Step();
        for (int c = 0; c < kAudioGroupChannels; ++c) {
            // Groups are asked for from 0, but channels from 1 and across all groups: channel 2 of
            // group 1, both counted from 0, is 1 x 4 + 2 + 1 = 7.
            const int number = g * kAudioGroupChannels + c + 1;
            EmbeddedAudioChannel& channel = group.channels[c];
            if (!(output == 0 ? cat.QueryEmbeddedAudioChannel(channel, number)
                              : cat.QueryEmbeddedAudioChannel2(channel, number)))
                return FALSE;
        }
    }
    return TRUE;
}

// `query` must ask for the vertical value first and the horizontal one second, as the fields are
// taken in that order. `seconds` is written only once both have been read: 2.5 becomes 0.0000025.
BOOL CDigitalGeneratorDoc::ReadTiming(CMainFrame* link, const char* query, int& lines, double& seconds)
{
    double microseconds = 0.0;
    if (!CReplyFields(*link, query).Truncated(lines).Real(microseconds)) return FALSE;
    seconds = microseconds * kMicro;
    return TRUE;
}

// Each step builds on the ones before: selection, active path, number of outputs, catalogues,
// names, then the settings one by one. The first failure ends the read and leaves the values
// stored so far in the document, so after FALSE the document is only partly filled.
BOOL CDigitalGeneratorDoc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    CWJQB9 cat;
    cat.SetMainFrame(link);

    // The peers' queries select other modules, so this module's selection follows them.
    if (!ReadPeers(link)) return FALSE;
    if (!SelectModule(link)) return FALSE;
    if (m_hd && !ReadTimecodeGate(link)) return FALSE;

    CString query, reply;
    query.Format("MMEM:SIGN:ACT? %d", m_slot);
    if (!link->Query(query, reply)) return FALSE;
    if (reply == "\"\"") {
        AfxMessageBox("Signal is not selected.\n\nCan not open.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // The folder in the path tells a frame picture from a signal. ResolveActiveSignal needs the
    // answer to know which catalogue to search.
    m_activeSignal.m_bFramePicture = reply.Find("/../PICTURE/") >= 0;

    if (!link->Query("OUTP:CONF?", reply)) return FALSE;
    // Any reply but "1" counts as one output; output 2's queries below are then not sent.
    m_twoOutputs = reply == "1";

    CString text;
    text.Format("Reading %s [%d] ...", m_moduleName.GetString(), m_slot);
    const int queries = m_twoOutputs ? kStepsTwoOutputs : kStepsOneOutput;
    CStatusProgress progress(link, text, queries);

    if (!cat.ReadSignalCatalog(m_signalGroups, &progress.Bar(), queries, Folder("SIGNAL"))) {
        AfxMessageBox("Could not read 'signal directory' correctry!\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (!cat.ReadPictureCatalog(m_pictureCatalog, &progress.Bar(), Folder("PICTURE"))) {
        AfxMessageBox("Could not read 'picture directory' correctry!\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (!ResolveActiveSignal(link)) return FALSE;
    int lower = 0, upper = 0;
    progress.Bar().GetRange(lower, upper);
    // Whatever the catalogues used of the bar, the last `queries` positions are left for the steps
    // below: with one output and an upper end of 100 it jumps to 71.
    progress.Bar().SetPos(upper - queries);

    // HOR? has no leading colon, so by the SCPI rules it continues under SENS1:CORR:MDEL. The
    // queries joined with ";:" start again from the root.
    if (!ReadTiming(link, "SENS1:CORR:MDEL:VERT?;HOR?", m_out1Vertical, m_out1Horizontal)) return FALSE;
    progress.Step();

    // Read into a local first, so a failed query leaves the four members as they were.
    MovingPicture moving;
    if (!cat.QueryMovingPicture(moving)) return FALSE;
    m_moveHorizontal = moving.horizontal;
    m_moveVertical = moving.vertical;
    m_movePeriod = moving.period;
    m_moveRandom = moving.random;
    progress.Step();

    if (!cat.QueryBlink(m_blink)) return FALSE;
    progress.Step();
    // Both calls work on m_logo, the settings first and then the files of the folder; the second
    // is not made when the first fails.
    if (!cat.QueryLogo(m_logo) || !cat.ReadLogoCatalog(Folder("LOGO"), m_logo)) return FALSE;
    progress.Step();
    if (!cat.QueryTextOverlay(m_text)) return FALSE;
    progress.Step();
    if (!cat.QueryCircle(m_circle)) return FALSE;
    progress.Step();
    if (!ReadAudio(cat, 0, progress)) return FALSE;

    // The YJQB9 is not asked for resolution and EDH, so m_videoBits and m_videoEdh keep their 10
    // and 0. In both branches the fields must follow the order of the query.
    if (m_hd) {
        if (!CReplyFields(*link, "OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?")
                 .Int(m_videoY)
                 .Int(m_videoPb)
                 .Int(m_videoPr))
            return FALSE;
    } else if (!CReplyFields(*link, "OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?"
                                    ";:OUTP1:VID:NBIT?;:OUTP1:VID:EDH:STAT?")
                    .Int(m_videoY)
                    .Int(m_videoPb)
                    .Int(m_videoPr)
                    .Int(m_videoBits)
                    .Int(m_videoEdh)) {
        return FALSE;
    }
    progress.Step();
    // Older firmware is not asked; m_avTiming then keeps its value, and the Video page shows it
    // disabled.
    if (FirmwareHasAvTiming(link)) {
        if (!CReplyFields(*link, "OUTP1:VID:AVT:STAT?").Int(m_avTiming)) return FALSE;
        progress.Step();
    }

    if (m_twoOutputs) {
        CString standard;
        CReplyFields out2(*link, "OUTP2:STAN?;:OUTP2:SIGN?");
        if (!out2.Text(standard).Keyword(m_out2Signal, kBlackSignalWords)) return FALSE;
        m_out2Standard = m_hd ? FormatFromKeyword(standard) : StandardFromKeyword(standard);
        // An unknown standard fails the whole read, since -1 is no usable table index.
        if (m_out2Standard < 0) return FALSE;
        progress.Step();
        if (m_hd) {
            if (!ReadTiming(link, "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?", m_out2Vertical, m_out2Horizontal))
                return FALSE;
        } else {
            // EDH and resolution come in the same reply as the timing, which ReadTiming cannot
            // take, so the change to seconds is repeated here.
            double microseconds = 0.0;
            if (!CReplyFields(*link, "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?;:OUTP2:VID:EDH:STAT?;:OUTP2:VID:NBIT?")
                     .Truncated(m_out2Vertical)
                     .Real(microseconds)
                     .Int(m_out2Edh)
                     .Int(m_out2Bits))
                return FALSE;
            m_out2Horizontal = microseconds * kMicro;
        }
        progress.Step();
        if (!ReadAudio(cat, 1, progress)) return FALSE;
    }

    if (m_hd) {
        // Read whatever the hardware gate says: the page exists either way.
        const int outputs = m_twoOutputs ? 2 : 1;
        for (int o = 0; o < outputs; ++o) {
            CString header;
            header.Format("OUTP%d:TIMEC:SOUR?", o + 1);
            if (!link->Query(header, reply)) return FALSE;
            // Any reply other than DIS or TOD is taken as 2, the program time.
            m_tcSource[o] = reply == "DIS" ? 0 : reply == "TOD" ? 1 : 2;
            header.Format("OUTP%d:TIMEC:OFFS?", o + 1);
            if (!link->Query(header, reply)) return FALSE;
            m_tcOffset[o] = reply.Left(kTimecodeOffsetMax);
        }
        if (!m_twoOutputs) {
            // The Timecode page shows output 2 even on a module with one output, so it gets
            // "Disable" and a zero offset to display.
            m_tcSource[1] = 0;
            m_tcOffset[1] = "0,0,0,0";
        }
    }
    return TRUE;
}

// Updates the document and the caller's variables together; on failure the caller's stay
// untouched. No setter is involved, so the document is not marked modified and no dirty flag is
// raised.
BOOL CDigitalGeneratorDoc::RereadOutput1Timing(int& lines, double& seconds)
{
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return FALSE;
    if (!ReadTiming(link, "SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?", m_out1Vertical, m_out1Horizontal))
        return FALSE;
    lines = m_out1Vertical;
    seconds = m_out1Horizontal;
    return TRUE;
}

// The same for output 2. m_twoOutputs is not tested, so the caller has to know that the module has
// a second output.
BOOL CDigitalGeneratorDoc::RereadOutput2Timing(int& lines, double& seconds)
{
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return FALSE;
    if (!ReadTiming(link, "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?", m_out2Vertical, m_out2Horizontal))
        return FALSE;
    lines = m_out2Vertical;
    seconds = m_out2Horizontal;
    return TRUE;
}

// Unlike the timing re-reads this does not select the module, so it must already be selected on
// `link`.
BOOL CDigitalGeneratorDoc::RereadLogo(CMainFrame* link)
{
    CWJQB9 cat;
    cat.SetMainFrame(link);
    return cat.RereadLogo(m_logo);
}

BOOL CDigitalGeneratorDoc::RereadTextOverlay(CMainFrame* link)
{
    CWJQB9 cat;
    cat.SetMainFrame(link);
    if (!cat.RereadTextOverlay(m_text)) return FALSE;
    // Raised only after a successful read. The view takes it once, through
    // TestAndClearTextRefresh, when it handles Apply.
    m_refreshText = TRUE;
    return TRUE;
}
