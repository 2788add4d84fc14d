#include "editor/controls/TimeCtrl.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "editor/controls/NumberText.h"

namespace {

// Minutes, seconds and frames: two digits with a leading zero below 10.
CString TwoDigits(int v)
{
    char text[16];
    char* end = text;
    if (v < 10) *end++ = '0';
    end = std::to_chars(end, text + sizeof text, v).ptr;
    return CString(text, static_cast<int>(end - text));
}

// Hours: right-aligned in three columns (the sign column first).
CString Hours(int v)
{
    CString s = IntText(v);
    if (s.GetLength() < 3) s.str().insert(0, static_cast<size_t>(3 - s.GetLength()), ' ');
    return s;
}

// A field record with a fresh value and typing state, made once per control.
void ResetRecord(std::unique_ptr<FieldInfo>& record, int min, int max, int value)
{
    if (record)
        record->Reset(min, max, 1);
    else
        record = std::make_unique<FieldInfo>(min, max, 1);
    record->SetValueRaw(value);
}

enum { kHours = 0, kMinutes = 1, kSeconds = 2, kFrames = 3 };

// Between two fields.
const char* const kSeparator = " : ";

}  // namespace

BEGIN_MESSAGE_MAP(CTimeCtrl, CXJMultiFieldEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CTimeCtrl::CTimeCtrl()
{
    // The hours field is selected together with its sign column.
    m_bSkipFirstChar = FALSE;
}

CTimeCtrl::~CTimeCtrl() = default;

CTimeOffsetCtrl::CTimeOffsetCtrl()
{
    m_bHasSeconds = TRUE;
    m_bSignedHours = FALSE;
}

CTimeFrameOffsetCtrl::CTimeFrameOffsetCtrl()
{
    m_bHasFrames = TRUE;
    m_bSignedHours = TRUE;
}

void CTimeCtrl::SetTime(const char* text)
{
    int values[4] = {0, 0, 0, 0};
    const char* field = text ? text : "";
    for (int i = 0; i < 4; ++i) {
        // The number stops at the comma that ends its field.
        values[i] = AfxAtoi(field);
        field = std::strchr(field, ',');
        if (!field) break;
        ++field;
    }
    m_hours = values[0];
    m_minutes = values[1];
    m_seconds = values[2];
    m_frames = values[3];
    m_bModified = FALSE;

    ResetRecord(m_pHoursField, m_bSignedHours ? -23 : 0, 23, m_hours);
    ResetRecord(m_pMinutesField, 0, 59, m_minutes);
    if (m_bHasSeconds) ResetRecord(m_pSecondsField, 0, 59, m_seconds);
    if (m_bHasFrames) ResetRecord(m_pFramesField, 0, 29, m_frames);

    // A zero hour is first shown as " 00"; after an edit it shows as "  0".
    std::vector<CString> texts;
    texts.reserve(4);
    texts.push_back(m_hours == 0 ? CString(" 00") : Hours(m_hours));
    texts.push_back(TwoDigits(m_minutes));
    if (m_bHasSeconds) texts.push_back(TwoDigits(m_seconds));
    if (m_bHasFrames) texts.push_back(TwoDigits(m_frames));
    static const std::vector<CString> kSeparators = {CString(kSeparator)};
    SetFields(std::move(texts), kSeparators);
}

std::vector<CString> CTimeCtrl::FieldTexts(int hours, int minutes, int seconds, int frames) const
{
    std::vector<CString> texts;
    texts.reserve(4);
    texts.push_back(Hours(hours));
    texts.push_back(TwoDigits(minutes));
    if (m_bHasSeconds) texts.push_back(TwoDigits(seconds));
    if (m_bHasFrames) texts.push_back(TwoDigits(frames));
    return texts;
}

void CTimeCtrl::UpdateText()
{
    if (!m_bFieldsSet) return;
    SetFieldTexts(FieldTexts(m_hours, m_minutes, m_seconds, m_frames));
}

std::vector<CString> CTimeCtrl::GetValueExtremes() const
{
    std::vector<CString> texts = CXJMultiFieldEdit::GetValueExtremes();
    if (!m_bFieldsSet || !m_pHoursField || !m_pMinutesField) return texts;
    const int seconds = m_pSecondsField ? m_pSecondsField->m_max : 0;
    const int frames = m_pFramesField ? m_pFramesField->m_max : 0;
    // Every field at its widest: the hours at either end (the lower one may carry a sign).
    for (int hours : {m_pHoursField->m_min, m_pHoursField->m_max}) {
        CString joined;
        const std::vector<CString> fields = FieldTexts(hours, m_pMinutesField->m_max, seconds, frames);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) joined += kSeparator;
            joined += fields[i];
        }
        texts.push_back(joined);
    }
    return texts;
}

FieldInfo* CTimeCtrl::RecordOf(int field) const
{
    switch (field) {
    case kHours: return m_pHoursField.get();
    case kMinutes: return m_pMinutesField.get();
    case kSeconds: return m_bHasSeconds ? m_pSecondsField.get() : nullptr;
    case kFrames: return m_bHasFrames ? m_pFramesField.get() : nullptr;
    default: return nullptr;
    }
}

int* CTimeCtrl::CounterOf(int field)
{
    switch (field) {
    case kHours: return &m_hoursTyped;
    case kMinutes: return &m_minutesTyped;
    case kSeconds: return &m_secondsTyped;
    default: return nullptr;  // frames have no counter: nothing follows them
    }
}

int* CTimeCtrl::ValueOf(int field)
{
    switch (field) {
    case kHours: return &m_hours;
    case kMinutes: return &m_minutes;
    case kSeconds: return &m_seconds;
    case kFrames: return &m_frames;
    default: return nullptr;
    }
}

void CTimeCtrl::OnChar(UINT nChar, UINT, UINT)
{
    // Before the first SetTime there is nothing to type into.
    if (!m_bFieldsSet || !HasFields()) return;

    int field = GetCurrentField();
    FieldInfo* rec = RecordOf(field);
    if (rec) {
        BOOL accepted = rec->EnterDigit(nChar);
        // The key that moves on is one more than the digits a field shows (the fourth in hours
        // with its sign column, the third in minutes and seconds), and it is still entered into
        // the field it leaves. Minutes and seconds move on only when another field follows.
        if (accepted) {
            if (field == kHours) {
                if (++m_hoursTyped == 4) {
                    m_hoursTyped = 0;
                    SelectField(kMinutes);
                }
            } else if (field == kMinutes && m_bHasSeconds) {
                if (++m_minutesTyped == 3) {
                    m_minutesTyped = 0;
                    SelectField(kSeconds);
                }
            } else if (field == kSeconds && m_bHasFrames) {
                if (++m_secondsTyped == 3) {
                    m_secondsTyped = 0;
                    SelectField(kFrames);
                }
            }
        }
        *ValueOf(field) = rec->GetValue();
    }
    // Every character, refused ones too, counts as an edit; none reaches the edit itself.
    m_bModified = TRUE;
    UpdateText();
}

void CTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bFieldsSet || !HasFields()) return;

    int field = GetCurrentField();
    FieldInfo* rec = RecordOf(field);
    if (rec && (nChar == VK_BACK || nChar == VK_DELETE || nChar == VK_UP || nChar == VK_DOWN)) {
        if (nChar == VK_UP)
            rec->Increment();
        else if (nChar == VK_DOWN)
            rec->Decrement();
        else
            rec->SetValue(0);
        if (int* counter = CounterOf(field)) *counter = 0;
        *ValueOf(field) = rec->GetValue();
        m_bModified = TRUE;
        UpdateText();
    }
    CXJMultiFieldEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}
