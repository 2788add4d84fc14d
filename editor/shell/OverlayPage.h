// The "Overlay" tab page of the video generator windows: a logo chosen from the logos stored on
// the module with its position, a line of ID text with its position, a circle with its diameter
// and position, and the blinking of the overlays. One body for every video generator: a module's
// page derives, names its dialog and message numbers (OverlayPageMessages) and hands out its
// document's overlay members (OverlayFromDocument).
//
// Every entry is checked as it is typed and each accepted value is reported at once to the view
// (SendMessage to the parent); a refused entry brings the last accepted value back into the edit
// and reports nothing. The ID text is typed without an input method. The two refresh messages
// (from the view, after Apply or when the Signal page switches "Frame picture") re-read the
// ID-text or the logo group from the document.
#pragma once

#include "platform/framework.h"

#include "editor/shell/FileCatalog.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"

// Control ids of every overlay page.
#define IDC_OVL_BLINK_OFF      1083
#define IDC_OVL_BLINK_FAST     1084
#define IDC_OVL_BLINK_SLOW     1085
#define IDC_OVL_LOGO_ENABLE    1082
#define IDC_OVL_LOGO_DISABLE   1198
#define IDC_OVL_LOGO_LIST      1182
#define IDC_OVL_LOGO_X_LABEL   1235
#define IDC_OVL_LOGO_X         1073
#define IDC_OVL_LOGO_X_SPIN    1191
#define IDC_OVL_LOGO_X_UNIT    1236
#define IDC_OVL_LOGO_Y_LABEL   1238
#define IDC_OVL_LOGO_Y         1076
#define IDC_OVL_LOGO_Y_SPIN    1192
#define IDC_OVL_LOGO_Y_UNIT    1237
#define IDC_OVL_TEXT_ENABLE    1189
#define IDC_OVL_TEXT_DISABLE   1199
#define IDC_OVL_TEXT           1190
#define IDC_OVL_TEXT_X_LABEL   1243
#define IDC_OVL_TEXT_X         1074
#define IDC_OVL_TEXT_X_SPIN    1193
#define IDC_OVL_TEXT_X_UNIT    1251
#define IDC_OVL_TEXT_Y_LABEL   1249
#define IDC_OVL_TEXT_Y         1077
#define IDC_OVL_TEXT_Y_SPIN    1194
#define IDC_OVL_TEXT_Y_UNIT    1252
#define IDC_OVL_CIRCLE_ENABLE  1080
#define IDC_OVL_CIRCLE_DISABLE 1200
#define IDC_OVL_DIAMETER_LABEL 1247
#define IDC_OVL_DIAMETER       1079
#define IDC_OVL_DIAMETER_SPIN  1197
#define IDC_OVL_DIAMETER_UNIT  1253
#define IDC_OVL_CIRCLE_X_LABEL 1244
#define IDC_OVL_CIRCLE_X       1075
#define IDC_OVL_CIRCLE_X_SPIN  1195
#define IDC_OVL_CIRCLE_X_UNIT  1254
#define IDC_OVL_CIRCLE_Y_LABEL 1250
#define IDC_OVL_CIRCLE_Y       1078
#define IDC_OVL_CIRCLE_Y_SPIN  1196
#define IDC_OVL_CIRCLE_Y_UNIT  1255

// The ID text: no double quote and no apostrophe, and at most this many characters unless the
// module's page takes more.
constexpr int kOverlayIdTextMax = 40;

// A document's overlay members, taken together.
struct OverlaySettings {
    LogoList logo;
    TextOverlay text;
    CircleOverlay circle;
    int blink = 0;  // 0 off, 2 fast, 3 slow
};

// Copies the overlay members (m_logo, m_text, m_circle, m_blink) of a document of type Doc;
// FALSE when `document` is not one. The pages' OverlayFromDocument is this for their document.
template <class Doc>
BOOL OverlayOfDocument(CDocument* document, OverlaySettings& settings)
{
    const Doc* doc = dynamic_cast<const Doc*>(document);
    if (!doc) return FALSE;
    settings.logo = doc->m_logo;
    settings.text = doc->m_text;
    settings.circle = doc->m_circle;
    settings.blink = doc->m_blink;
    return TRUE;
}

// The page's messages to the view and the view's two refresh messages to the page.
struct OverlayPageMessages {
    UINT logoState, logoName, logoX, logoY;
    UINT textState, textData, textX, textY;
    UINT circleState, circleX, circleY, diameter;
    UINT blink;
    UINT textRefresh, logoRefresh;
};

// The page's controls at their places in a page template of at least 300 x 168 dialog units; on
// a wider page (`width`) the group boxes and the ID-text edit take the whole width.
void AddOverlayPageControls(DialogTemplate& page, int width = 300);

class COverlayPage : public CModulePage {
    DECLARE_DYNAMIC(COverlayPage)
public:
    COverlayPage(UINT dialogId, const OverlayPageMessages& messages, int idTextMax = kOverlayIdTextMax);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnLogoEnable();
    afx_msg void OnLogoDisable();
    afx_msg void OnSelchangeLogo();
    afx_msg void OnTextEnable();
    afx_msg void OnTextDisable();
    afx_msg void OnCircleEnable();
    afx_msg void OnCircleDisable();
    afx_msg void OnBlinkOff();
    afx_msg void OnBlinkFast();
    afx_msg void OnBlinkSlow();
    afx_msg void OnUpdateNumber(UINT id);
    afx_msg void OnKillfocusNumber(UINT id);
    afx_msg void OnUpdateText();
    afx_msg void OnSetfocusText();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // The seven numeric values.
    enum Value { LOGO_X, LOGO_Y, TEXT_X, TEXT_Y, CIRCLE_X, CIRCLE_Y, DIAMETER, VALUE_COUNT };

    int m_circleRadio = -1;
    int m_textRadio = -1;
    int m_logoRadio = -1;
    int m_logoIndex = -1;
    CString m_idText;
    int m_blinkRadio = -1;
    BOOL m_fromSpin[VALUE_COUNT] = {};
    BOOL m_reformat[VALUE_COUNT] = {};
    BOOL m_ready = FALSE;
    OverlaySettings m_overlay;

protected:
    // The document's overlay members; FALSE when there is no document.
    virtual BOOL OverlayFromDocument(OverlaySettings& settings) = 0;

    void CopyOverlayFromDocument();
    void SetupLogoSpins();
    void SetupTextSpins();
    void SetupCircleSpins();
    void FillLogoCombo();
    void ShowLogoOverlayState();
    void ShowTextOverlayState();
    void ShowCircleOverlayState();
    void ShowBlinkOverlayState();
    void SwitchLogoOverlay(int state);
    void SwitchTextOverlay(int state);
    void SwitchCircleOverlay(int state);
    void SendBlink(int code);
    void OnTextRefresh();
    void OnLogoRefresh();

    // The stored value of v in its edit's unit (tenths for the logo positions), its range, and
    // the edit and spin written from it.
    long long Stored(Value v) const;
    void Store(Value v, long long units);
    void ShowValue(Value v);
    // A stored value outside the page's range is brought into it (and reported), so a refused
    // entry always has an accepted value to go back to.
    void ClampStored(Value v);
    void ReportValue(Value v);

    OverlayPageMessages m_messages;
    int m_idTextMax;
    DECLARE_MESSAGE_MAP()
};
