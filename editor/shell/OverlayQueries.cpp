// The overlay, moving-picture and embedded-audio queries of CWJQB9 (FileCatalog.h).
#include <algorithm>

#include "editor/shell/FileCatalog.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/SharedHandlers.h"

namespace {

// Walks the ';'-separated fields of one compound reply: the first field is the reply's head,
// each further one is reached with the link's NextField.
class ReplyFields {
public:
    explicit ReplyFields(CMainFrame* link) : m_link(link) {}

    BOOL Ask(const CString& command) { return m_link && m_link->Query(command, m_reply); }
    // Moves to the next field; FALSE when there is none.
    BOOL Next() { return m_link->NextField(m_reply); }
    int Integer() const { return ReplyInt(m_reply); }
    int Truncated() const { return ReplyTruncated(m_reply); }
    double Number() const { return ReplyDouble(m_reply); }
    const CString& Rest() const { return m_reply; }

private:
    CMainFrame* m_link;
    CString m_reply;
};

// The text between the reply's first double quote and the next one, cut to the field's length.
BOOL QuotedText(const CString& reply, CString& text)
{
    const int open = reply.Find('"');
    if (open < 0) return FALSE;
    const int close = reply.Find('"', open + 1);
    if (close < 0) return FALSE;
    text = reply.Mid(open + 1, std::min(close - open - 1, kOverlayTextMax));
    return TRUE;
}

int KeywordCode(const CString& word, const char* const (&keywords)[3])
{
    for (int i = 0; i < 3; ++i)
        if (word == keywords[i]) return i;
    return -1;
}

}  // namespace

BOOL CWJQB9::QueryMovingPicture(MovingPicture& moving)
{
    ReplyFields r(m_pMainFrame);
    if (!r.Ask("OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?")) return FALSE;
    moving.horizontal = r.Truncated();
    if (!r.Next()) return FALSE;
    moving.vertical = r.Truncated();
    if (!r.Next()) return FALSE;
    moving.period = r.Truncated();
    if (!r.Next()) return FALSE;
    moving.random = r.Truncated();
    return TRUE;
}

BOOL CWJQB9::QueryLogo(LogoList& logo)
{
    ReplyFields r(m_pMainFrame);
    if (!r.Ask("OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?")) return FALSE;
    logo.x = r.Number();
    if (!r.Next()) return FALSE;
    logo.y = r.Number();
    if (!r.Next()) return FALSE;
    logo.state = r.Integer();
    if (logo.state == 0) {
        logo.selected.Empty();
        return TRUE;
    }
    CString reply;
    if (!m_pMainFrame->Query("OUTP1:LOGO:SEL?", reply)) return FALSE;
    return QuotedText(reply, logo.selected);
}

BOOL CWJQB9::QueryTextOverlay(TextOverlay& text)
{
    ReplyFields r(m_pMainFrame);
    if (!r.Ask("OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?")) return FALSE;
    text.x = r.Truncated();
    if (!r.Next()) return FALSE;
    text.y = r.Truncated();
    if (!r.Next()) return FALSE;
    text.state = r.Integer();
    CString reply;
    if (!m_pMainFrame->Query("OUTP1:TEXT:DATA?", reply)) return FALSE;
    return QuotedText(reply, text.text);
}

BOOL CWJQB9::QueryCircle(CircleOverlay& circle)
{
    ReplyFields r(m_pMainFrame);
    if (!r.Ask("OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?")) return FALSE;
    circle.state = r.Integer();
    if (!r.Next()) return FALSE;
    circle.diameter = r.Truncated();
    if (!r.Next()) return FALSE;
    circle.x = r.Truncated();
    if (!r.Next()) return FALSE;
    circle.y = r.Truncated();
    return TRUE;
}

BOOL CWJQB9::QueryChannel(EmbeddedAudioChannel& channel, int number, int output)
{
    CString command;
    command.Format("OUTP%d:EAUD:CHAN%d:AMPL?;:OUTP%d:EAUD:CHAN%d:FREQ?;:OUTP%d:EAUD:CHAN%d:CLIC?", output, number,
                   output, number, output, number);
    ReplyFields r(m_pMainFrame);
    if (!r.Ask(command)) return FALSE;
    channel.amplitude = r.Truncated();
    if (!r.Next()) return FALSE;
    channel.frequency = AudioFrequencyToIndex(r.Truncated());
    if (!r.Next()) return FALSE;
    channel.click = r.Truncated();
    return TRUE;
}

BOOL CWJQB9::QueryGroup(EmbeddedAudioGroup& group, int groupIndex, int output)
{
    static const char* const kEmphasis[3] = {"OFF", "CD", "CCIT"};
    static const char* const kSampling[3] = {"FRAM", "NOFR", "ASYN"};
    const int n = groupIndex + 1;
    CString command;
    command.Format("OUTP%d:EAUD:GRO%d:STAT?;:OUTP%d:EAUD:GRO%d:NBIT?;:OUTP%d:EAUD:GRO%d:PRE?;:OUTP%d:EAUD:GRO%d:SAMPLI?",
                   output, n, output, n, output, n, output, n);
    ReplyFields r(m_pMainFrame);
    if (!r.Ask(command)) return FALSE;
    group.status = r.Integer();
    if (!r.Next()) return FALSE;
    group.bits = r.Truncated();
    if (!r.Next()) return FALSE;
    // What is left is "<emphasis>;<sampling>".
    const CString& rest = r.Rest();
    const int semicolon = rest.Find(';');
    if (semicolon < 0) return FALSE;
    const int emphasis = KeywordCode(rest.Left(semicolon), kEmphasis);
    if (emphasis < 0) return FALSE;
    group.preEmphasis = emphasis;
    const int sampling = KeywordCode(rest.Mid(semicolon + 1), kSampling);
    if (sampling < 0) return FALSE;
    group.sampling = sampling;
    return TRUE;
}

BOOL CWJQB9::QueryEmbeddedAudioChannel(EmbeddedAudioChannel& channel, int number)
{
    return QueryChannel(channel, number, 1);
}

BOOL CWJQB9::QueryEmbeddedAudioChannel2(EmbeddedAudioChannel& channel, int number)
{
    return QueryChannel(channel, number, 2);
}

BOOL CWJQB9::QueryEmbeddedAudioGroup(EmbeddedAudioGroup& group, int groupIndex)
{
    return QueryGroup(group, groupIndex, 1);
}

BOOL CWJQB9::QueryEmbeddedAudioGroup2(EmbeddedAudioGroup& group, int groupIndex)
{
    return QueryGroup(group, groupIndex, 2);
}
