/*
 * Builds the dialog templates of three windows in memory and hands them to
 * AfxRegisterDialogTemplate under the numbers from the resource header. Small helpers turn an id,
 * a text and a position into one control, and a function per form or page appends these controls
 * in order. That order matters: it sets the tab sequence and, through WS_GROUP, which radio
 * buttons belong together. Positions are in dialog units, relative to the form or page. Nothing is
 * kept between calls, so each call builds its template afresh, and the three Register functions at
 * the end are the only way in.
 */
#include "editor/timing/NAV9SetupResources.h"

#include <string>
#include <vector>

#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "editor/timing/NAV9SetupRes.h"
#include "platform/framework.h"

namespace {

// The height is fixed at 8 units, one line of text, so a longer text has to fit the given width.
// An empty text makes a place that can be filled at run time through the id.
DlgItemTemplate Label(int id, const char* text, int x, int y, int cx, DWORD align = SS_LEFT)
{
    return DlgItem(WC_STATIC, id, text, x, y, cx, 8, align);
}

// A caption that is not looked up later: it shares IDC_STATIC with other captions and frames, so
// it cannot be addressed by number. Use Label with an id of its own for a text that has to change.
DlgItemTemplate Text(const char* text, int x, int y, int cx)
{
    return Label(IDC_STATIC, text, x, y, cx);
}

DlgItemTemplate Group(int id, const char* text, int x, int y, int cx, int cy)
{
    // A group box ends the radio group before it.
    return DlgItem(WC_BUTTON, id, text, x, y, cx, cy, BS_GROUPBOX | WS_GROUP);
}

// The 120 units are the height with the list dropped down, not that of the closed box, so these
// lists may overlap the controls below them in the template. CBS_DROPDOWNLIST allows a choice from
// the list only, no typing.
DlgItemTemplate List(int id, int x, int y, int cx)
{
    return DlgItem(WC_COMBOBOX, id, "", x, y, cx, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
}

// The extra bits are added to the common style, for instance WS_GROUP or a number-only style; with
// the default of 0 the field is a plain single-line edit.
DlgItemTemplate Edit(int id, int x, int y, int cx, DWORD extra = 0)
{
    return DlgItem(WC_EDIT, id, "", x, y, cx, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | extra);
}

DlgItemTemplate Button(int id, const char* text, int x, int y, int cx)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, 14, BS_PUSHBUTTON | WS_TABSTOP);
}

// Only the first radio of a set gets WS_GROUP and WS_TABSTOP. Windows clears the other automatic
// radios up to the next WS_GROUP control, so a set needs exactly one first radio, its members must
// follow one another, and something with WS_GROUP must come after the last one.
DlgItemTemplate Radio(int id, const char* text, int x, int y, int cx, bool first)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, 10, BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0));
}

