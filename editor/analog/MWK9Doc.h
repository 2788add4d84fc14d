// The MWK9 analog video generator and its wide-format sibling MZWK9, as the editor holds them
// between reading and sending: the signal, picture and logo catalogues, the active test signal or
// frame picture, the output timing, the moving picture, the logo, ID-text and circle overlays
// with their blink, the output channel switches, the GBR sync, and (MWK9 only) the composite/Y/C
// choice and the APL settings.
//
// The two modules are one design: CMWK9FamilyDoc holds everything, and the variant says where
// they differ (module name, the composite/Y/C and APL settings, which only the MWK9 has).
#pragma once

#include "editor/analog/MWK9Res.h"
#include "editor/shell/ActiveSignal.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/OverlaySend.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

// What the Signal page asks the view to fill with the timing the instrument holds.
struct MWK9TimingReply {
    int m_lines = 0;
    double m_horizontal = 0.0;  // seconds
};

struct MWK9Variant {
    const char* module;      // "MWK9" / "MZWK9"
    UINT applyQuestionId;    // the question before a modified window closes
    BOOL videoConfigAndApl;  // the composite/Y/C choice and the APL settings exist
};
extern const MWK9Variant kMWK9Variant;
extern const MWK9Variant kMZWK9Variant;

constexpr int kMWK9AplEntries = 16;

class CMWK9FamilyDoc : public CModuleDoc, public CPeerClockHolder {
    DECLARE_DYNAMIC(CMWK9FamilyDoc)
public:
    explicit CMWK9FamilyDoc(const MWK9Variant& variant);

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;

    const MWK9Variant& Variant() const { return m_variant; }
    // 1 SKN9, 2 ZU9, 3 NAV9.
    int* PeerClockFamily(int position) override;

    // ---- setters (the pages' reports, through the view)
    void SetFormat(int code, const char* name);
    void SetSignalSet(int index, const char* name);
    void SetSignal(int index, const char* name);
    void SetVerticalDelay(int lines);
    void SetHorizontalDelay(double seconds);
    void SetMovingHorizontal(int step);
    void SetMovingVertical(int step);
    void SetMovingPeriod(int period);
    void SetMovingRandom(int state);
    void SetLogoState(int state);
    void SetLogoName(CString name);
    void SetLogoHorizontal(double percent);
    void SetLogoVertical(double percent);
    void SetTextState(int state);
    void SetTextData(const char* text);
    void SetTextHorizontal(int percent);
    void SetTextVertical(int percent);
    void SetCircleState(int state);
    void SetCircleHorizontal(int percent);
    void SetCircleVertical(int percent);
    void SetCircleDiameter(int percent);
    void SetYState(int state);
    void SetPbState(int state);
    void SetPrState(int state);
    void SetFramePicture(BOOL on);
    void SetPictureSet(int index, const char* name);
    void SetPicture(int index, const char* name);
    void SetBlink(int code);
    void SetSyncState(int state);

    // ---- re-reads
    // Selects the module and reads the output timing into the document and the out parameters.
    BOOL RereadTiming(int& lines, double& seconds);
    // Logo position and state; the text overlay (raises the text refresh). The module is selected.
    BOOL RereadLogo();
    BOOL RereadTextOverlay();

    // What the view's Apply refreshes, each TRUE once per send that raised it.
    BOOL TakeSignalPageRefresh();
    BOOL TakeLogoRefresh();
    BOOL TakeTextRefresh();

    // HD clock families of the peers (no relay reaches these windows: they keep these values).
    int m_skn9ClockFamily = HDCLOCK_NO_SKN9;
    int m_zu9ClockFamily = HDCLOCK_FAILED;
    int m_nav9ClockFamily = HDCLOCK_UNKNOWN;

    SignalCatalog m_signalCatalog;
    PictureCatalog m_pictureCatalog;
    ActiveSignalInfo m_activeSignal;

    int m_verticalDelay = 0;
    double m_horizontalDelay = 0.0;  // seconds
    MovingPicture m_moving;
    LogoList m_logo;
    TextOverlay m_text;
    CircleOverlay m_circle;
    int m_blink = 0;  // 0 off, 2 every 0.5 s ("Blink Fast"), 3 every 1.0 s ("Blink Slow")
    int m_yState = 0;
    int m_pbState = 0;
    int m_prState = 0;
    int m_syncState = 0;   // 1 sync on all channels, else on green
    int m_videoConfig = 0;  // 0 composite, 1 Y/C (MWK9)
    int m_outputStandard = 0;  // the module's standard number for output 1 (read-only)

    // APL (MWK9): keyword and label tables, the chosen keywords (never read from the module).
    CString m_aplModeKeywords[kMWK9AplEntries];
    CString m_aplPeriodKeywords[kMWK9AplEntries];
    CString m_aplModeLabels[kMWK9AplEntries];
    CString m_aplPeriodLabels[kMWK9AplEntries];
    CString m_aplMode;
    CString m_aplPeriod;

    // Pending work between a send and the view's Apply.
    BOOL m_signalPageRefresh = FALSE;
    BOOL m_textRereadPending = FALSE;
    BOOL m_logoChanged = FALSE;
    BOOL m_textRefresh = FALSE;

    // Dirty flags.
    BOOL m_setDirty = FALSE;
    BOOL m_signalSetDirty = FALSE;
    BOOL m_signalDirty = FALSE;
    BOOL m_pictureSetDirty = FALSE;
    BOOL m_pictureDirty = FALSE;
    BOOL m_verticalDelayDirty = FALSE;
    BOOL m_horizontalDelayDirty = FALSE;
    MovingPictureDirty m_movingDirty;
    OverlayDirty m_overlayDirty;
    BOOL m_yStateDirty = FALSE;
    BOOL m_pbStateDirty = FALSE;
    BOOL m_prStateDirty = FALSE;
    BOOL m_syncStateDirty = FALSE;
    BOOL m_videoConfigDirty = FALSE;
    BOOL m_aplModeDirty = FALSE;
    BOOL m_aplPeriodDirty = FALSE;

protected:
    // "/F0:/<module>/<folder>".
    CString Root(const char* folder) const;
    BOOL ReadTiming(CMainFrame* link, int& lines, double& seconds);
    BOOL QueryOutputStandard(CMainFrame* link, int& standard);

    const MWK9Variant& m_variant;
};

// The MWK9: the family with the composite/Y/C choice and the APL settings.
class CMWK9Doc : public CMWK9FamilyDoc {
    DECLARE_DYNCREATE(CMWK9Doc)
public:
    CMWK9Doc();

    void SetVideoConfig(int config);
    void SetAplMode(CString keyword);
    void SetAplPeriod(CString keyword);
};

class CMZWK9Doc : public CMWK9FamilyDoc {
    DECLARE_DYNCREATE(CMZWK9Doc)
public:
    CMZWK9Doc();
};
