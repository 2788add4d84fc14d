// Where the shell meets the module editors' classes: the fifteen document templates and the
// view classes the relay of change notifications sends to.
#pragma once

#include "platform/framework.h"

// Registers the document templates in their fixed order (mainframe, KU9, SKN9, ZU9, JQB9,
// YJQB9, NXP9, MWK9, MZWK9, YKUZ9, YWQZ9, NAV9 status, Setup, Video Output, GPI). An editor
// whose classes are not part of this build is skipped, so its menu item opens nothing.
void RegisterMirvaneDocTemplates(CWinApp& app);

enum class RelayView { KU9, SKN9, ZU9, YJQB9, NAV9Video, RK950 };
// The view class a relay expects for that window; nullptr when the editor is not built.
const CRuntimeClass* RelayViewClass(RelayView view);
