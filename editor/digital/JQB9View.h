// The window of the JQB9 SD digital video generator (the shared digital generator view).
#pragma once

#include "editor/digital/DigitalView.h"
