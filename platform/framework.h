// Everything of the windowing layer in one include, for programs and pages.
#pragma once

#include "platform/app.h"
#include "platform/choosers.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/docview.h"
#include "platform/geometry.h"
#include "platform/menu.h"
#include "platform/msgloop.h"
#include "platform/presenter.h"
#include "platform/resources.h"
#include "platform/user_input.h"
#include "platform/wintypes.h"
#include "platform/winconst.h"
#include "platform/wnd.h"
