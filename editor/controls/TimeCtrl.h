// Time entry controls: hours and minutes (CTimeCtrl), with seconds (CTimeOffsetCtrl), and with
// seconds and frames (CTimeFrameOffsetCtrl), shown as fields joined by " : ".
//
// A page loads the instrument's comma-separated text ("h,m,s,f") with SetTime and reads the
// value members back from its EN_UPDATE handler while m_bModified is set, clearing the flag
// after taking the value. SetTime clears the flag itself, so the text it writes is not taken
// for an edit by the user.
//
// The pages' time controls are plain members: their destructor (CTimeCtrl's, shared by the two
// derived controls) frees whichever field records exist.
#pragma once

#include <memory>
#include <vector>

#include "editor/controls/MultiFieldEdit.h"

class CTimeCtrl : public CXJMultiFieldEdit {
public:
    CTimeCtrl();
    ~CTimeCtrl() override;

    // Loads up to four comma-separated integers (hours, minutes, seconds, frames; missing ones
    // are 0, more than four are ignored), rebuilds the fields and makes hours current.
    void SetTime(const char* text);
    // Re-formats the fields from the value members; the current field stays selected. Pages call
    // it after changing a value member or a field record themselves.
    void UpdateText();
    // Besides what the owner declared, every field at its widest value.
    std::vector<CString> GetValueExtremes() const override;

    // Keys accepted per field since the field was last reset; the fourth key in hours and the
    // third in minutes or seconds moves on to the next field.
    int m_hoursTyped = 0;
    int m_minutesTyped = 0;
    int m_secondsTyped = 0;
    // Field records. A page may put a record of its own in place of the hours record (the
    // signed or unsigned range of an offset) or change the frames record's maximum.
    std::unique_ptr<FieldInfo> m_pHoursField;
    std::unique_ptr<FieldInfo> m_pMinutesField;
    std::unique_ptr<FieldInfo> m_pSecondsField;
    std::unique_ptr<FieldInfo> m_pFramesField;
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    int m_frames = 0;
    BOOL m_bModified = FALSE;  // edited by the user since the last SetTime
    BOOL m_bHasSeconds = FALSE;
    BOOL m_bHasFrames = FALSE;
    BOOL m_bSignedHours = TRUE;  // SetTime gives hours the range -23..23 instead of 0..23

protected:
    // The record, typed-key counter and value member of field index (null record when the field
    // does not exist or has no record).
    FieldInfo* RecordOf(int field) const;
    // The fields' texts for these values, as UpdateText shows them.
    std::vector<CString> FieldTexts(int hours, int minutes, int seconds, int frames) const;
    int* CounterOf(int field);
    int* ValueOf(int field);

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Hours (0..23), minutes and seconds.
class CTimeOffsetCtrl : public CTimeCtrl {
public:
    CTimeOffsetCtrl();
};

// Hours (-23..23), minutes, seconds and frames (0..29 until the page sets the maximum).
class CTimeFrameOffsetCtrl : public CTimeOffsetCtrl {
public:
    CTimeFrameOffsetCtrl();
};
