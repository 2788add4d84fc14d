// The window of the YJQB9 HD digital video generator (the shared digital generator view).
#pragma once

#include "editor/digital/DigitalView.h"
