// The SKN9 editor's resource tables: form 131, the page dialogs 161, 162 and 182, its strings.
#pragma once

// Registers them (and the strings the module editors share); safe to call again.
void RegisterSKN9Resources();
