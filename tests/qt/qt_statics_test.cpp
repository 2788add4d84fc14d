// A static text as the Qt presentation draws it: the whole lines that fit its height, wrapped at
// words; where text is left out the last line shown ends in "…", and a word wider than the static
// is cut to its width the same way. No line is drawn cut through by the bottom edge. A text that
// fits is drawn as it stands, and a new size or font lays the text out again.
#include "tests/qt/presented_fixture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <cstdlib>
#include <memory>
#include <vector>

namespace presented {
namespace {

constexpr UINT kHolderId = 7160;
constexpr int kStaticId = 1001;
const QChar kEllipsis(0x2026);

// Wraps into three lines or more in a static 80 units wide.
constexpr const char* kSentence = "Copies every file and folder of the source instrument onto the target one";

class StaticTextTest : public QtPresentationTest {
protected:
    void TearDown() override
    {
        if (holder) holder->DestroyWindow();
        holder.reset();
        QtPresentationTest::TearDown();
    }
    // A dialog holding one static of cx x cy dialog units that shows text; the static's widget.
    QLabel* ShowStatic(const char* text, int cx, int cy, DWORD style)
    {
        DialogTemplate t;
        t.id = kHolderId;
        t.caption = "Holder";
        t.cx = cx + 14;
        t.cy = cy + 14;
        t.items = {DlgItem(WC_STATIC, kStaticId, text, 7, 7, cx, cy, style)};
        AfxRegisterDialogTemplate(t);
        holder = std::make_unique<CDialog>();
        if (!holder->Create(kHolderId, nullptr)) return nullptr;
        holder->ShowWindow(SW_SHOW);
        Settle();
        return qobject_cast<QLabel*>(presentation->WidgetOf(holder->GetDlgItem(kStaticId)));
    }
    std::unique_ptr<CDialog> holder;
};

// The letters of text without its blanks and line breaks: what a reader follows across lines.
QString Letters(QString text)
{
    text.remove(kEllipsis);
    return text.simplified().remove(QLatin1Char(' '));
}

// The lowest row inside label's frame with anything drawn on it, -1 when none.
int LowestDrawnRow(QLabel* label)
{
    const QImage img = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = label->palette().color(label->backgroundRole()).rgba();
    const QRect inside = label->contentsRect();
    for (int y = inside.bottom(); y >= inside.top(); --y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            const int off = std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                            std::abs(qBlue(c) - qBlue(ground));
            if (off > 60) return y;
        }
    return -1;
}

TEST_F(StaticTextTest, ShowsTheWholeLinesThatFitAndEndsWhatItLeavesOutInAnEllipsis)
{
    struct Case {
        const char* what;
        const char* text;
        int cx, cy;  // dialog units: 9 high holds one line (12 in a frame), 17 two
        DWORD style;
        int lines;     // shown
        bool leftOut;  // the last line shown ends in "…"
    };
    const std::vector<Case> cases = {
        {"a text that fits is drawn as it stands", "Version 1.0", 60, 9, SS_LEFT, 1, false},
        {"lines that fit are drawn as they stand", "Source\nTarget", 60, 17, SS_CENTER, 2, false},
        {"three lines in a static one line high", kSentence, 80, 9, SS_LEFT, 1, true},
        {"three lines in a static two lines high", kSentence, 80, 17, SS_LEFT, 2, true},
        {"three lines in a sunken, right-aligned static one line high", kSentence, 80, 12, SS_RIGHT | SS_SUNKEN, 1,
         true},
        {"a file name wider than its static", "STUDIO_A_CAMERA_LINEUP_2026_SPARE_01.BMP", 60, 9, SS_LEFT, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel* label = ShowStatic(c.text, c.cx, c.cy, c.style);
        ASSERT_NE(label, nullptr);
        const QString full = QString::fromUtf8(c.text);
        const QString shown = label->text();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines) << shown.toStdString();
        if (c.leftOut) {
            EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
            EXPECT_TRUE(Letters(full).startsWith(Letters(shown))) << shown.toStdString();
            EXPECT_EQ(label->toolTip().toStdString(), c.text);  // the rest is a pointer's rest away
        } else {
            EXPECT_EQ(shown.toStdString(), c.text);
            EXPECT_EQ(label->toolTip().toStdString(), "");
        }
        // Every line within the width, and nothing drawn below the whole lines (which start half
        // an 'x' down in a frame): no sliver of a line cut through by the bottom edge.
        const QFontMetricsF fm(label->font());
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
        const QFontMetrics cell = label->fontMetrics();
        const int top = label->contentsRect().top() + (label->frameWidth() ? cell.horizontalAdvance('x') / 2 : 0);
        EXPECT_LE(LowestDrawnRow(label), top + (c.lines - 1) * cell.lineSpacing() + cell.height())
            << shown.toStdString();
        // The control's kind of frame and alignment are kept.
        EXPECT_EQ(label->frameShape() == QFrame::Panel, (c.style & SS_SUNKEN) != 0);
        EXPECT_EQ(bool(label->alignment() & Qt::AlignRight), (c.style & 0x1F) == SS_RIGHT);
        // The layer's text is the whole text.
        CString text;
        holder->GetDlgItemText(kStaticId, text);
        EXPECT_EQ(std::string(text), c.text);
        holder->DestroyWindow();
        holder.reset();
    }
}

// A static made higher or lower shows as many whole lines as now fit, and all of its text once it
// fits; a larger font fewer lines.
TEST_F(StaticTextTest, ANewSizeOrFontLaysTheTextOutAgain)
{
    QLabel* label = ShowStatic(kSentence, 80, 17, SS_LEFT);
    ASSERT_NE(label, nullptr);
    const QString twoLines = label->text();
    ASSERT_EQ(twoLines.count(QLatin1Char('\n')), 1) << twoLines.toStdString();
    CWnd* stat = holder->GetDlgItem(kStaticId);
    CRect r;
    stat->GetWindowRect(&r);
    holder->ScreenToClient(&r);
    const auto height = [&](int h) {
        stat->MoveWindow(r.left, r.top, r.Width(), h);
        Settle();
        return label->text();
    };
    EXPECT_EQ(height(r.Height() * 4), QString::fromUtf8(kSentence));
    const QString oneLine = height(r.Height() / 2 + 2);
    EXPECT_FALSE(oneLine.contains(QLatin1Char('\n'))) << oneLine.toStdString();
    EXPECT_TRUE(oneLine.endsWith(kEllipsis)) << oneLine.toStdString();
    EXPECT_EQ(height(r.Height()), twoLines);
    QFont larger = label->font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 3 / 2);
    label->setFont(larger);
    EXPECT_FALSE(label->text().contains(QLatin1Char('\n'))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(kEllipsis)) << label->text().toStdString();
}

}  // namespace
}  // namespace presented
