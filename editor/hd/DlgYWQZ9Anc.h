// The "ANC Payload" page of the YWQZ9 window: the one ancillary data packet the module inserts
// (DID, SDID or DBN, checksum, lines, sample offset, field, video channel, link or stream, output
// mode with "Insert", parity), and the user-data-word dialog it opens.
//
// The page keeps its own window's working copy of the user data words; the dialog edits the
// program-wide buffer g_ancUserDataWords, which the page fills from its copy just before the
// dialog opens and which the view then copies into the document on OK. So one window's words
// never reach another window's module.
#pragma once

#include <string>

#include "editor/controls/AncPayload.h"
#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9Res.h"
#include "editor/shell/ModuleEditor.h"

constexpr int kAncMaxWords = 255;  // user data words of a packet

extern int g_ancWordMask;  // 0x3FF manual parity (10-bit words), 0xFF automatic parity
extern int g_ancDataCount;  // the dialog's data count

// The hex text of a word: "0x" and three digits with manual parity, two with automatic.
CString AncHexText(int value, BOOL autoParity);

// User-data-word files: 16 lines of 16 comma-separated lower-case hexadecimal values; the 256th
// value is always 0.
std::string AncWordFileText(const int* words, int mask);
// Reads a text (LF or CR LF lines) as the import does: line k fills the row from position 16k,
// each value before a ',' read as a hexadecimal number (blanks and an "0x" before it passed over,
// read up to the first character that is no hexadecimal digit, none giving 0) and masked. Before
// a line's values from position `count` on the reading ends; the value after a line's last ','
// is taken regardless; no position past 254 is written, and positions the text does not fill
// keep their value. FALSE, with `words` untouched and `problem` saying why, only for a text that
// is no text (it holds a NUL byte).
BOOL ParseAncWordFile(const std::string& text, int count, int mask, int* words, CString& problem);

class CDlgYWQZ9AncUwd : public CDialog {
public:
    explicit CDlgYWQZ9AncUwd(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The words of g_ancUserDataWords, as many as the data count says (1 at least).
    void ShowWords();

    afx_msg void OnChangeCount();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKillfocusGrid();
    afx_msg void OnReset();
    afx_msg void OnImport();
    afx_msg void OnExport();

    CAncPayload m_payload;
    CString m_strDataCount;
    CFont m_font;
    BOOL m_initialized = FALSE;
    BOOL m_spinUpdate = FALSE;

protected:
    void TakeGridWords();
    DECLARE_MESSAGE_MAP()
};

class CDlgYWQZ9ANC : public CModulePageOf<CYWQZ9Doc> {
    DECLARE_DYNAMIC(CDlgYWQZ9ANC)
public:
    CDlgYWQZ9ANC();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Line and sample limits, field and link controls for an output mode and format.
    void ApplyRaster(int mode, int format);
    void LoadFromDocument();

    afx_msg void OnChangeDid();
    afx_msg void OnChangeSdid();
    afx_msg void OnChangeChecksum();
    afx_msg void OnChangeField1();
    afx_msg void OnChangeField2();
    afx_msg void OnChangeOffset();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnChecksumAuto();
    afx_msg void OnChecksumManual();
    afx_msg void OnParityManual();
    afx_msg void OnParityAuto();
    afx_msg void OnOutputDisable();
    afx_msg void OnOutputContinuous();
    afx_msg void OnOutputSingle();
    afx_msg void OnInsert();
    afx_msg void OnLuma();
    afx_msg void OnChroma();
    afx_msg void OnLinkFirst();
    afx_msg void OnLinkSecond();
    afx_msg void OnClearUdw();
    afx_msg void OnEditUdw();
    afx_msg void OnSelchangeField();
    afx_msg LRESULT OnRasterChanged(WPARAM, LPARAM);

    CString m_strChecksum;
    CString m_strSampleOffset;
    CString m_strDid;
    CString m_strSdid;
    CString m_strField1Line;
    CString m_strField2Line;
    BOOL m_initialized = FALSE;
    BOOL m_didSpinUpdate = FALSE;
    BOOL m_sdidSpinUpdate = FALSE;
    BOOL m_checksumSpinUpdate = FALSE;
    BOOL m_field1SpinUpdate = FALSE;
    BOOL m_field2SpinUpdate = FALSE;
    BOOL m_offsetSpinUpdate = FALSE;
    int m_maxLines = 1125;
    int m_maxSampleOffset = 2199;
    // This window's working copy of the user data words and its parity.
    int m_words[kAncMaxWords] = {};
    BOOL m_autoParity = FALSE;

protected:
    struct HexField;
    void OnChangeHex(const HexField& field, BOOL& spinFlag);
    void OnChangeLine(int editId, int spinId, int field, BOOL& spinFlag);
    // Shows a value in a hex edit and puts its spin there, range 0 (1 for the checksum) to the mask.
    void ShowHex(int editId, int spinId, int value, int lowest);
    void SetParity(BOOL automatic);
    void SetLabelForDid(int did);
    void Enable(std::initializer_list<int> ids, BOOL enable);
    CSpinButtonCtrl* Spin(int id);
    int Mask() const { return m_autoParity ? 0xFF : 0x3FF; }

    DECLARE_MESSAGE_MAP()
};
