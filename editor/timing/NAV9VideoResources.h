// The NAV9 Video Output window's resource tables: form 258, the pages 259, 260, 1482 and 1484.
#pragma once

// Registers them (and the strings the module editors share); safe to call again.
void RegisterNAV9VideoResources();
