/*
 * Runs the restore program under Qt and returns its exit code.
 */
#include "platform/qt/qt_presentation.h"
#include "utilities/restore/RestoreDlg.h"

int main(int argc, char** argv)
{
    CQuenmarApp app;
    return AfxRunWithQt(app, argc, argv);
}
