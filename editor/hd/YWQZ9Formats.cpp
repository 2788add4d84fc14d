/*
 * Maps an output mode and a list index to the raster figures of one video format. Four constant
 * tables hold the formats; one function picks the table and its length for a mode, and the other
 * builds on it to check the index and return a single record. The tables are static data, so the
 * returned pointers and references stay valid for the whole run. Row order matters: the same index
 * is also looked up in the keyword list of that mode, so rows here and keywords there have to move
 * together.
 */
#include "editor/hd/YWQZ9Formats.h"

#include <iterator>

namespace {
// Divides a whole-number rate to get its fractional neighbour: 60 / 1.001 is about 59.94 and 24 /
// 1.001 about 23.98.
constexpr double k1001 = 1.001;

// Line lengths of the 1080-line rasters by frame rate.
constexpr int k1080At25 = 2640;  // 25 and 50 Hz
constexpr int k1080At30 = 2200;  // 29.97, 30, 59.94 and 60 Hz
constexpr int k1080At24 = 2750;  // 23.98 and 24 Hz

// The rate counts frames, not fields: 50i is entered as 25.0 with scan 2, while 50p is 50.0 with
// scan 1.
#define HD1080(name, rate, line, scan) {name, rate, line, 1125, 1920, 1080, scan}
#define TK1080(name, rate, line, scan) {name, rate, line, 1125, 2048, 1080, scan}
#define HD720(name, rate, line) {name, rate, line, 750, 1280, 720, 1}

const RasterFormat k3G1080[] = {
    HD1080("1080 50p", 50.0, k1080At25, 1),           HD1080("1080 59.94p", 60.0 / k1001, k1080At30, 1),
    HD1080("1080 60p", 60.0, k1080At30, 1),           HD1080("1080 23.98p", 24.0 / k1001, k1080At24, 1),
    HD1080("1080 23.98sF", 24.0 / k1001, k1080At24, 2), HD1080("1080 24p", 24.0, k1080At24, 1),
    HD1080("1080 24sF", 24.0, k1080At24, 2),          HD1080("1080 25p", 25.0, k1080At25, 1),
    HD1080("1080 25sF", 25.0, k1080At25, 2),          HD1080("1080 29.97p", 30.0 / k1001, k1080At30, 1),
    HD1080("1080 29.97sF", 30.0 / k1001, k1080At30, 2), HD1080("1080 30p", 30.0, k1080At30, 1),
    HD1080("1080 30sF", 30.0, k1080At30, 2),          HD1080("1080 50i", 25.0, k1080At25, 2),
    HD1080("1080 59.94i", 30.0 / k1001, k1080At30, 2), HD1080("1080 60i", 30.0, k1080At30, 2),
};

const RasterFormat kHD1080[] = {
    HD1080("1080 50i", 25.0, k1080At25, 2),           HD1080("1080 59.94i", 30.0 / k1001, k1080At30, 2),
    HD1080("1080 60i", 30.0, k1080At30, 2),           HD1080("1080 23.98p", 24.0 / k1001, k1080At24, 1),
    HD1080("1080 23.98sF", 24.0 / k1001, k1080At24, 2), HD1080("1080 24p", 24.0, k1080At24, 1),
    HD1080("1080 24sF", 24.0, k1080At24, 2),          HD1080("1080 25p", 25.0, k1080At25, 1),
    HD1080("1080 25sF", 25.0, k1080At25, 2),          HD1080("1080 29.97p", 30.0 / k1001, k1080At30, 1),
    HD1080("1080 29.97sF", 30.0 / k1001, k1080At30, 2), HD1080("1080 30p", 30.0, k1080At30, 1),
    HD1080("1080 30sF", 30.0, k1080At30, 2),
};

const RasterFormat k2K[] = {
    TK1080("2K 23.98p", 24.0 / k1001, k1080At24, 1),  TK1080("2K 24p", 24.0, k1080At24, 1),
    TK1080("2K 25p", 25.0, k1080At25, 1),             TK1080("2K 29.97p", 30.0 / k1001, k1080At30, 1),
    TK1080("2K 30p", 30.0, k1080At30, 1),             TK1080("2K 23.98sF", 24.0 / k1001, k1080At24, 2),
    TK1080("2K 24sF", 24.0, k1080At24, 2),            TK1080("2K 25sF", 25.0, k1080At25, 2),
    TK1080("2K 29.97sF", 30.0 / k1001, k1080At30, 2), TK1080("2K 30sF", 30.0, k1080At30, 2),
};

// At the whole-number rates, rate x line length x 750 lines comes to 74.25 million samples a
// second: 60 * 1650 * 750 and 24 * 4125 * 750 both give it, so slower formats have longer lines.
const RasterFormat k720[] = {
    HD720("720 50p", 50.0, 1980),          HD720("720 59.94p", 60.0 / k1001, 1650), HD720("720 60p", 60.0, 1650),
    HD720("720 23.98p", 24.0 / k1001, 4125), HD720("720 24p", 24.0, 4125),        HD720("720 25p", 25.0, 3960),
    HD720("720 29.97p", 30.0 / k1001, 3300), HD720("720 30p", 30.0, 3300),
};

#undef HD1080
#undef TK1080
#undef HD720

const RasterFormat kOther = {"", 50.0, 2200, 1125, 2200, 1125, 1};
}  // namespace

const RasterFormat* YWQZ9FormatList(int mode, int& count)
{
    switch (mode) {
    case 2:
    case 5: count = static_cast<int>(std::size(k3G1080)); return k3G1080;
    case 4:
    case 6: count = static_cast<int>(std::size(k2K)); return k2K;
    case 0:
    case 7: count = static_cast<int>(std::size(kHD1080)); return kHD1080;
    case 1:
    case 3:
    case 8: count = static_cast<int>(std::size(k720)); return k720;
    default: count = 0; return nullptr;
    }
}

const RasterFormat& YWQZ9Raster(int mode, int index)
{
    int count = 0;
    const RasterFormat* list = YWQZ9FormatList(mode, count);
    // A null list ends the test before it is indexed. Mode 4 has 10 rows, so index 9 gives "2K
    // 30sF" and index 10 or -1 gives kOther.
    return list && index >= 0 && index < count ? list[index] : kOther;
}
