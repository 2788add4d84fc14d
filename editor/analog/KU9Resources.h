// The KU9 editor's resource tables: form 130, the page dialogs 156, 158 and 160, its strings.
#pragma once

// Registers them (and the strings the module editors share); safe to call again.
void RegisterKU9Resources();
