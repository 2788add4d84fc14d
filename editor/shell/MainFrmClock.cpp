// HD clock families: which sample clock a standard runs on, and the current family of another
// module's outputs, asked from the instrument.
#include <initializer_list>
#include <string_view>

#include "editor/shell/MainFrm.h"
#include "editor/shell/ModuleSettings.h"

namespace {

// The keywords' lengths are known when the list is written: most compare by length alone.
bool InList(const CString& standard, std::initializer_list<std::string_view> list)
{
    // The match is exact and case-sensitive, so the empty reply left by a failed read is in no
    // list.
    for (std::string_view s : list)
        if (standard.str() == s) return true;
    return false;
}

bool IsSdStandard(const CString& standard)
{
    return InList(standard, {"NTSC", "NTSC_NSU", "PAL"});
}

}  // namespace

// SD names and empty text both come out as HDCLOCK_UNKNOWN, so a caller that accepts SD has to
// test for it first. "HD1080_60I" gives HDCLOCK_74_25 and "HD1080_59I" gives HDCLOCK_74_18.
int CMainFrame::ClockFamilyOfStandard(const CString& standard)
{
    if (InList(standard, {"HD1080_60I", "HD1080_50I", "HD1080_30P", "HD1080_25P", "HD1080_24P", "HD1080_24SF",
                          "HD1035_60I", "HD720_60P", "HD720_50P"}))
        return HDCLOCK_74_25;
    if (InList(standard, {"HD1080_59I", "HD1080_29P", "HD1080_23P", "HD1080_23SF", "HD1035_59I", "HD720_59P"}))
        return HDCLOCK_74_18;
    return HDCLOCK_UNKNOWN;
}

// HDCLOCK_SD doubles as "no HD output met yet". {"NTSC", "HD1080_59I", "HD720_59P"} gives
// HDCLOCK_74_18, while {"HD1080_60I", "PAL", "HD1080_59I"} gives HDCLOCK_MIXED at the third entry.
int CMainFrame::NAV9ClockFamily(const CString (&standards)[3])
{
    int result = HDCLOCK_SD;
    for (const CString& standard : standards) {
        const int family = ClockFamilyOfStandard(standard);
        if (family != HDCLOCK_74_25 && family != HDCLOCK_74_18) continue;
        if (result == HDCLOCK_SD) {
            result = family;
        } else if (result != family) {
            return HDCLOCK_MIXED;
        }
    }
    return result;
}

// This list is not interchangeable with ClockFamilyOfStandard: it adds the TK names and
// HD1080_50P, 59P and 60P, but has no HD720 or HD1035 names, which are HDCLOCK_UNKNOWN here.
int CMainFrame::ClockFamilyOfYKUZ9Standard(const CString& standard)
{
    if (InList(standard, {"HD1080_24SF", "HD1080_24P", "HD1080_25P", "HD1080_30P", "HD1080_50I", "HD1080_60I",
                          "HD1080_50P", "HD1080_60P", "TK1556_15SF", "TK1556_18SF", "TK1080_24SF", "TK1080_25SF",
                          "TK1080_30SF", "TK1080_24P", "TK1080_25P", "TK1080_30P"}))
        return HDCLOCK_74_25;
    if (InList(standard, {"HD1080_23SF", "HD1080_23P", "HD1080_29P", "HD1080_59I", "HD1080_59P", "TK1556_14SF",
                          "TK1556_17SF", "TK1080_23SF", "TK1080_29SF", "TK1080_23P", "TK1080_29P"}))
        return HDCLOCK_74_18;
    return HDCLOCK_UNKNOWN;
}

int CMainFrame::FindModuleSlot(const char* module) const
{
    // Labels read "2 : ZU9", so a real match lies past position 0, and an empty label gives -1.
    // Find matches any part of the label: "JQB9" would also hit "3 : YJQB9", so a name passed here
    // must not be contained in another module's name.
    for (int p = 0; p < kSlotCount; ++p)
        if (m_slotLabel[p].Find(module) > 0) return p + 1;
    return 0;
}

