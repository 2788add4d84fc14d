// Forms for module windows whose editor has not brought its own yet.
#pragma once

#include "platform/framework.h"

// Registers an empty form of the given size (dialog units) under id unless a form is
// registered there already, so a view can be created before its editor's pages exist.
void EnsureFormTemplate(UINT id, int cx, int cy);
