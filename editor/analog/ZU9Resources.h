#pragma once

// The ZU9 window's form, pages and strings.
void RegisterZU9Resources();
