// main() of the test programs that show real Qt windows: offscreen, numbers in the "C" locale,
// and no quitting when a test closes the last window.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
