// The two tab pages of the YKUZ9 window. Both carry the 2K projector gradient offsets (an edit
// and a spin each); the Signal page shows and edits them, the moving picture page keeps them
// hidden and only sends them on Enter.
#pragma once

#include "editor/hd/YKUZ9Doc.h"
#include "editor/hd/YKUZ9Res.h"
#include "editor/shell/ModuleEditor.h"

// What both pages do with the gradient offset fields.
class CYKUZ9GradientPage : public CModulePageOf<CYKUZ9Doc> {
    DECLARE_DYNAMIC(CYKUZ9GradientPage)
public:
    using CModulePageOf::CModulePageOf;

    // Enter sends each offset whose text changed since it last went out (horizontal first) and
    // goes no further; other keys are the page's usual ones.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The highest vertical offset of a format: 2404 for the 2K 1556 formats, else 2880.
    static int VerticalLimit(int format);

    BOOL m_gradientHorizChanged = FALSE;
    BOOL m_gradientVertChanged = FALSE;
    BOOL m_ready = FALSE;

protected:
    // The spins' ranges by the document's format, their positions and the fields' texts from
    // the document's offsets (which raises both changed flags).
    void InitGradientSpins();
    // The spins' ranges by the document's current format.
    void SetGradientRanges();
    // The leaving-field rule: the field's number brought into its range (the text rewritten when
    // it was outside), its flag lowered, the value sent to the view.
    void LeaveGradientField(BOOL vertical);
    // Before Enter sends the raised offsets.
    virtual void BeforePendingGradients() {}

    afx_msg void OnChangeGradientHoriz();
    afx_msg void OnChangeGradientVert();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()
};

// "Signal": operation mode, format, sample structure, alpha, link B offset, test signal or 2K
// projector pattern with its gradient offsets, the converter's settings, the FPGA text and the
// converter status. The page keeps the choices consistent with boxes and by enabling controls.
class CDlgYKUZ9Signal : public CYKUZ9GradientPage {
    DECLARE_DYNAMIC(CDlgYKUZ9Signal)
public:
    CDlgYKUZ9Signal();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Everything from the document: list values, FPGA text, enabling, gradient fields.
    void FillSignalPage();
    // Gradient fields by the document: in Generator mode with the projector on and a 2K format,
    // the horizontal pair for "Horizontal Gradient", the vertical pair for "Vertical Gradient";
    // otherwise all disabled. The view calls it each time the "Signal" tab is chosen.
    void EnableGradientFields();
    // The format index of a list text (9 for a text outside the table).
    static int FormatIndexOfText(const CString& text);

    int m_format = -1;
    int m_testSignal = -1;
    int m_projectorPattern = -1;
    int m_sampleStructure = -1;
    int m_alpha = -1;
    int m_converterMode = -1;
    int m_linkBOffset = -1;
    int m_audioLink = -1;

protected:
    afx_msg void OnGenerator();
    afx_msg void OnConverter();
    afx_msg void OnSelchangeConverterMode();
    afx_msg void OnSelchangeAudioLink();
    afx_msg void OnSelchangeFormat();
    afx_msg void OnSelchangeTestSignal();
    afx_msg void OnSelchangeStructure();
    afx_msg void OnSelchangeAlpha();
    afx_msg void OnSelchangeLinkB();
    afx_msg void OnProjector();
    afx_msg void OnSelchangePattern();
    afx_msg void OnSeeStatus();
    afx_msg void OnKillfocusGradientHoriz();
    afx_msg void OnKillfocusGradientVert();

    void Enable(int id, BOOL enable);
    CComboBox* List(int id);
    // Gradient fields disabled, then the pair of `pattern` enabled ("Horizontal Gradient" or
    // "Vertical Gradient").
    void EnableGradientPairOf(int pattern);
    // A list set back to `index` after a refused choice.
    void SetBack(int id, int index);

    DECLARE_MESSAGE_MAP()
};

// "Moving Picture": horizontal and vertical speed, period and random motion, from lists.
class CDlgYKUZ9Move : public CYKUZ9GradientPage {
    DECLARE_DYNAMIC(CDlgYKUZ9Move)
public:
    CDlgYKUZ9Move();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The lists and "Random" from the document.
    void FillMovingPicture();

    int m_horizIndex = -1;
    int m_vertIndex = -1;
    int m_periodIndex = -1;
    BOOL m_random = FALSE;

protected:
    // The hidden fields take the document's offsets first: the Signal page may have changed them
    // since this page was filled.
    void BeforePendingGradients() override;

    afx_msg void OnSelchangeHoriz();
    afx_msg void OnSelchangeVert();
    afx_msg void OnSelchangePeriod();
    afx_msg void OnRandom();
    afx_msg void OnOff();

    DECLARE_MESSAGE_MAP()
};
