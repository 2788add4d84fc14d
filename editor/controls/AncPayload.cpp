#include "editor/controls/AncPayload.h"

#include <vector>

BOOL g_ancAutoParity = FALSE;
int g_ancPayloadWordCount = 1;

namespace {

// The count the globals ask for, held to what the word array can take: the owner's count comes
// from a packet's data count, and a stray value must not read or show past the 255 words.
int WordCount()
{
    int n = g_ancPayloadWordCount;
    if (n < 1) return 1;
    if (n > CAncPayload::kMaxWords) return CAncPayload::kMaxWords;
    return n;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAncPayload, CXJMultiFieldEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CAncPayload::CAncPayload()
{
    // With automatic parity the instrument supplies bits 8 and 9, so an untouched word is 0;
    // with manual parity the user supplies them, and 200 (hexadecimal) is a zero byte with its
    // parity bits (bit 8 even parity, bit 9 its inverse).
    int preset = g_ancAutoParity ? 0 : 0x200;
    for (int& w : m_words) w = preset;
    m_bSkipFirstChar = g_ancAutoParity ? TRUE : FALSE;
}

CAncPayload::~CAncPayload() = default;

CString CAncPayload::FormatWord(int index)
{
    int& w = m_words[index];
    CString s;
    if (g_ancAutoParity) {
        w &= 0xFF;
        if (w > 15)
            s.Format(" %2x", static_cast<unsigned>(w));
        else
            s.Format(" 0%x", static_cast<unsigned>(w));
    } else {
        w &= 0x3FF;
        if (w > 255)
            s.Format("%3x", static_cast<unsigned>(w));
        else if (w > 15)
            s.Format("0%2x", static_cast<unsigned>(w));
        else
            s.Format("00%x", static_cast<unsigned>(w));
    }
    return s;
}

void CAncPayload::SetWords(const int* words)
{
    if (!words) return;
    int n = WordCount();
    for (int i = 0; i < n; ++i) m_words[i] = words[i];
    m_bModified = FALSE;

    std::vector<CString> texts;
    for (int i = 0; i < kMaxWords; ++i) {
        if (i < n) {
            // The record keeps the word as given; only the stored word and its text are cut.
            m_pFields[static_cast<size_t>(i)] = std::make_unique<FieldInfo>(0, 1023, 1);
            m_pFields[static_cast<size_t>(i)]->SetValueRaw(m_words[i]);
            texts.push_back(FormatWord(i));
        } else {
            m_pFields[static_cast<size_t>(i)].reset();
        }
    }
    SetFields(std::move(texts), {CString(" ")});
}

void CAncPayload::ShowWords()
{
    std::vector<CString> texts;
    for (int i = 0; i < m_nFields && i < kMaxWords; ++i) texts.push_back(FormatWord(i));
    SetFieldTexts(texts);
}

FieldInfo* CAncPayload::CurrentRecord() const
{
    if (!m_bFieldsSet || !HasFields() || m_nCurField >= kMaxWords) return nullptr;
    return m_pFields[static_cast<size_t>(m_nCurField)].get();
}

void CAncPayload::CommitField()
{
    FieldInfo* rec = CurrentRecord();
    if (!rec) return;
    m_words[m_nCurField] = rec->GetValue();
    ShowWords();
}

void CAncPayload::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    FieldInfo* rec = CurrentRecord();
    if (!rec) return;  // nothing to edit before SetWords
    if (nChar == VK_BACK || nChar == VK_DELETE || nChar == VK_UP || nChar == VK_DOWN) {
        if (nChar == VK_UP)
            rec->Increment();
        else if (nChar == VK_DOWN)
            rec->Decrement();
        else
            rec->SetValue(0);
        m_words[m_nCurField] = rec->GetValue();
        m_bModified = TRUE;
        CommitField();
    }
    CXJMultiFieldEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CAncPayload::OnChar(UINT nChar, UINT, UINT)
{
    FieldInfo* rec = CurrentRecord();
    if (!rec) return;
    // Refused characters count as an edit too; none reaches the edit itself.
    rec->EnterHexDigit(nChar);
    m_words[m_nCurField] = rec->GetValue();
    m_bModified = TRUE;
    CommitField();
}
