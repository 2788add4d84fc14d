#pragma once

// Forms, pages and strings of the MWK9 and MZWK9 windows.
void RegisterMWK9Resources();
void RegisterMZWK9Resources();
