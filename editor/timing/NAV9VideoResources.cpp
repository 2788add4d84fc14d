/*
 * Builds in code the dialog templates of the video form and its four pages and registers them, so
 * the windows can later be created from their ids alone. Each page starts from the form's template
 * and then gets its controls in order, which is also their tab order. The Timing, Timecode and LTC
 * pages run one loop over the id tables in NAV9VideoRes.h, so an output's column or row is changed
 * there and not in the layout. Several ids, such as 1399, appear on more than one page; an id has
 * to be unique only within its own page.
 */
#include "editor/timing/NAV9VideoResources.h"

#include <string>

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/ModuleForms.h"
#include "editor/timing/NAV9VideoRes.h"
#include "platform/framework.h"

namespace {

DialogTemplate Form()
{
    // The page builders below place nothing beyond 394 across or 160 down; a smaller form or
    // rectangle must still leave room for that.
    return ModuleForm(IDD_NAV9VIDEO_FORM, 420, 236, {5, 7, 410, 202});
}

DialogTemplate PageTemplate(UINT id)
{
    // Each page is derived from a fresh copy of the form's template, so the form's measures are
    // stated once, in Form().
    return ModulePage(id, Form());
}

DlgItemTemplate Group(const char* text, int x, int y, int cx, int cy)
{
    // The frame carries no WS_GROUP of its own; a caller that needs it to end a radio group adds
    // the style, as LtcPage() does.
    return DlgItem(WC_BUTTON, IDC_STATIC, text, x, y, cx, cy, BS_GROUPBOX);
}

DlgItemTemplate Check(int id, const char* text, int x, int y, int cx)
{
    return DlgItem(WC_BUTTON, id, text, x, y, cx, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
}

DlgItemTemplate Edit(int id, int x, int y, int cx, DWORD extra = ES_RIGHT)
{
    // ES_RIGHT suits the numeric boxes; the time code offsets pass ES_LEFT, which replaces the
    // default instead of adding to it.
    return DlgItem(WC_EDIT, id, "", x, y, cx, 12, extra | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
}

int Id(int id)
{
    // The id tables mark a missing label with -1. The text is still drawn for Black 2 and Black 3,
    // but under the shared static id, so only Black 1's labels can be switched one by one.
    return id < 0 ? IDC_STATIC : id;
}

// The order matches the document's time code source values: 0 disabled, 1 time of day, 2 program
// time. A new entry belongs at the end, or the stored values change their meaning.
const std::vector<std::string> kTimeSources = {"Disable", "Time of Day", "Program Time"};

DialogTemplate OutputPage()
{
    DialogTemplate page = PageTemplate(IDD_NAV9VIDEO_OUTPUT);
    // The list index is the NAV9BlackFormat value, so "HD SYNC" must stay at index 3.
    const std::vector<std::string> formats = {"NTSC", "PAL", "NTSC No Setup", "HD SYNC"};
    std::vector<std::string> formats3 = formats;
    // Added last, the entry gets index 4, which is kNAV9FormatCw; only Black 3 receives this
    // longer list.
    formats3.push_back("CW 10MHz");
    // WS_GROUP on "Input" opens the radio group and WS_GROUP on the "Format" label closes it, so
    // the two direction buttons exclude each other and nothing else joins them. The signal lists
    // are created without texts, unlike the format lists.
    page.items = {
        Group("Black 1", 6, 2, 388, 54),
        DlgItem(WC_BUTTON, IDC_NAV9V_BLACK1_INPUT, "Input", 16, 17, 50, 10,
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
        DlgItem(WC_BUTTON, IDC_NAV9V_BLACK1_OUTPUT, "Output (if allowed)", 76, 17, 100, 10, BS_AUTORADIOBUTTON),
        DlgItem(WC_STATIC, IDC_NAV9V_FORMAT_LABEL1, "Format", 16, 38, 30, 8, SS_LEFT | WS_GROUP),
        FormList(IDC_NAV9V_FORMAT1, 50, 36, 90, formats),
        FormLabel(IDC_NAV9V_SIGNAL_LABEL1, "Signal", 156, 38, 30),
        FormList(IDC_NAV9V_SIGNAL1, 190, 36, 150),
        Group("Black 2", 6, 62, 388, 36),
        FormLabel(IDC_STATIC, "Format", 16, 80, 30),
        FormList(IDC_NAV9V_FORMAT2, 50, 78, 90, formats),
        FormLabel(IDC_STATIC, "Signal", 156, 80, 30),
        FormList(IDC_NAV9V_SIGNAL2, 190, 78, 150),
        Group("Black 3", 6, 104, 388, 36),
        FormLabel(IDC_STATIC, "Format", 16, 122, 30),
        FormList(IDC_NAV9V_FORMAT3, 50, 120, 90, formats3),
        FormLabel(IDC_STATIC, "Signal", 156, 122, 30),
        FormList(IDC_NAV9V_SIGNAL3, 190, 120, 150),
        Check(IDC_NAV9V_BLANK, "Blank On GPS Unlock", 16, 150, 110),
    };
    return page;
}

DialogTemplate TimingPage()
{
    DialogTemplate page = PageTemplate(IDD_NAV9VIDEO_TIMING);
    const char* names[kNAV9BlackOutputs] = {"Black 1", "Black 2", "Black 3"};
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        const NAV9TimingRowIds& ids = kNAV9VideoTimingRows[o];
        // The rows start at 2, 56 and 110; with frames 48 high, 6 units stay free between them.
        const int y = 2 + o * 54;
        page.items.push_back(Group(names[o], 6, y, 388, 48));
        // Three columns: the label above, the edit with its spin and unit below.
        page.items.push_back(FormLabel(Id(ids.linesLabel), "Vertical Lines", 16, y + 13, 70));
        FormEditWithSpin(page.items, ids.lines, ids.linesSpin, 16, y + 25, 50, true);
        page.items.push_back(FormLabel(Id(ids.coarseLabel), "Horizontal Coarse", 126, y + 13, 80));
        FormEditWithSpin(page.items, ids.coarse, ids.coarseSpin, 126, y + 25, 60, false);
        // The user sees microseconds here and nanoseconds in the fine column, while the page
        // messages and the document carry seconds: 1.5 in this box stands for 0.0000015. The unit
        // text and the page's conversion have to change together.
        page.items.push_back(FormLabel(Id(ids.coarseUnit), "(usec)", 200, y + 27, 30));
        page.items.push_back(FormLabel(Id(ids.fineLabel), "Horizontal Fine", 256, y + 13, 80));
        FormEditWithSpin(page.items, ids.fine, ids.fineSpin, 256, y + 25, 60, false);
        page.items.push_back(FormLabel(Id(ids.fineUnit), "(nsec)", 330, y + 27, 30));
    }
    return page;
}

DialogTemplate TimecodePage()
{
    DialogTemplate page = PageTemplate(IDD_NAV9VIDEO_TIMECODE);
    const char* names[kNAV9BlackOutputs] = {"Black 1", "Black 2", "Black 3"};
    for (int o = 0; o < kNAV9BlackOutputs; ++o) {
        const NAV9TimecodeIds& ids = kNAV9TimecodeIds[o];
        // The columns start at 6, 136 and 266; the last frame ends at 390.
        const int x = 6 + o * 130;
        page.items.push_back(Group(names[o], x, 2, 124, 124));
        page.items.push_back(FormLabel(Id(ids.sourceLabel), "Program Time", x + 8, 14, 100));
        page.items.push_back(FormList(ids.source, x + 8, 24, 108, kTimeSources));
        page.items.push_back(FormLabel(Id(ids.offsetLabel), "Offset", x + 8, 43, 30));
        page.items.push_back(FormLabel(Id(ids.offsetHint), "(HH:MM:SS:FF)", x + 42, 43, 66));
        page.items.push_back(Edit(ids.offset, x + 8, 53, 108, ES_LEFT));
        page.items.push_back(Check(ids.dropFrame, "Enable 30 Drop Frame", x + 8, 72, 108));
        page.items.push_back(Check(ids.vitc1, "VITC1", x + 8, 90, 40));
        page.items.push_back(FormLabel(Id(ids.vitc1LineLabel), "Line", x + 56, 91, 20));
        page.items.push_back(Edit(ids.vitc1Line, x + 80, 89, 36));
        page.items.push_back(Check(ids.vitc2, "VITC2", x + 8, 107, 40));
        page.items.push_back(FormLabel(Id(ids.vitc2LineLabel), "Line", x + 56, 108, 20));
        page.items.push_back(Edit(ids.vitc2Line, x + 80, 106, 36));
    }
    return page;
}

DialogTemplate LtcPage()
{
    DialogTemplate page = PageTemplate(IDD_NAV9VIDEO_LTC);
    const char* names[kNAV9LtcOutputs] = {"LTC1", "LTC2", "LTC3", "LTC4"};
    const std::vector<std::string> types = {"23.98 FPS", "24 FPS", "25 FPS", "30 FPS", "30 Drop FPS"};
    for (int l = 0; l < kNAV9LtcOutputs; ++l) {
        const NAV9LtcIds& ids = kNAV9LtcIds[l];
        // The columns start at 6, 103, 200 and 297; the last frame ends at 389.
        const int x = 6 + l * 97;
        // LTC1's labels have ids of their own: the direction choice switches them.
        auto label = [l](int id) { return l == 0 ? id : IDC_STATIC; };
        // Each LTC's frame starts a group: LTC1's direction radios end before LTC2, so the arrow
        // keys stay on them.
        DlgItemTemplate frame = Group(names[l], x, 2, 92, 158);
        frame.style |= WS_GROUP;
        page.items.push_back(frame);
        // The eight ids given to label() are out of order on screen but cover 1996 to 2003 once
        // each, the range from IDC_NAV9V_LTC_LABEL_FIRST to IDC_NAV9V_LTC_LABEL_LAST. A new LTC1
        // label needs an id inside that range, with its end moved to suit.
        page.items.push_back(FormLabel(label(1996), "Source", x + 6, 14, 60));
        page.items.push_back(FormList(ids.source, x + 6, 24, 80, kTimeSources));
        page.items.push_back(FormLabel(label(1998), "Type", x + 6, 42, 60));
        page.items.push_back(FormList(ids.type, x + 6, 52, 80, types));
        page.items.push_back(FormLabel(label(1997), "Offset", x + 6, 70, 22));
        page.items.push_back(FormLabel(label(2001), "(HH:MM:SS:FF)", x + 30, 70, 58));
        page.items.push_back(Edit(ids.offset, x + 6, 80, 80, ES_LEFT));
        page.items.push_back(FormLabel(label(1999), "Level", x + 6, 100, 24));
        FormEditWithSpin(page.items, ids.level, ids.levelSpin, x + 32, 98, 40, false);
        page.items.push_back(FormLabel(label(2002), "V", x + 78, 100, 8));
        page.items.push_back(FormLabel(label(2000), "Delay", x + 6, 118, 24));
        FormEditWithSpin(page.items, ids.delay, ids.delaySpin, x + 32, 116, 40, false);
        page.items.push_back(FormLabel(label(2003), "ms", x + 78, 118, 10));
        // Only LTC1 has a direction choice; the other columns leave the space from 134 down empty.
        if (l == 0) {
            page.items.push_back(DlgItem(WC_BUTTON, IDC_NAV9V_LTC1_INPUT, "Input", x + 6, 134, 40, 10,
                                         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP));
            page.items.push_back(
                DlgItem(WC_BUTTON, IDC_NAV9V_LTC1_OUTPUT, "Output (if allowed)", x + 6, 146, 82, 10, BS_AUTORADIOBUTTON));
        }
    }
    return page;
}

}  // namespace

// Must run before the first window of this kind is created, because the view's constructor refers
// to the form and the pages only by id.
void RegisterNAV9VideoResources()
{
    RegisterModuleEditorResources();
    AfxRegisterDialogTemplate(Form());
    AfxRegisterDialogTemplate(OutputPage());
    AfxRegisterDialogTemplate(TimingPage());
    AfxRegisterDialogTemplate(TimecodePage());
    AfxRegisterDialogTemplate(LtcPage());
}