// ---- status --------------------------------------------------------------------------------
DialogTemplate StatusForm()
{
    DialogTemplate form;
    form.id = IDD_NAV9_STATUS_FORM;
    form.cx = 394;
    form.cy = 307;
    // WS_CHILD with DS_CONTROL makes the form a child that sits inside another window and lets the
    // tab key move through its controls as part of the parent dialog.
    form.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    auto& items = form.items;

    // Both columns end at the same edge: 196 + 184 and 15 + 365 are both 380, inside the frames,
    // which end at 387.
    constexpr int kLabelX = 15, kLabelCx = 178, kValueX = 196, kValueCx = 184, kWideCx = 365;
    items.push_back(Group(IDC_STATIC, "Signal Status", 7, 5, 380, 126));
    const struct {
        const char* label;
        int id;
    } signalRows[] = {
        {"Reference :", IDC_NAV9ST_REFERENCE},
        {"Antenna Status :", IDC_NAV9ST_ANTENNA},
        {"Number of Tracked Satellites (in Fix/in View)  :", IDC_NAV9ST_SATELLITES},
        {"GPS FOM Value :", IDC_NAV9ST_FOM},
        {"GPS Signal Quality :", IDC_NAV9ST_SIGNAL_QUALITY},
    };
    // Five rows of 12 units take y from 18 to 78, where the genlock lines go on. They use 78, 90,
    // 102 and 114, so the last one ends at 122 and the frame at 131. One more row in the table
    // moves them all down by 12 and fills nearly all the space left.
    int y = 18;
    for (const auto& row : signalRows) {
        items.push_back(Text(row.label, kLabelX, y, kLabelCx));
        items.push_back(Label(row.id, "", kValueX, y, kValueCx));
        y += 12;
    }
    // The genlock lines: filled on the newer hardware only.
    items.push_back(Label(IDC_NAV9ST_GENLOCK_LABEL, "", kLabelX, y, kLabelCx));
    items.push_back(Label(IDC_NAV9ST_GENLOCK_STATE, "", kValueX, y, kValueCx));
    items.push_back(Label(IDC_NAV9ST_GENLOCK_STATUS, "", kLabelX, y + 12, kWideCx));
    items.push_back(Label(IDC_NAV9ST_LTC_STATUS, "", kLabelX, y + 24, kWideCx));
    items.push_back(Label(IDC_NAV9ST_LTC_TIME, "", kLabelX, y + 36, kWideCx));

    items.push_back(Group(IDC_STATIC, "Time of Day", 7, 135, 380, 60));
    const struct {
        const char* label;
        int id;
    } timeRows[] = {
        {"Local Time :", IDC_NAV9ST_LOCAL_TIME},
        {"UTC Time :", IDC_NAV9ST_UTC_TIME},
        {"Program Time :", IDC_NAV9ST_PROGRAM_TIME},
    };
    // Three rows at 148, 160 and 172 leave y at 184 for the timecode line below, which ends at 192
    // in a frame that ends at 195. Another row would need a taller frame.
    y = 148;
    for (const auto& row : timeRows) {
        items.push_back(Text(row.label, kLabelX, y, kLabelCx));
        items.push_back(Label(row.id, "", kValueX, y, kValueCx));
        y += 12;
    }
    items.push_back(Label(IDC_NAV9ST_TIMECODE, "", kLabelX, y, kWideCx));

    // Diagnostics: the status lines on the left (the first one under "Stuck" and "Short"), the
    // genlock lines on the right.
    items.push_back(Group(IDC_STATIC, "Diagnostics", 7, 199, 380, 84));
    items.push_back(Text("Stuck", 86, 210, 30));
    items.push_back(Text("Short", 124, 210, 30));
    constexpr int kNAV9StatusLabels = 5;
    const char* statusLabels[kNAV9StatusLabels] = {"ADC BUS : ", "TUNE :", "VOLT. MON 1 :", "VOLT. MON 2 :",
                                                   "Phase Det. Ramps : "};
    for (int i = 0; i < 7; ++i) {
        const int rowY = 220 + i * 9;
        // Only the first five lines have a caption; the last two are values alone. The bound also
        // keeps the index inside the five-element array.
        if (i < kNAV9StatusLabels) items.push_back(Text(statusLabels[i], kLabelX, rowY, 70));
        // The id is counted up from the first one, 1712 to 1718, so these seven numbers must stay
        // consecutive and unused by other controls of the form. The same holds for the genlock
        // lines, 1941 to 1945.
        items.push_back(Label(IDC_NAV9ST_DIAG_STATUS1 + i, "", 86, rowY, 112));
    }
    const char* genlockLabels[3] = {"Genlock Input :", "LTC Positive Input : ", "LTC Negative Input : "};
    for (int i = 0; i < 5; ++i) {
        const int rowY = 220 + i * 9;
        if (i < 3) items.push_back(Text(genlockLabels[i], 204, rowY, 82));
        items.push_back(Label(IDC_NAV9ST_DIAG_GENLOCK1 + i, "", 288, rowY, 94));
    }

    items.push_back(Button(IDC_NAV9ST_UPDATE, "Update", 276, 288, 50));
    // Close is the default button, so Enter presses it, while Update has to be chosen on purpose.
    items.push_back(DlgItem(WC_BUTTON, IDC_NAV9ST_CLOSE, "Close", 332, 288, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP));
    return form;
}

