// The dialog templates and strings of the JQB9 and YJQB9 windows.
#pragma once

void RegisterJQB9Resources();
void RegisterYJQB9Resources();
