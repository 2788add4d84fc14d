// Mirvane, the RK950 setup editor: the editor library shown through Qt.
#include "editor/shell/Mirvane.h"
#include "platform/qt/qt_presentation.h"

int main(int argc, char** argv)
{
    return AfxRunWithQt(theApp, argc, argv);
}