namespace {
// "OUTPn:STAN?" for the outputs 1 to 4.
const char* OutputStandardQuery(int output)
{
    static const char* const kQueries[] = {"OUTP1:STAN?", "OUTP2:STAN?", "OUTP3:STAN?", "OUTP4:STAN?"};
    return kQueries[output - 1];
}
}  // namespace

int CMainFrame::QuerySKN9ClockFamily()
{
    if (!m_bSKN9Present) return HDCLOCK_NO_SKN9;
    // The OUTP queries go to whichever module is selected, so the selection has to be sent before
    // them.
    if (!SendLine(ModuleSelectCommand("SKN9", FindModuleSlot("SKN9")))) return HDCLOCK_FAILED;
    CString reply;
    if (!Query("OUTP3:STAN?", reply)) return HDCLOCK_FAILED;
    // "BB" is in neither HD list and has to be caught before the lookup. A reply that timed out is
    // empty and ends as HDCLOCK_UNKNOWN, since Query returns FALSE only for a failed send.
    if (reply == "BB") return HDCLOCK_SD;
    return ClockFamilyOfStandard(reply);
}

int CMainFrame::QueryOutputsClockFamily(const char* module, int outputs, int compared)
{
    if (!SendLine(ModuleSelectCommand(module, FindModuleSlot(module)))) return HDCLOCK_FAILED;
    // The array and OutputStandardQuery both hold four outputs, so `outputs` may not exceed 4, nor
    // `compared` exceed `outputs`.
    int family[4] = {0, 0, 0, 0};
    for (int o = 1; o <= outputs; ++o) {
        CString reply;
        if (!Query(OutputStandardQuery(o), reply)) return HDCLOCK_FAILED;
        family[o - 1] = IsSdStandard(reply) ? static_cast<int>(HDCLOCK_SD) : ClockFamilyOfStandard(reply);
        // One unlisted standard settles the answer, even on an output that is not compared, and
        // the outputs after it are not asked.
        if (family[o - 1] == HDCLOCK_UNKNOWN) return HDCLOCK_UNKNOWN;
    }
    // SD counts as a family of its own here, unlike in NAV9ClockFamily: PAL beside two HD1080_60I
    // outputs is HDCLOCK_MIXED.
    for (int o = 1; o < compared; ++o)
        if (family[o] != family[0]) return HDCLOCK_MIXED;
    return family[0];
}

int CMainFrame::QueryZU9ClockFamily()
{
    if (!m_bZU9Present) return HDCLOCK_FAILED;
    // The fourth output is classified too, but only the first three decide the family.
    return QueryOutputsClockFamily("ZU9", 4, 3);
}

int CMainFrame::QueryNAV9ClockFamily()
{
    if (!m_bNAV9Present) return HDCLOCK_NO_NAV9;
    if (!SendLine(ModuleSelectCommand("NAV9", FindModuleSlot("NAV9")))) return HDCLOCK_FAILED;
    CString standards[3];
    for (int o = 1; o <= 3; ++o) {
        if (!Query(OutputStandardQuery(o), standards[o - 1])) return HDCLOCK_FAILED;
    }
    return NAV9ClockFamily(standards);
}

int CMainFrame::QueryYJQB9ClockFamily()
{
    if (!m_bYJQB9Present) return HDCLOCK_UNKNOWN;
    if (!SendLine(ModuleSelectCommand("YJQB9", FindModuleSlot("YJQB9")))) return HDCLOCK_FAILED;
    CString reply;
    if (!Query("OUTP1:STAN?", reply)) return HDCLOCK_FAILED;
    return ClockFamilyOfStandard(reply);
}

int CMainFrame::QueryYKUZ9ClockFamily()
{
    if (!m_bYKUZ9Present) return HDCLOCK_NO_YKUZ9;
    if (!SendLine(ModuleSelectCommand("YKUZ9", FindModuleSlot("YKUZ9")))) return HDCLOCK_FAILED;
    CString reply;
    if (!Query("OUTP1:STAN?", reply)) return HDCLOCK_FAILED;
    // YKUZ9 replies need their own list; the general one would call "TK1080_24P" or "HD1080_60P"
    // unknown.
    return ClockFamilyOfYKUZ9Standard(reply);
}
