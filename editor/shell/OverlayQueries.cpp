// The overlay, moving-picture and embedded-audio queries of CWJQB9 (FileCatalog.h).
#include <algorithm>
#include <utility>

#include "editor/controls/NumberText.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleSettings.h"
#include "editor/shell/SharedHandlers.h"

namespace {

// The text between the reply's first double quote and the next one, cut to the field's length.
BOOL QuotedText(const CString& reply, CString& text)
{
    // In the reply "ABC" the quotes stand at 0 and 4, so 4 - 0 - 1 = 3 characters are taken. An
    // empty pair of quotes is a valid empty text; a missing quote gives FALSE and leaves text
    // alone.
    const int open = reply.Find('"');
    if (open < 0) return FALSE;
    const int close = reply.Find('"', open + 1);
    if (close < 0) return FALSE;
    text = reply.Mid(open + 1, std::min(close - open - 1, kOverlayTextMax));
    return TRUE;
}

// VERT? carries on at the level of POS, where HOR? stands, and the leading colon goes back to the
// root. QueryLogo and RereadLogo both read the answer as x, y, state, in this order.
const char kLogoPlaceQuery[] = "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?";

}  // namespace

BOOL CWJQB9::QueryMovingPicture(MovingPicture& moving)
{
    if (!m_pMainFrame) return FALSE;
    return CReplyFields(*m_pMainFrame, "OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?")
        .Truncated(moving.horizontal)
        .Truncated(moving.vertical)
        .Truncated(moving.period)
        .Truncated(moving.random)
        .Ok();
}

BOOL CWJQB9::QueryLogo(LogoList& logo)
{
    if (!m_pMainFrame) return FALSE;
    if (!CReplyFields(*m_pMainFrame, kLogoPlaceQuery)
             .Real(logo.x)
             .Real(logo.y)
             .Int(logo.state))
        return FALSE;
    // While the logo is off its name is not asked for, and an old name is cleared so that it
    // cannot pass for the current one.
    if (logo.state == 0) {
        logo.selected.Empty();
        return TRUE;
    }
    CString reply;
    // A failure from here on returns FALSE with the position and state already overwritten;
    // RereadLogo reads into locals instead.
    if (!m_pMainFrame->Query("OUTP1:LOGO:SEL?", reply)) return FALSE;
    return QuotedText(reply, logo.selected);
}

BOOL CWJQB9::QueryTextOverlay(TextOverlay& text)
{
    if (!m_pMainFrame) return FALSE;
    if (!CReplyFields(*m_pMainFrame, "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?")
             .Truncated(text.x)
             .Truncated(text.y)
             .Int(text.state))
        return FALSE;
    CString reply;
    if (!m_pMainFrame->Query("OUTP1:TEXT:DATA?", reply)) return FALSE;
    return QuotedText(reply, text.text);
}

BOOL CWJQB9::RereadLogo(LogoList& logo)
{
    if (!m_pMainFrame) return FALSE;
    double x = 0.0, y = 0.0;
    int state = 0;
    if (!CReplyFields(*m_pMainFrame, kLogoPlaceQuery).Real(x).Real(y).Int(state)) return FALSE;
    logo.x = x;
    logo.y = y;
    logo.state = state;
    return TRUE;
}

BOOL CWJQB9::RereadTextOverlay(TextOverlay& text)
{
    // The fresh copy takes the whole answer first, so a failure at either of the two queries
    // leaves the caller's overlay unchanged.
    TextOverlay fresh;
    if (!QueryTextOverlay(fresh)) return FALSE;
    text = std::move(fresh);
    return TRUE;
}

BOOL CWJQB9::QueryCircle(CircleOverlay& circle)
{
    if (!m_pMainFrame) return FALSE;
    // The position comes last because POS:HOR? moves the level down; a DIAM? after it would be
    // looked for under POS.
    return CReplyFields(*m_pMainFrame, "OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?")
        .Int(circle.state)
        .Truncated(circle.diameter)
        .Truncated(circle.x)
        .Truncated(circle.y)
        .Ok();
}

BOOL CWJQB9::QueryBlink(int& blink)
{
    if (!m_pMainFrame) return FALSE;
    CString reply;
    if (!m_pMainFrame->Query("OUTP1:OVER:BLIN:STAT?", reply)) return FALSE;
    if (reply == "0") {
        blink = 0;
        return TRUE;
    }
    // Replies are compared as text, so 0.5 and 1.0 must come in just that spelling; another answer
    // gives FALSE and leaves blink unchanged.
    if (reply != "1" || !m_pMainFrame->Query("OUTP1:OVER:BLIN:PER?", reply)) return FALSE;
    if (reply == "0.5") {
        blink = 2;
    } else if (reply == "1.0") {
        blink = 3;
    } else {
        return FALSE;
    }
    return TRUE;
}

BOOL CWJQB9::QueryChannel(EmbeddedAudioChannel& channel, int number, int output)
{
    if (!m_pMainFrame) return FALSE;
    // Output 2 and channel 3 give the prefix OUTP2:EAUD:CHAN3: here.
    const CString node = "OUTP" + IntText(output) + ":EAUD:CHAN" + IntText(number) + ":";
    CReplyFields fields(*m_pMainFrame, CompoundQuery(node, {"AMPL?", "FREQ?", "CLIC?"}));
    int hz = 0;
    // The channel keeps the frequency as an index, so the number in the reply goes into a local
    // and is converted.
    if (!fields.Truncated(channel.amplitude).Truncated(hz)) return FALSE;
    channel.frequency = AudioFrequencyToIndex(hz);
    return fields.Truncated(channel.click).Ok();
}

BOOL CWJQB9::QueryGroup(EmbeddedAudioGroup& group, int groupIndex, int output)
{
    if (!m_pMainFrame) return FALSE;
    // groupIndex counts from 0 and the module's groups from 1, so index 0 asks GRO1; the channel
    // number in QueryChannel goes in as it is.
    const CString node = "OUTP" + IntText(output) + ":EAUD:GRO" + IntText(groupIndex + 1) + ":";
    // The keyword lists are in code order (AUDIO_EMPHASIS_*, AUDIO_SAMPLING_*).
    return CReplyFields(*m_pMainFrame, CompoundQuery(node, {"STAT?", "NBIT?", "PRE?", "SAMPLI?"}))
        .Int(group.status)
        .Truncated(group.bits)
        .Keyword(group.preEmphasis, {"OFF", "CD", "CCIT"})
        .Keyword(group.sampling, {"FRAM", "NOFR", "ASYN"})
        .Ok();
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
