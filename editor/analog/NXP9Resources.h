// The NXP9 editor's resource tables: form 234, the page dialogs 235, 236, 238 and 239, its strings.
#pragma once

// Registers them (and the strings the module editors share); safe to call again.
void RegisterNXP9Resources();
