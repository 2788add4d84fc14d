// The base of every tab page of the JQB9 and YJQB9 windows.
#pragma once

#include "editor/digital/DigitalDoc.h"
#include "editor/digital/DigitalRes.h"
#include "editor/shell/ModuleEditor.h"

// What every page of these windows knows: its module's messages and whether it is the HD one.
class CDigitalPage : public CModulePageOf<CDigitalGeneratorDoc> {
    DECLARE_DYNAMIC(CDigitalPage)
public:
    CDigitalPage(UINT dialogId, const DigitalMessages& messages, BOOL hd)
        : CModulePageOf<CDigitalGeneratorDoc>(dialogId), m_messages(messages), m_hd(hd)
    {}

protected:
    const DigitalMessages& m_messages;
    BOOL m_hd;
};