// ---- Setup --------------------------------------------------------------------------------
DialogTemplate SetupForm()
{
    return ModuleForm(IDD_NAV9_SETUP_FORM, 356, 300, {5, 7, 346, 268});
}

// Each page is derived from a freshly built Setup form, so a change of the form's measures above
// is passed on to all four pages. Control numbers repeat between pages, for example 1399 on "GPS",
// "Time Source" and "Reference". That works because each page is a dialog of its own, but within
// one page a number must be unique.
DialogTemplate SetupPage(UINT id)
{
    return ModulePage(id, SetupForm());
}

DialogTemplate GpsPage()
{
    DialogTemplate page = SetupPage(IDD_NAV9_SETUP_GPS);
    // The assignment replaces the whole control list, while the other pages append to the one they
    // get.
    page.items = {
        Group(IDC_STATIC, "Position", 8, 6, 220, 30),
        Text("Position:", 18, 19, 60),
        List(IDC_NAV9GPS_POSITION, 84, 17, 110),
        Group(IDC_STATIC, "Antenna Power", 8, 42, 220, 30),
        Text("Antenna Power:", 18, 55, 62),
        List(IDC_NAV9GPS_POWER, 84, 53, 110),
        Group(IDC_STATIC, "Signal Warning", 8, 78, 220, 30),
        Text("Threshold:", 18, 91, 60),
        List(IDC_NAV9GPS_THRESHOLD, 84, 89, 130),
        Button(IDC_NAV9GPS_ACQUIRE, "Acquire Position", 8, 118, 80),
    };
    return page;
}

DialogTemplate TimeSourcePage()
{
    DialogTemplate page = SetupPage(IDD_NAV9_SETUP_TSOURCE);
    auto& items = page.items;
    items.push_back(Group(IDC_STATIC, "Time of Day", 6, 4, 324, 98));
    items.push_back(Text("Source:", 14, 17, 70));
    items.push_back(List(IDC_NAV9TS_SOURCE, 88, 15, 100));
    items.push_back(Text("Set Internal TOD:", 14, 35, 70));
    FormEditWithSpin(items, IDC_NAV9TS_YEAR, IDC_NAV9TS_YEAR_SPIN, 88, 33, 40, false);
    items.push_back(List(IDC_NAV9TS_MONTH, 132, 33, 60));
    FormEditWithSpin(items, IDC_NAV9TS_DAY, IDC_NAV9TS_DAY_SPIN, 196, 33, 32, false);
    items.push_back(Edit(IDC_NAV9TS_TIME, 88, 50, 60));
    items.push_back(Text("(HH:MM:SS)", 152, 52, 46));
    items.push_back(Button(IDC_NAV9TS_SET_TIME, "Set", 266, 48, 56));
    // This frame has an id of its own, unlike the plain frames, so it can be addressed together
    // with its radios. The radios stand in the order of the WM_NAV9_TOD_MODE values: 0 follow, 1
    // once, 2 now.
    items.push_back(Group(IDC_NAV9TS_MODE_GROUP, "Mode", 14, 66, 308, 28));
    items.push_back(Radio(IDC_NAV9TS_FOLLOW, "Follow", 22, 78, 60, true));
    items.push_back(Radio(IDC_NAV9TS_SYNC_ONCE, "Synchronize once", 96, 78, 84, false));
    items.push_back(Radio(IDC_NAV9TS_SYNC_NOW, "Synchronize now", 196, 78, 84, false));

    items.push_back(Group(IDC_STATIC, "Program Time", 6, 106, 324, 28));
    items.push_back(Text("Initial Time:", 14, 118, 70));
    items.push_back(Edit(IDC_NAV9TS_PROGRAM_INIT, 88, 116, 60));
    items.push_back(Button(IDC_NAV9TS_PROGRAM_SET, "Set", 266, 116, 56));

    items.push_back(Group(IDC_STATIC, "Program Alarm Time", 6, 138, 324, 28));
    // WS_GROUP starts a new group at the check box, which keeps it apart from the controls before
    // it.
    items.push_back(DlgItem(WC_BUTTON, IDC_NAV9TS_ALARM_ENABLE, "Enable", 14, 150, 50, 10,
                            BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP));
    items.push_back(Text("Alarm Time:", 152, 150, 50));
    items.push_back(Edit(IDC_NAV9TS_ALARM_TIME, 204, 148, 60));

    items.push_back(Group(IDC_STATIC, "Jam Sync", 6, 170, 324, 46));
    items.push_back(Text("Schedule Daily Sync:", 14, 183, 84));
    items.push_back(List(IDC_NAV9TS_DAILY_SYNC, 100, 181, 48));
    items.push_back(Edit(IDC_NAV9TS_SYNC_TIME, 152, 181, 60));
    items.push_back(Text("(HH:MM:SS)", 216, 183, 46));
    items.push_back(Button(IDC_NAV9TS_MANUAL_SYNC, "Manual Sync", 266, 197, 56));
    // The program time's "Set" and the daily sync time wait for an edit or the sync to be on.
    for (auto& item : items) {
        // This has to run after the last push_back, since it changes items already in the list. It
        // sets only the state in which the two controls first appear.
        if (item.id == IDC_NAV9TS_PROGRAM_SET || item.id == IDC_NAV9TS_SYNC_TIME) item.style |= WS_DISABLED;
    }
    return page;
}

