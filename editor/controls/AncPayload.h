// Editor of the user data words of an ancillary data packet: up to 255 words in lowercase
// hexadecimal, three characters per word, separated by single blanks.
//
// Two globals written by the YWQZ9 pages decide its shape: g_ancPayloadWordCount (how many
// words are shown and copied) and g_ancAutoParity (8-bit words, the instrument adds the parity
// bits, shown as a blank and two digits; otherwise 10-bit words shown as three digits). They are
// read at construction and at every formatting, so the owner sets them before it creates and
// fills the control.
//
// The owner shows it in a multi-line edit with a fixed-pitch font whose lines hold exactly 16
// words (64 characters): a click finds its word by that layout.
#pragma once

#include <array>
#include <memory>

#include "editor/controls/MultiFieldEdit.h"

// 8-bit words with automatic parity (set) or 10-bit words with manual parity (clear).
extern BOOL g_ancAutoParity;
// Number of payload words, 1 to 255.
extern int g_ancPayloadWordCount;

class CAncPayload : public CXJMultiFieldEdit {
public:
    static constexpr int kMaxWords = 255;

    CAncPayload();
    ~CAncPayload() override;

    // Copies g_ancPayloadWordCount words (never more than 255) and shows one field per word;
    // word 0 becomes current.
    void SetWords(const int* words);
    // Takes the current field's value as its word and shows every word again.
    void CommitField();

    // Field records, one per word shown (range 0..1023); null beyond the words shown.
    std::array<std::unique_ptr<FieldInfo>, kMaxWords> m_pFields;
    // The words; the owner reads the first g_ancPayloadWordCount.
    int m_words[kMaxWords];
    BOOL m_bModified = FALSE;  // edited since the last SetWords

protected:
    // Cuts word index to the current word size, stores it back and gives its text.
    CString FormatWord(int index);
    void ShowWords();
    FieldInfo* CurrentRecord() const;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
