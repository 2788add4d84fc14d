// Registers the YWQZ9 editor's dialog templates (once; later calls do nothing).
#pragma once

void RegisterYWQZ9Resources();