DialogTemplate TimeSetupPage()
{
    DialogTemplate page = SetupPage(IDD_NAV9_SETUP_TSETUP);
    auto& items = page.items;
    items.push_back(Text("Time Zone Offset :", 8, 8, 72));
    items.push_back(Edit(IDC_NAV9TU_ZONE_OFFSET, 84, 6, 46));
    items.push_back(Text("(HH:MM)", 134, 8, 36));

    items.push_back(Group(IDC_STATIC, "Schedule DST Time", 4, 22, 328, 100));
    items.push_back(DlgItem(WC_BUTTON, IDC_NAV9TU_DST_ENABLE, "Enable", 12, 35, 44, 10,
                            BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP));
    items.push_back(List(IDC_NAV9TU_DST_MODE, 60, 33, 70));
    items.push_back(Text("Offset:", 150, 35, 30));
    items.push_back(Edit(IDC_NAV9TU_DST_OFFSET, 182, 33, 46));
    items.push_back(Text("(HH:MM)", 232, 35, 36));

    // The fields here form a full date with a year, for a single change. The rules below name a
    // week, a day and a month without a year, so they can apply again each year.
    items.push_back(Group(IDC_STATIC, "Schedule Local Time in Once Mode", 10, 50, 316, 30));
    FormEditWithSpin(items, IDC_NAV9TU_ONCE_YEAR, IDC_NAV9TU_ONCE_YEAR_SPIN, 18, 62, 40, false);
    items.push_back(List(IDC_NAV9TU_ONCE_MONTH, 62, 62, 60));
    FormEditWithSpin(items, IDC_NAV9TU_ONCE_DAY, IDC_NAV9TU_ONCE_DAY_SPIN, 126, 62, 32, false);
    items.push_back(Edit(IDC_NAV9TU_ONCE_TIME, 166, 62, 60));
    items.push_back(Text("(HH:MM:SS)", 230, 64, 46));

    // One row of the table is one line of the page, with its four control ids and its top edge.
    const struct {
        const char* label;
        int week, day, month, time;
        int y;
    } rules[] = {
        {"DST Start:", IDC_NAV9TU_START_WEEK, IDC_NAV9TU_START_DAY, IDC_NAV9TU_START_MONTH, IDC_NAV9TU_START_TIME, 86},
        {"DST End:", IDC_NAV9TU_END_WEEK, IDC_NAV9TU_END_DAY, IDC_NAV9TU_END_MONTH, IDC_NAV9TU_END_TIME, 103},
    };
    for (const auto& rule : rules) {
        // Captions sit 2 units lower than the fields: a text is 8 units high and an edit 12, so
        // (12 - 8) / 2 centres it.
        items.push_back(Text(rule.label, 14, rule.y + 2, 40));
        items.push_back(List(rule.week, 56, rule.y, 48));
        items.push_back(List(rule.day, 108, rule.y, 60));
        items.push_back(Text("in", 172, rule.y + 2, 10));
        items.push_back(List(rule.month, 184, rule.y, 60));
        items.push_back(Edit(rule.time, 248, rule.y, 60));
    }

    items.push_back(Group(IDC_STATIC, "Leap Second", 4, 126, 328, 30));
    items.push_back(Radio(IDC_NAV9TU_LEAP_NOW, "Use Current Time (Immediately)", 12, 140, 126, true));
    items.push_back(Radio(IDC_NAV9TU_LEAP_SCHEDULE, "Use Schedule Time", 140, 140, 80, false));
    // WS_GROUP on this edit ends the set of the two leap second radios; without it the edit would
    // count as part of their group for the arrow keys.
    items.push_back(DlgItem(WC_EDIT, IDC_NAV9TU_LEAP_TIME, "", 222, 138, 58, 12,
                            ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP));
    items.push_back(Text("(HH:MM:SS)", 284, 140, 44));

    items.push_back(Group(IDC_STATIC, "Alarm Output Delay", 4, 160, 328, 62));
    const struct {
        const char* label;
        int id, x, y;
    } delays[] = {
        {"GPO Loss of Lock:", IDC_NAV9TU_LLOS_GPO, 12, 172},
        {"Black2 Blank:", IDC_NAV9TU_LLOS_BLANK, 168, 172},
        {"GPO Signal Warning :", IDC_NAV9TU_SWAR_GPO, 12, 188},
        {"GPO Near Loss of Lock : ", IDC_NAV9TU_NLLOS_GPO, 168, 188},
        {"GPO No Genlock : ", IDC_NAV9TU_NOGL_GPO, 12, 204},
    };
    // Each caption is 90 units wide and its field starts at 92. In the left column the field
    // covers 104 to 162, clear of the right column at 168.
    for (const auto& delay : delays) {
        items.push_back(Text(delay.label, delay.x, delay.y + 2, 90));
        items.push_back(Edit(delay.id, delay.x + 92, delay.y, 58));
    }
    return page;
}

