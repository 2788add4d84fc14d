// Filling a drop-down list from code, as every module page does it: the list is emptied, room is
// reserved, the texts are added in order; a reservation or an item that the list refuses for
// lack of room brings "Insufficient memory!\nCan not continue." (error icon) and the filling
// stops there, leaving what was added.
#pragma once

#include <vector>

#include "platform/framework.h"

// FALSE after the box.
BOOL FillComboList(CComboBox& list, int reserveItems, int reserveBytes, const std::vector<CString>& texts);
// The same for `count` texts that are already there as characters (no copies are made).
BOOL FillComboList(CComboBox& list, int reserveItems, int reserveBytes, const char* const* texts, int count);
