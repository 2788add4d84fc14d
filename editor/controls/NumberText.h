// Number texts exactly as printf writes them in the "C" locale, for the many controls and
// command lines that carry a number: no printf and no locale switch on the way.
#pragma once

#include "platform/cstring.h"

// "%d"
CString IntText(int value);
// "%*.*f": at least `width` characters, right-aligned, `precision` decimals.
CString FixedText(double value, int width, int precision);