DialogTemplate ReferencePage()
{
    DialogTemplate page = SetupPage(IDD_NAV9_SETUP_GLOCK);
    auto& items = page.items;
    items.push_back(Group(IDC_STATIC, "Source", 6, 4, 160, 30));
    items.push_back(List(IDC_NAV9GL_SOURCE, 14, 16, 144));
    items.push_back(Group(IDC_STATIC, "Loss Lock Action", 6, 38, 160, 42));
    // Two separate radio sets follow on this page. The "GPS Holdover Recovery" frame between them
    // carries WS_GROUP, so a choice in one set leaves the other alone; moving the radios out from
    // between their frames would join the sets.
    items.push_back(Radio(IDC_NAV9GL_GO_INTERNAL, "Go Internal Frequency", 14, 51, 140, true));
    items.push_back(Radio(IDC_NAV9GL_STAY_CURRENT, "Stay Current Frequency", 14, 64, 140, false));
    items.push_back(Group(IDC_STATIC, "GPS Holdover Recovery", 172, 4, 158, 54));
    items.push_back(Radio(IDC_NAV9GL_JAM_PHASE, "Jam Phase", 180, 17, 100, true));
    items.push_back(Radio(IDC_NAV9GL_FAST_SLEW, "Fast Slew", 180, 29, 100, false));
    items.push_back(Radio(IDC_NAV9GL_STAY_LEGAL, "Stay Legal", 180, 41, 100, false));
    items.push_back(Group(IDC_STATIC, "Genlock Timing", 6, 86, 324, 66));
    // Captions and units here have their own ids, so the rows can be changed or hidden as a whole.
    // The horizontal timing has a microsecond and a nanosecond field, although the header defines
    // a single message for it, in seconds.
    items.push_back(Label(IDC_NAV9GL_LINES_LABEL, "Vertical Lines", 14, 101, 76));
    FormEditWithSpin(items, IDC_NAV9GL_LINES, IDC_NAV9GL_LINES_SPIN, 94, 99, 60, true);
    items.push_back(Label(IDC_NAV9GL_COARSE_LABEL, "Horizontal Coarse", 14, 117, 76));
    FormEditWithSpin(items, IDC_NAV9GL_COARSE, IDC_NAV9GL_COARSE_SPIN, 94, 115, 60, false);
    items.push_back(Label(IDC_NAV9GL_COARSE_UNIT, "(usec)", 160, 117, 30));
    items.push_back(Label(IDC_NAV9GL_FINE_LABEL, "Horizontal Fine", 14, 133, 76));
    FormEditWithSpin(items, IDC_NAV9GL_FINE, IDC_NAV9GL_FINE_SPIN, 94, 131, 60, false);
    items.push_back(Label(IDC_NAV9GL_FINE_UNIT, "(nsec)", 160, 133, 30));
    return page;
}

