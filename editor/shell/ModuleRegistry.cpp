/*
 * Ties each module editor to the shell by compile-time presence. A pair of header checks per
 * editor decides whether its MIRVANE_HAS_ macro is defined, and that one macro then governs both
 * its document template and its entry in the relay lookup, so the two cannot disagree. At run time
 * the code keeps no state: one function hands templates to the application, the other maps a relay
 * target to a view class or to nullptr.
 */
#include "editor/shell/ModuleRegistry.h"

#include "editor/shell/MirvaneRes.h"

// An editor takes part once its document and view headers are in the tree; until then its
// template is left out and its menu item opens nothing.

#if __has_include("editor/shell/RK950Doc.h") && __has_include("editor/shell/RK950View.h")
#include "editor/shell/RK950Doc.h"
#include "editor/shell/RK950View.h"
// Both headers must be found; with only one of them present, neither is included and the macro
// stays undefined. The RUNTIME_CLASS uses further down would not compile without these includes,
// which is why they sit behind the same macro.
#define MIRVANE_HAS_RK950 1
#endif
#if __has_include("editor/analog/KU9Doc.h") && __has_include("editor/analog/KU9View.h")
#include "editor/analog/KU9Doc.h"
#include "editor/analog/KU9View.h"
#define MIRVANE_HAS_KU9 1
#endif
#if __has_include("editor/analog/SKN9Doc.h") && __has_include("editor/analog/SKN9View.h")
#include "editor/analog/SKN9Doc.h"
#include "editor/analog/SKN9View.h"
#define MIRVANE_HAS_SKN9 1
#endif
#if __has_include("editor/analog/ZU9Doc.h") && __has_include("editor/analog/ZU9View.h")
#include "editor/analog/ZU9Doc.h"
#include "editor/analog/ZU9View.h"
#define MIRVANE_HAS_ZU9 1
#endif
#if __has_include("editor/digital/JQB9Doc.h") && __has_include("editor/digital/JQB9View.h")
#include "editor/digital/JQB9Doc.h"
#include "editor/digital/JQB9View.h"
#define MIRVANE_HAS_JQB9 1
#endif
#if __has_include("editor/digital/YJQB9Doc.h") && __has_include("editor/digital/YJQB9View.h")
#include "editor/digital/YJQB9Doc.h"
#include "editor/digital/YJQB9View.h"
#define MIRVANE_HAS_YJQB9 1
#endif
#if __has_include("editor/analog/NXP9Doc.h") && __has_include("editor/analog/NXP9View.h")
#include "editor/analog/NXP9Doc.h"
#include "editor/analog/NXP9View.h"
#define MIRVANE_HAS_NXP9 1
#endif
#if __has_include("editor/analog/MWK9Doc.h") && __has_include("editor/analog/MWK9View.h")
#include "editor/analog/MWK9Doc.h"
#include "editor/analog/MWK9View.h"
#define MIRVANE_HAS_MWK9 1
#endif
#if __has_include("editor/analog/MZWK9Doc.h") && __has_include("editor/analog/MZWK9View.h")
#include "editor/analog/MZWK9Doc.h"
#include "editor/analog/MZWK9View.h"
#define MIRVANE_HAS_MZWK9 1
#endif
#if __has_include("editor/hd/YKUZ9Doc.h") && __has_include("editor/hd/YKUZ9View.h")
#include "editor/hd/YKUZ9Doc.h"
#include "editor/hd/YKUZ9View.h"
#define MIRVANE_HAS_YKUZ9 1
#endif
#if __has_include("editor/hd/YWQZ9Doc.h") && __has_include("editor/hd/YWQZ9View.h")
#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9View.h"
#define MIRVANE_HAS_YWQZ9 1
#endif
#if __has_include("editor/timing/NAV9Doc.h") && __has_include("editor/timing/NAV9View.h")
#include "editor/timing/NAV9Doc.h"
#include "editor/timing/NAV9LtcGpiDoc.h"
#include "editor/timing/NAV9LtcGpiView.h"
#include "editor/timing/NAV9SetupDoc.h"
#include "editor/timing/NAV9SetupView.h"
#include "editor/timing/NAV9VideoDoc.h"
#include "editor/timing/NAV9VideoView.h"
#include "editor/timing/NAV9View.h"
// Only NAV9Doc.h and NAV9View.h are tested, yet the block also includes the Setup, Video and
// LTC/GPI headers. Those six have to be added to the tree together with the tested two.
#define MIRVANE_HAS_NAV9 1
#endif

