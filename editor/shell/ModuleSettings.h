// One setting of a module, from the instrument's reply to the page and back: the helpers that
// every module document (and the preset code) uses in place of hand-written steps.
//
//   Reading a compound reply, field by field in the reply's order (any failure sticks, and the
//   members after it are left alone):
//       CReplyFields fields(*link, "OUTP:AUD:CHAN1:AMPL?;:OUTP:AUD:CHAN1:FREQ?");
//       if (!fields.Truncated(m_amplitude[0]).Truncated(m_frequency[0])) return FALSE;
//
//   Storing what a page reported (a setter is one line):
//       void SetClick(int ch, int period) { StoreSetting(*this, m_click, m_clickDirty, ch, period); }
//       void SetDelay(int us) { StoreCheckedSetting(*this, m_delay, m_delayDirty, us, -160000, 160000, kHintDelayRange); }
//
//   Sending a setting while its dirty flag is raised (the format is checked by the compiler,
//   numbers are written in the "C" locale):
//       SendSetting(*link, m_clickDirty[i], "OUTP:AUD:CHAN%d:CLIC %d", i + 1, m_click[i]);
//
// The store helpers follow the setter rules every module shares: the plain one stores the value,
// raises the dirty flag, marks the document modified and tells the views with the hint; the
// checked one marks the document modified first, and a value outside [min, max] is not stored,
// raises no flag and reaches the views as the range-error hint with a CRangeErrorHint (index, the
// value still held). An index outside the array changes nothing.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/framework.h"

class CMainFrame;

// The hint of a change that concerns the whole document (the opening, and every setter of a
// module without finer hints).
constexpr LPARAM kHintWholeDocument = 0;

// What a view needs to put a control back after a range error: which channel or output (or -1),
// and the value the document still holds (`value` truncated, `real` exact). Lives only for the
// UpdateAllViews call.
class CRangeErrorHint : public CObject {
public:
    CRangeErrorHint(int indexIn, int valueIn) : index(indexIn), value(valueIn), real(valueIn) {}
    CRangeErrorHint(int indexIn, double realIn) : index(indexIn), value(static_cast<int>(realIn)), real(realIn) {}
    int index;
    int value;
    double real;
};

// ---- storing --------------------------------------------------------------------------------
template <class T, class V>
void StoreSetting(CDocument& doc, T& member, BOOL& dirty, const V& value, LPARAM hint = kHintWholeDocument)
{
    member = value;
    dirty = TRUE;
    doc.SetModifiedFlag(TRUE);
    doc.UpdateAllViews(nullptr, hint);
}

// One channel or output of an indexed setting.
template <class T, std::size_t N, class V>
void StoreSetting(CDocument& doc, T (&member)[N], BOOL (&dirty)[N], int index, const V& value,
                  LPARAM hint = kHintWholeDocument)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N) return;
    StoreSetting(doc, member[index], dirty[index], value, hint);
}

// TRUE when the value was stored.
template <class T, class V>
BOOL StoreCheckedSetting(CDocument& doc, T& member, BOOL& dirty, const V& value, const T& min, const T& max,
                         LPARAM rangeHint, LPARAM hint = kHintWholeDocument, int index = -1)
{
    doc.SetModifiedFlag(TRUE);
    if (value < min || value > max) {
        CRangeErrorHint stored(index, member);
        doc.UpdateAllViews(nullptr, rangeHint, &stored);
        return FALSE;
    }
    StoreSetting(doc, member, dirty, value, hint);
    return TRUE;
}

template <class T, std::size_t N, class V>
BOOL StoreCheckedSetting(CDocument& doc, T (&member)[N], BOOL (&dirty)[N], int index, const V& value, const T& min,
                         const T& max, LPARAM rangeHint, LPARAM hint = kHintWholeDocument)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N) return FALSE;
    return StoreCheckedSetting(doc, member[index], dirty[index], value, min, max, rangeHint, hint, index);
}

// ---- sending --------------------------------------------------------------------------------
// While `dirty` is raised: formats the command, sends it with the link's SendLine and lowers the
// flag once the line went out; a failed line keeps it raised, so the next send repeats it.
// TRUE when nothing was to be sent or the send succeeded.
BOOL SendSetting(CMainFrame& link, BOOL& dirty, const char* format, ...) __attribute__((format(printf, 3, 4)));
BOOL SendSettingV(CMainFrame& link, BOOL& dirty, const char* format, va_list args);

// ---- texts ----------------------------------------------------------------------------------
// Copies `text` into a member of `size` bytes that a command may carry: cut to fit, control
// characters (CR and LF among them) left out.
void CopyCommandText(char* dst, int size, const char* text);
void CopyCommandText(char* dst, int size, std::string_view text);
template <std::size_t N>
void CopyCommandText(char (&dst)[N], const char* text)
{
    CopyCommandText(dst, static_cast<int>(N), text);
}

// ---- reading ----------------------------------------------------------------------------------
// The fields of one reply, read in order: the first call converts the reply's head, each further
// call first moves past the next ';' (as the link's NextField does, without cutting the reply).
// The first failure (a query that could not be sent, a missing field, a keyword outside its
// table) sticks; later calls then do nothing. Conversions stop at the first character that does
// not belong to the value, such as the ';' before the next field.
class CReplyFields {
public:
    // Sends the query; a failed send fails every field.
    CReplyFields(CMainFrame& link, const CString& query);
    CReplyFields(CMainFrame& link, const char* query);

    CReplyFields& Int(int& out);        // leading decimal integer (0 when there is none)
    CReplyFields& Truncated(int& out);  // a decimal number truncated towards zero
    CReplyFields& Real(double& out);
    CReplyFields& Text(CString& out);  // the field up to its ';'
    // The position of the field's exact text in `keywords`; a text outside it fails.
    CReplyFields& Keyword(int& out, std::initializer_list<const char*> keywords);
    CReplyFields& Skip();

    BOOL Ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }

private:
    // Moves to the next field (not before the first); FALSE when the reading has failed.
    bool Advance();
    // The current field and what follows it (the reply itself is never cut).
    const char* Field() const { return m_reply.GetString() + m_at; }
    // The current field up to its ';'.
    std::string_view Head() const;

    CString m_reply;
    BOOL m_ok;
    int m_at = 0;  // where the current field starts
    bool m_started = false;
};

// Several queries under one node in one line: "NODE:A?;:NODE:B?" for node "NODE:" and leaves
// "A?", "B?" (the node as it is, each leaf after it).
CString CompoundQuery(const CString& node, std::initializer_list<const char*> leaves);

// "INST:SEL \"<module>:<slot>\"": the line that makes a module the target of the commands after it.
CString ModuleSelectCommand(std::string_view module, int slot);

// ---- reply conversions ------------------------------------------------------------------------
// Leading-number helpers for instrument replies (C locale; the conversion stops at the first
// character that does not belong to the number, such as the ';' before the next field).
int ReplyInt(const char* reply);
int ReplyTruncated(const char* reply);  // a decimal number truncated towards zero
double ReplyDouble(const char* reply);
// Moves a compound reply on to its next field (past the first ';'); FALSE when there is none.
BOOL NextReplyField(CString& reply);
// The reply's head up to its first ';' (the whole reply when there is none).
CString ReplyHead(const CString& reply);
// TRUE when the text starts (after blanks) with a decimal integer; its value in `value`.
BOOL ReplyLeadingInt(const CString& reply, int& value);