// ---- GPI ------------------------------------------------------------------------------------
DialogTemplate GpiForm()
{
    return ModuleForm(IDD_NAV9_GPI_FORM, 344, 160, {5, 7, 334, 128});
}

DialogTemplate GpiPage()
{
    DialogTemplate page = ModulePage(IDD_NAV9_GPI_PAGE, GpiForm());
    auto& items = page.items;
    // The position of a radio in its list is the value the GPI messages carry, so the order must
    // not change. The output ids are consecutive: 1980, "Alarm Time", is 1980 - 1977 = 3. The
    // input ids are not (1634, 1547, 1546, 1709), so they cannot be turned into a value by
    // subtraction.
    const struct {
        const char* title;
        int x;
        std::vector<std::pair<int, const char*>> radios;
    } groups[] = {
        {"Input 1 : Trigger Select ",
         6,
         {{1634, "None"}, {1547, "Reset Program Time"}, {1546, "Reacquire Position"}, {1709, "Jam Sync"}}},
        {"Output 1 : Alarm Select",
         110,
         {{1977, "None"},
          {1978, "Loss of Lock"},
          {1979, "Signal Warning"},
          {1980, "Alarm Time"},
          {1981, "Near Loss of Genlock"},
          {1982, "No Genlock Detected"}}},
        {"Output 2 : Alarm Select",
         214,
         {{1984, "None"},
          {1985, "Loss of Lock"},
          {1986, "Signal Warning"},
          {1987, "Alarm Time"},
          {1988, "Near Loss of Genlock"},
          {1989, "No Genlock Detected"}}},
    };
    // Frames are 100 units wide and start 104 apart. Six radios run from y 17 to 77 and end at 87,
    // inside the frame's bottom edge at 92.
    for (const auto& group : groups) {
        items.push_back(Group(IDC_STATIC, group.title, group.x, 4, 100, 88));
        int y = 17;
        for (const auto& [id, text] : group.radios) {
            // The first radio is recognised by its y, so the 17 here must match the starting value
            // above; otherwise no radio would open the group.
            items.push_back(Radio(id, text, group.x + 8, y, 84, y == 17));
            y += 12;
        }
    }
    return page;
}

}  // namespace

void RegisterNAV9StatusResources()
{
    AfxRegisterDialogTemplate(StatusForm());
}

void RegisterNAV9SetupResources()
{
    RegisterModuleEditorResources();
    // The form and the four pages are registered under the numbers that CNAV9SetupView passes to
    // its base class and to AddPage. A new page needs an entry in both places.
    AfxRegisterDialogTemplate(SetupForm());
    AfxRegisterDialogTemplate(GpsPage());
    AfxRegisterDialogTemplate(TimeSourcePage());
    AfxRegisterDialogTemplate(TimeSetupPage());
    AfxRegisterDialogTemplate(ReferencePage());
}

void RegisterNAV9GpiResources()
{
    AfxRegisterDialogTemplate(GpiForm());
    AfxRegisterDialogTemplate(GpiPage());
}