// Calls run from top to bottom, so source order is registration order. A skipped editor moves the
// later ones up: with RK950 present and KU9 absent, SKN9 is registered second instead of third. A
// template's position therefore depends on the build, while its resource id does not.
void RegisterMirvaneDocTemplates(CWinApp& app)
{
    // Each template gets the same plain MDI child frame; only the id, document and view differ.
    // The cast to void after the lambda keeps a build with no editors from warning about an unused
    // variable.
    auto add = [&app](UINT id, CRuntimeClass* doc, CRuntimeClass* view) {
        app.AddDocTemplate(new CMultiDocTemplate(id, doc, RUNTIME_CLASS(CMDIChildWnd), view));
    };
    (void)add;
#ifdef MIRVANE_HAS_RK950
    add(IDR_RK950TYPE, RUNTIME_CLASS(CRK950Doc), RUNTIME_CLASS(CRK950View));
#endif
#ifdef MIRVANE_HAS_KU9
    add(IDR_KU9TYPE, RUNTIME_CLASS(CKU9Doc), RUNTIME_CLASS(CKU9View));
#endif
#ifdef MIRVANE_HAS_SKN9
    add(IDR_SKN9TYPE, RUNTIME_CLASS(CSKN9Doc), RUNTIME_CLASS(CSKN9View));
#endif
#ifdef MIRVANE_HAS_ZU9
    add(IDR_ZU9TYPE, RUNTIME_CLASS(CZU9Doc), RUNTIME_CLASS(CZU9View));
#endif
#ifdef MIRVANE_HAS_JQB9
    add(IDR_JQB9TYPE, RUNTIME_CLASS(CJQB9Doc), RUNTIME_CLASS(CJQB9View));
#endif
#ifdef MIRVANE_HAS_YJQB9
    add(IDR_YJQB9TYPE, RUNTIME_CLASS(CYJQB9Doc), RUNTIME_CLASS(CYJQB9View));
#endif
#ifdef MIRVANE_HAS_NXP9
    add(IDR_NXP9TYPE, RUNTIME_CLASS(CNXP9Doc), RUNTIME_CLASS(CNXP9View));
#endif
#ifdef MIRVANE_HAS_MWK9
    add(IDR_MWK9TYPE, RUNTIME_CLASS(CMWK9Doc), RUNTIME_CLASS(CMWK9View));
#endif
#ifdef MIRVANE_HAS_MZWK9
    add(IDR_MZWK9TYPE, RUNTIME_CLASS(CMZWK9Doc), RUNTIME_CLASS(CMZWK9View));
#endif
#ifdef MIRVANE_HAS_YKUZ9
    add(IDR_YKUZ9TYPE, RUNTIME_CLASS(CYKUZ9Doc), RUNTIME_CLASS(CYKUZ9View));
#endif
#ifdef MIRVANE_HAS_YWQZ9
    add(IDR_YWQZ9TYPE, RUNTIME_CLASS(CYWQZ9Doc), RUNTIME_CLASS(CYWQZ9View));
#endif
#ifdef MIRVANE_HAS_NAV9
    // One macro covers four templates, so the NAV9 windows are registered together or not at all.
    add(IDR_NAV9TYPE, RUNTIME_CLASS(CNAV9Doc), RUNTIME_CLASS(CNAV9View));
    add(IDR_NAV9SETUPTYPE, RUNTIME_CLASS(CNAV9SetupDoc), RUNTIME_CLASS(CNAV9SetupView));
    add(IDR_NAV9VIDEOTYPE, RUNTIME_CLASS(CNAV9VideoDoc), RUNTIME_CLASS(CNAV9VideoView));
    add(IDR_NAV9GPITYPE, RUNTIME_CLASS(CNAV9LtcGpiDoc), RUNTIME_CLASS(CNAV9LtcGpiView));
#endif
}

// Callers must be ready for nullptr, which is the normal answer for an editor left out of the
// build. Editors without a RelayView value, such as JQB9 or NXP9, cannot be asked for here.
const CRuntimeClass* RelayViewClass(RelayView view)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added RelayView value without a case.
    switch (view) {
    case RelayView::KU9:
#ifdef MIRVANE_HAS_KU9
        return RUNTIME_CLASS(CKU9View);
#else
        return nullptr;
#endif
    case RelayView::SKN9:
#ifdef MIRVANE_HAS_SKN9
        return RUNTIME_CLASS(CSKN9View);
#else
        return nullptr;
#endif
    case RelayView::ZU9:
#ifdef MIRVANE_HAS_ZU9
        return RUNTIME_CLASS(CZU9View);
#else
        return nullptr;
#endif
    case RelayView::YJQB9:
#ifdef MIRVANE_HAS_YJQB9
        return RUNTIME_CLASS(CYJQB9View);
#else
        return nullptr;
#endif
    // Depends on the NAV9 macro as a whole, but answers with the video window's view and not the
    // main CNAV9View.
    case RelayView::NAV9Video:
#ifdef MIRVANE_HAS_NAV9
        return RUNTIME_CLASS(CNAV9VideoView);
#else
        return nullptr;
#endif
    case RelayView::RK950:
#ifdef MIRVANE_HAS_RK950
        return RUNTIME_CLASS(CRK950View);
#else
        return nullptr;
#endif
    }
    // Each case above returns in either build variant, so this is reached only by a value outside
    // the enumerators.
    return nullptr;
}
