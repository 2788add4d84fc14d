#include "editor/controls/TimeCtrl.h"

#include <vector>

namespace {

// Minutes, seconds and frames: two digits with a leading zero below 10.
CString TwoDigits(int v)
{
    CString s;
    if (v < 10)
        s.Format("0%d", v);
    else
        s.Format("%2d", v);
    return s;
}

CString Hours(int v)
{
    CString s;
    s.Format("%3d", v);
    return s;
}

enum { kHours = 0, kMinutes = 1, kSeconds = 2, kFrames = 3 };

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
    CString rest(text ? text : "");
    for (int i = 0; i < 4; ++i) {
        int comma = rest.Find(',');
        CString number = comma < 0 ? rest : rest.Left(comma);
        values[i] = AfxAtoi(number);
        if (comma < 0) break;
        rest = rest.Mid(comma + 1);
    }
    m_hours = values[0];
    m_minutes = values[1];
    m_seconds = values[2];
    m_frames = values[3];
    m_bModified = FALSE;

    m_pHoursField = m_bSignedHours ? std::make_unique<FieldInfo>(-23, 23, 1) : std::make_unique<FieldInfo>(0, 23, 1);
    m_pHoursField->SetValueRaw(m_hours);
    m_pMinutesField = std::make_unique<FieldInfo>(0, 59, 1);
    m_pMinutesField->SetValueRaw(m_minutes);
    if (m_bHasSeconds) {
        m_pSecondsField = std::make_unique<FieldInfo>(0, 59, 1);
        m_pSecondsField->SetValueRaw(m_seconds);
    }
    if (m_bHasFrames) {
        m_pFramesField = std::make_unique<FieldInfo>(0, 29, 1);
        m_pFramesField->SetValueRaw(m_frames);
    }

    // A zero hour is first shown as " 00"; after an edit it shows as "  0".
    std::vector<CString> texts;
    texts.push_back(m_hours == 0 ? CString(" 00") : Hours(m_hours));
    texts.push_back(TwoDigits(m_minutes));
    if (m_bHasSeconds) texts.push_back(TwoDigits(m_seconds));
    if (m_bHasFrames) texts.push_back(TwoDigits(m_frames));
    SetFields(std::move(texts), {CString(" : ")});
}

void CTimeCtrl::UpdateText()
{
    if (!m_bFieldsSet) return;
    std::vector<CString> texts;
    texts.push_back(Hours(m_hours));
    texts.push_back(TwoDigits(m_minutes));
    if (m_bHasSeconds) texts.push_back(TwoDigits(m_seconds));
    if (m_bHasFrames) texts.push_back(TwoDigits(m_frames));
    SetFieldTexts(texts);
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
