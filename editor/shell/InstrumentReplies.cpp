#include "editor/shell/InstrumentReplies.h"

#include <climits>
#include <cstring>

#include "editor/shell/MirvaneTypes.h"

namespace {

bool IsSlotNumber(int slot)
{
    return slot >= 1 && slot <= kSlotCount;
}

// The text up to `stop` (which is passed); false when `stop` does not come.
bool TakeUntil(const char*& from, char stop, CString& out)
{
    const char* end = std::strchr(from, stop);
    if (!end) return false;
    out = CString(from, static_cast<int>(end - from));
    from = end + 1;
    return true;
}

// The digits at text[pos] as a number that stops growing at INT_MAX; FALSE when there is no digit.
bool TakeNumber(const CString& text, int& pos, int& value)
{
    value = 0;
    const int start = pos;
    for (; pos < text.GetLength() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return pos > start;
}

}  // namespace

BOOL VersionAtLeast(const CString& version, int major, int minor)
{
    int pos = 0;
    while (pos < version.GetLength() && version[pos] == ' ') ++pos;
    int haveMajor = 0, haveMinor = 0;
    if (!TakeNumber(version, pos, haveMajor)) return FALSE;
    if (pos < version.GetLength() && version[pos] == '.') {
        ++pos;
        TakeNumber(version, pos, haveMinor);
    }
    return haveMajor != major ? haveMajor > major : haveMinor >= minor;
}

BOOL FirmwareFromOptions(const CString& reply, CString& firmware)
{
    if (reply.Find("CPU:0") < 0) return FALSE;
    const int first = reply.Find(':');
    if (first < 0) return FALSE;
    const int second = reply.Find(':', first + 1);
    if (second < 0) return FALSE;
    const int third = reply.Find(':', second + 1);
    if (third < 0) return FALSE;
    const int quote = reply.Find('"', third + 1);
    if (quote < 0) return FALSE;
    firmware = reply.Mid(third + 1, quote - third - 1);
    return firmware.IsEmpty() ? FALSE : TRUE;
}

BOOL Nav9NewHardwareFromOptions(const CString& reply)
{
    // Entries read "NAME:slot:hardware:software". Only a NAV9 entry of a real slot counts, and an
    // entry cut short tells nothing.
    for (int at = reply.Find("NAV9"); at > 0; at = reply.Find("NAV9", at + 1)) {
        CString rest = reply.Mid(at);
        int colon = rest.Find(':');
        if (colon < 0) break;
        rest = rest.Mid(colon + 1);  // slot:hardware:software
        const int slot = AfxAtoi(rest);
        colon = rest.Find(':');
        if (colon < 0) break;
        rest = rest.Mid(colon + 1);  // hardware:software
        colon = rest.Find(':');
        if (colon <= 0) break;
        if (!IsSlotNumber(slot)) continue;
        return AfxAtof(rest.Left(colon)) >= 1.3;
    }
    return FALSE;
}

BOOL WalkModuleCatalog(CString reply, const std::function<void(int slot, const CString& name)>& take)
{
    // The CPU board first, then up to four modules.
    if (reply.Find(',') < 0) return TRUE;
    // Lenient as the instrument's own tools are: a trailing ',' ends the list, and the closing
    // quote of the last entry may be missing. Every step reads within the reply.
    for (int entry = 0; entry < kSlotCount; ++entry) {
        reply = reply.Mid(reply.Find(',') + 1);
        reply.TrimLeft();
        if (reply.Find('"') < 0) return TRUE;  // nothing more is listed
        reply = reply.Mid(1);                  // the entry's opening quote
        const int colon = reply.Find(':');
        if (colon < 0) return FALSE;
        const CString name = reply.Left(colon);
        reply = reply.Mid(colon + 1);
        const int slot = AfxAtoi(reply);
        // The tables hold slots 1 to 4; an entry for any other slot is left out entirely.
        if (IsSlotNumber(slot)) take(slot, name);
        if (reply.Find(',') < 0) return TRUE;
    }
    return TRUE;
}

BOOL PresetNameFromReply(const CString& reply, CString& name)
{
    const int open = reply.Find('"');
    const int close = open < 0 ? -1 : reply.Find('"', open + 1);
    if (close < 0) return FALSE;
    name = reply.Mid(open + 1, close - open - 1);
    return TRUE;
}

BOOL WalkPresetCatalog(CString reply, const std::function<void(int number)>& take)
{
    {
        const int open = reply.Find('"');
        if (open < 0 || reply.Find('"', open + 1) < 0) return FALSE;
    }
    for (;;) {
        const int open = reply.Find('"');
        const int close = open < 0 ? -1 : reply.Find('"', open + 1);
        if (close < 0) break;
        take(AfxAtoi(reply));
        reply = reply.Mid(close + 1);
        if (reply.GetAt(0) == ',') reply = reply.Mid(1);
    }
    return TRUE;
}

OptionVersions ReadOptionVersions(const char* reply)
{
    OptionVersions result;
    const char* rest = std::strstr(reply, "CPU:0:");
    if (!rest) return result;
    rest += std::strlen("CPU:0:");
    if (!TakeUntil(rest, ':', result.cpuHardware) || !TakeUntil(rest, '"', result.cpuSoftware)) return result;
    result.cpu = true;
    --rest;  // back onto the entry's closing quote: the next entry follows its ','

    for (const char* comma = std::strchr(rest, ','); comma && comma != rest; comma = std::strchr(rest, ',')) {
        rest = comma + 1;
        const char* quote = std::strchr(rest, '"');
        if (!quote) return result;
        rest = quote + 1;
        ModuleVersionEntry entry;
        CString slotText;
        if (!TakeUntil(rest, ':', entry.name) || !TakeUntil(rest, ':', slotText) ||
            !TakeUntil(rest, ':', entry.hardware) || !TakeUntil(rest, '"', entry.software))
            return result;
        --rest;
        entry.slot = AfxAtoi(slotText);
        if (!IsSlotNumber(entry.slot)) return result;
        result.modules.push_back(entry);
    }
    result.complete = true;
    return result;
}
