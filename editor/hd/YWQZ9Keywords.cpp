// The YWQZ9's keyword lists: what the instrument calls each entry of the editor's lists.
#include <cstring>
#include <iterator>

#include "editor/hd/YWQZ9Doc.h"

namespace {

// N is deduced from the array, so the bound follows the list when entries are added. A negative
// index and one at or past the end both give the fallback.
template <size_t N>
const char* At(const char* const (&list)[N], int index, const char* fallback)
{
    return index >= 0 && index < static_cast<int>(N) ? list[index] : fallback;
}

// Linear search; the first match wins and a null keyword counts as not found. With the default of
// 0 an unknown keyword can't be told from the first entry, so a caller that needs the difference
// passes another notFound.
template <size_t N>
int IndexOf(const char* const (&list)[N], const char* keyword, int notFound = 0)
{
    if (!keyword) return notFound;
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(list[i], keyword) == 0) return static_cast<int>(i);
    }
    return notFound;
}

// The position is the mode number that the switches below and YWQZ9FormatList test, so reordering
// the entries would pair modes with the wrong format lists.
const char* const kModes[] = {"MD_1080_HD",  "MD_720_HD",   "MODE_3GA",     "MD_720_3GA",  "MODE_3GA_2K",
                              "MODE_3GB",    "MODE_3GB_2K", "MD_2X1080_HD", "MD_2X720_HD"};

// Runs row for row with the raster table of modes 2 and 5: index 3 is "HD1080_23P" here and "1080
// 23.98p" there. The other three format lists pair with their tables in the same way.
const char* const kFormats3G[] = {"HD1080_50P",  "HD1080_59P", "HD1080_60P",  "HD1080_23P", "HD1080_23SF", "HD1080_24P",
                                  "HD1080_24SF", "HD1080_25P", "HD1080_25SF", "HD1080_29P", "HD1080_29SF", "HD1080_30P",
                                  "HD1080_30SF", "HD1080_50I", "HD1080_59I",  "HD1080_60I"};
const char* const kFormatsHD[] = {"HD1080_50I",  "HD1080_59I", "HD1080_60I",  "HD1080_23P", "HD1080_23SF",
                                  "HD1080_24P",  "HD1080_24SF", "HD1080_25P", "HD1080_25SF", "HD1080_29P",
                                  "HD1080_29SF", "HD1080_30P",  "HD1080_30SF"};
const char* const kFormats2K[] = {"TK1080_23P",  "TK1080_24P",  "TK1080_25P",  "TK1080_29P",  "TK1080_30P",
                                  "TK1080_23SF", "TK1080_24SF", "TK1080_25SF", "TK1080_29SF", "TK1080_30SF"};
const char* const kFormats720[] = {"HD720_50P", "HD720_5994P", "HD720_60P",   "HD720_2398P",
                                   "HD720_24P", "HD720_25P",   "HD720_2997P", "HD720_30P"};

const char* const kSample3G[] = {"GBR444_10B", "GBR444A_10B", "YCB444_10B", "YCB444A_10B",
                                 "GBR444_12B", "YCB444_12B",  "YCB422_12B", "YCB422A_12B"};
const char* const kSample2K[] = {"GBR444_12B", "XYZ444_12B"};
constexpr const char* kSample422 = "YCB422_10B";

// From index 1 on, the number in the keyword is (index - 1) * 10, so index 6 is "FF_50P".
const char* const kAlpha[] = {"COPY_YG", "FF_0P",  "FF_10P", "FF_20P", "FF_30P", "FF_40P",
                              "FF_50P",  "FF_60P", "FF_70P", "FF_80P", "FF_90P", "FF_100P"};

const char* const kZoneplates[] = {"ZP_CIRCLE", "ZP_DIAG",  "ZP_HSINE",    "ZP_HSWEEP",
                                   "ZP_VSINE",  "ZP_VSWEEP", "ZP_1_CUSTOM", "ZP_2_CUSTOM"};
const char* const kZoneplateNames[] = {"Circle Zoneplate",  "Diagonal Zoneplate", "H Sine Zoneplate",
                                       "H Sweep Zoneplate", "V Sine Zoneplate",   "V Sweep Zoneplate",
                                       "Custom-1 Zoneplate", "Custom-2 Zoneplate"};

const char* const kTriggers[] = {"SYS_CLOCK", "PXL_CLOCK", "FRM_PULSE", "LINE_PULSE"};
const char* const kDualHd[] = {"SIG_SIG", "SIG_BLK", "BLK_SIG"};

// Follows the order of ZoneplateValue, whose enumerators are the indices.
const char* const kZoneplateHeaders[] = {"OUTP1:ZONE:AMPL", "OUTP1:ZONE:FREQ", "OUTP1:ZONE:KX",   "OUTP1:ZONE:KXSQ",
                                         "OUTP1:ZONE:KXY",  "OUTP1:ZONE:KY",   "OUTP1:ZONE:KYSQ", "OUTP1:ZONE:K",
                                         "OUTP1:ZONE:KXT",  "OUTP1:ZONE:KYT",  "OUTP1:ZONE:KT",   "OUTP1:ZONE:KTSQ"};
