// Tessaly, the RK950 duplicator: the application object run under the Qt presentation.
#include "platform/qt/qt_presentation.h"
#include "utilities/duplicator/tessaly_app.h"

int main(int argc, char** argv)
{
    CTessalyApp app;
    return AfxRunWithQt(app, argc, argv);
}
