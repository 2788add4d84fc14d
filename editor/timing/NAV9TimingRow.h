// One timing offset of the NAV9 module as a page edits it: vertical lines, a horizontal coarse
// part counted in steps of the raster's sample period (shown in microseconds) and a horizontal
// fine part counted in tenths of a nanosecond (shown in nanoseconds), each an edit with a spin.
// The ranges depend on the raster; a typed value is rounded to its step, a value outside the
// range is refused with a box and the field shows the stored value again.
//
// The Video Output window's Timing page has one row per black output, the Setup window's
// Reference page one for the genlock input. The row keeps the values and the limits; the page
// decides what is reported to its view:
//
//   row.SetRange(range);                        // the raster's ranges
//   if (row.ClampLines()) Report lines ...       // values pulled into the new ranges
//   row.UpdateSpins(page, ready);                 // spins, positions and texts
//   EN_UPDATE of the coarse edit:  if (row.CheckCoarse(page, ready) == NAV9TimingEdit::Report) ...
//   EN_KILLFOCUS:                  row.RewriteCoarse(page, ready);   (lines: ReformatLinesOnKillFocus)
//   WM_VSCROLL of a spin:          row.OnSpin(page, spinId, position);
#pragma once

#include "platform/framework.h"

#include "editor/timing/NAV9VideoRes.h"

// The fine part counts in tenths of a nanosecond on every raster.
constexpr double kNAV9FineStep = 1e-10;

// One raster's ranges, in seconds: ± lines, the coarse end (± coarse seconds, or ± coarseSteps
// sample periods when coarseSteps is not 0), the coarse step and the ± fine end.
struct NAV9TimingRange {
    int lines;
    double coarse;
    int coarseSteps;
    double coarseStep;
    double fine;
};

// The ranges of the black outputs' and the genlock input's rasters.
namespace nav9timing {
extern const NAV9TimingRange kNtsc;  // also NTSC No Setup, CW 10MHz and the NTSC references
extern const NAV9TimingRange kPal;
// An HD format by its signal code (14 to 25; any other code gets the ranges of code 14).
NAV9TimingRange HdRange(int signalCode);
// An HD sync reference (the genlock input's ranges).
extern const NAV9TimingRange kHdSyncReference;
}  // namespace nav9timing

// What an edit of a coarse or fine field came to.
enum class NAV9TimingEdit {
    Refused,  // outside the range: the box was shown and the field shows the stored value again
    Stored,   // stored, not to be reported (the page rewrote the field itself)
    Report,   // stored and to be reported to the view
};

class CNAV9TimingRow {
public:
    explicit CNAV9TimingRow(const NAV9TimingRowIds& ids) : m_ids(ids) {}

    void SetRange(const NAV9TimingRange& range);
    // Pull the values into the range; TRUE when the value moved.
    BOOL ClampLines();
    BOOL ClampCoarse();
    BOOL ClampFine();
    // The coarse range's upper end in seconds.
    double CoarseEnd() const;

    // Ranges, positions and texts of the spins and edits (the edits' notifications are not
    // edits: `ready` is lowered meanwhile).
    void UpdateSpins(CDialog& page, BOOL& ready) const;
    void Enable(CDialog& page, BOOL enable) const;

    // The lines text (m_linesText, taken from the page) checked: TRUE when it was stored. A
    // refused one brings the box, shows the stored lines again and gives `focusId` the focus.
    BOOL CheckLines(CDialog& page, BOOL& ready, int focusId);
    NAV9TimingEdit CheckCoarse(CDialog& page, BOOL& ready);
    NAV9TimingEdit CheckFine(CDialog& page, BOOL& ready);
    // Losing the focus rewrites the text in its format; its own notification stores it again
    // without a report.
    void RewriteCoarse(CDialog& page);
    void RewriteFine(CDialog& page);
    // A spin step writes its edit (TRUE when the spin is one of this row's coarse or fine
    // spins); the edit's notification then stores and reports the value.
    BOOL OnSpin(CDialog& page, int spinId, int position);

    const NAV9TimingRowIds m_ids;
    int m_lines = 0;
    double m_coarse = 0.0;  // seconds
    double m_fine = 0.0;    // seconds
    CString m_linesText;

    // The limits as the controls count them.
    int m_linesMin = 0, m_linesMax = 0;
    double m_coarseMin = 0.0, m_coarseMax = 0.0;  // steps
    double m_coarseStep = 0.0;                    // microseconds
    double m_fineMin = 0.0, m_fineMax = 0.0;      // steps
    double m_fineStep = 0.1;                      // nanoseconds

    BOOL m_coarseReformat = FALSE;
    BOOL m_coarseFromSpin = FALSE;
    BOOL m_fineReformat = FALSE;
    BOOL m_fineFromSpin = FALSE;

private:
    // The coarse and fine parts share their handling; a Part names one of them.
    struct Part {
        double& value;  // seconds
        double min, max, step, unit;
        int edit, spin;
        BOOL& reformat;
        BOOL& fromSpin;
        const char* unitName;
    };
    Part CoarsePart();
    Part FinePart();
    NAV9TimingEdit CheckPart(CDialog& page, BOOL& ready, Part part);
    static void ShowPart(CDialog& page, const Part& part);

    NAV9TimingRange m_range{};
};
