// Registers the YWQZ9 editor's dialog templates.
#pragma once

void RegisterYWQZ9Resources();