// These checks compare lengths only. Two swapped entries would still compile, and a value would
// then go out under another value's header.
static_assert(std::size(kZoneplateHeaders) == kZoneplateValues);
static_assert(std::size(kZoneplates) == kYWQZ9Zoneplates && std::size(kZoneplateNames) == kYWQZ9Zoneplates);

}  // namespace

const char* ZoneplateValueHeader(int value)
{
    return At(kZoneplateHeaders, value, kZoneplateHeaders[0]);
}

const char* YWQZ9ModeKeyword(int mode)
{
    return At(kModes, mode, "MODE_3GA_2K");
}

// An unknown keyword becomes mode 0, whereas an out-of-range number is turned into the keyword of
// mode 4, so the two directions don't share a fallback.
int YWQZ9ModeIndex(const char* keyword)
{
    return IndexOf(kModes, keyword);
}

const char* YWQZ9FormatKeyword(int mode, int format)
{
    switch (mode) {
    case 0:
    case 7: return At(kFormatsHD, format, "HD1080_50I");
    case 1:
    case 3:
    case 8: return At(kFormats720, format, "HD720_50P");
    case 2:
    // The fallback here is entry 2 of the list, not its first entry as in the other modes.
    case 5: return At(kFormats3G, format, "HD1080_60P");
    case 4:
    case 6: return At(kFormats2K, format, "TK1080_23P");
    default: return "HD1080_60P";
    }
}

// The mode has to be settled before its format is looked up: "HD1080_50I" is index 0 in mode 0 but
// 13 in mode 2. A keyword from another mode's list gives 0 if this list lacks it.
int YWQZ9FormatIndex(int mode, const char* keyword)
{
    switch (mode) {
    case 0:
    case 7: return IndexOf(kFormatsHD, keyword);
    case 1:
    case 3:
    case 8: return IndexOf(kFormats720, keyword);
    case 2:
    case 5: return IndexOf(kFormats3G, keyword);
    case 4:
    case 6: return IndexOf(kFormats2K, keyword);
    default: return 0;
    }
}

// In mode 2 with index 2, format 5 gives "YCB444_10B", but format 1 gives "YCB422_10B" whatever
// the index. Mode 3 uses the same list without looking at the format.
const char* YWQZ9SampleStructureKeyword(int mode, int format, int index)
{
    switch (mode) {
    case 2:
    case 5:
        // The 1080 50p, 59.94p and 60p formats of these modes carry 4:2:2 10 bits only.
        return format >= 3 ? At(kSample3G, index, "GBR444_12B") : kSample422;
    case 3: return At(kSample3G, index, "GBR444_12B");
    case 4:
    case 6: return index == 1 ? kSample2K[1] : kSample2K[0];
    case 0:
    case 1:
    case 7:
    case 8: return kSample422;
    default: return index == 1 ? kSample2K[1] : kSample2K[0];
    }
}

// "YCB422_10B" is in neither list and so reads as 0; the keyword function gets it back from the
// mode and format, not from the index. "GBR444_12B" is 4 in the first list and 0 in the second, so
// a stored index means nothing without its mode.
int YWQZ9SampleStructureIndex(int mode, const char* keyword)
{
    switch (mode) {
    case 2:
    case 3:
    case 5: return IndexOf(kSample3G, keyword);
    case 4:
    case 6: return IndexOf(kSample2K, keyword);
    default: return 0;
    }
}

const char* YWQZ9AlphaKeyword(int index)
{
    return At(kAlpha, index, "COPY_YG");
}

int YWQZ9AlphaIndex(const char* keyword)
{
    return IndexOf(kAlpha, keyword);
}

const char* YWQZ9ZoneplateKeyword(int kind)
{
    return At(kZoneplates, kind, "ZP_CIRCLE");
}

// Kind 0 is a real zoneplate, so not found has to be -1 here.
int YWQZ9ZoneplateKind(const char* keyword)
{
    return IndexOf(kZoneplates, keyword, -1);
}

const char* YWQZ9ZoneplateName(int kind)
{
    return At(kZoneplateNames, kind, kZoneplateNames[0]);
}

const char* YWQZ9TriggerKeyword(int trigger)
{
    return At(kTriggers, trigger, "LINE_PULSE");
}

// Unknown and null keywords give 3, the entry that the opposite direction also falls back to, so
// the two agree on "LINE_PULSE".
int YWQZ9TriggerIndex(const char* keyword)
{
    return IndexOf(kTriggers, keyword, 3);
}

const char* YWQZ9DualHdKeyword(int content)
{
    return At(kDualHd, content, "BLK_SIG");
}

// Falls back to 2, which is "BLK_SIG", matching the fallback of the opposite direction.
int YWQZ9DualHdIndex(const char* keyword)
{
    return IndexOf(kDualHd, keyword, 2);
}
