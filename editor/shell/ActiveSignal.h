// The test signal or frame picture a video generator plays, as found in the module's own
// catalogues: what a video generator document keeps of it and how its read locates it.
#pragma once

#include "platform/framework.h"

#include "editor/shell/FileCatalog.h"

class CMainFrame;

struct ActiveSignalInfo {
    BOOL m_bFramePicture = FALSE;  // the active path lies below "/../PICTURE/"
    CString m_setName;             // signal group (format) as listed
    CString m_signalSetName;       // signal folder as listed
    CString m_signalName;          // the file's display name after a read; the file name once a page chose it
    CString m_signalPath;          // "<set>/<signal set>/<signal>"
    int m_formatCode = -1;         // standard code of the last format chosen on the Signal page
    int m_groupIndex = 0;
    int m_signalSetIndex = 0;
    int m_signalIndex = 0;
    CString m_pictureSetName;
    CString m_pictureName;  // display name after a read; the file name once a page chose it
    int m_pictureSetIndex = 0;
    int m_pictureIndex = 0;
};

// Asks "MMEM:SIGN:ACT? <slot>" and locates the reply in the catalogues (info.m_bFramePicture
// says which one is searched). A frame picture shows the first signal of the first group, a test
// signal the first picture of the first folder; any name whose record the catalogue does not hold
// is left empty, so an empty catalogue names nothing. Each failure shows its box ("Signal is not
// selected.\n\nCan not continue.", "Could not read frame picture name.\n\nCan not continue.",
// "Could not read signal names.\n\nCan not continue.") and gives FALSE; a failed link gives FALSE
// after the link's own report.
BOOL ResolveActiveSignal(CMainFrame* link, int slot, const SignalCatalog& signals, const PictureCatalog& pictures,
                         ActiveSignalInfo& info);
