// The YWQZ9's rasters: per output mode the formats its lists offer, in list order, with the
// figures the pages compute limits from.
#pragma once

// One format of a list.
struct RasterFormat {
    const char* name;    // as the format list shows it ("1080 50p")
    double frameRate;    // frames per second
    int samplesPerLine;  // total samples of a line
    int totalLines;      // total lines of a frame
    int activeSamples;
    int activeLines;
    int scan;  // 1 progressive, 2 interlaced or segmented frame
};

// The format list of an output mode (0..8); `count` gets its length. nullptr (count 0) for a
// mode outside 0..8.
const RasterFormat* YWQZ9FormatList(int mode, int& count);
// The format `index` of the mode's list; for a mode or index outside the lists a progressive
// record of 2200 samples and 1125 lines, all active, at 50 frames.
const RasterFormat& YWQZ9Raster(int mode, int index);
