// The icon a message box shows when its call names none: the editor shows the warning sign on OK
// and OK/Cancel boxes and the question mark on Yes/No and Yes/No/Cancel boxes; the utilities show
// the warning sign on all four. Each program's test fixture holds its boxes to its rule.
#pragma once

#include "platform/test_driver.h"

inline void UseEditorIconRule(CTestDriver& driver)
{
    driver.SetDefaultIconRule(MB_ICONWARNING, MB_ICONQUESTION);
}

inline void UseUtilityIconRule(CTestDriver& driver)
{
    driver.SetDefaultIconRule(MB_ICONWARNING, MB_ICONWARNING);
}
