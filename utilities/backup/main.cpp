/*
 * Builds the backup application object and runs it through Qt.
 */
#include "platform/qt/qt_presentation.h"
#include "utilities/backup/BackupDlg.h"

int main(int argc, char** argv)
{
    COrrivelApp app;
    return AfxRunWithQt(app, argc, argv);
}
