// The YKUZ9 editor's resource tables: form 250 and the pages 251 ("Signal") and 252 ("Moving
// Picture").
#pragma once

// Registers them (and the strings the module editors share); safe to call again.
void RegisterYKUZ9Resources();
