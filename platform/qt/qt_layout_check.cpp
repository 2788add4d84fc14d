// The layout of a window as the presentation draws it, checked the way a user would look at it:
// every text readable in full in its control, every control inside its parent, and no control
// lying over another unless one is the frame drawn around the other (a group box, a tab control
// and its pages, a frame rectangle). Inside a group box nothing lies on its top line as drawn,
// and no label runs into its side lines.
//
// The template sizes controls in dialog units, but the text is drawn in the desktop's font by
// the style's own margins, so a label that fits in one font can be cut in another. The check
// measures with the widget's font and the style's content rectangles, never with the layer's
// average character. A static text draws only the whole lines that fit and ends what it leaves
// out in "…": one whose text does not fit in full is named, measured where its text is drawn.
//
// A numeric field is tried at the widest values it is meant to hold, not only at the one it shows
// now: the ends of its range in its display format, as its owner declared them
// (CEdit::SetValueExtremes) or as the control knows them, and the ends of the range of a spin that
// writes its position into it.
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/qt/qt_presentation.h"
#include "platform/qt/qt_widgets.h"
#include "platform/wnd_impl.h"

using platform_detail::ImplOf;

namespace {

QString Plain(const CString& s)
{
    // A '&' marks the underlined letter; "&&" is one ampersand.
    QString in = QString::fromUtf8(s.GetString()), out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&')) {
            if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&')) out += QLatin1Char('&'), ++i;
            continue;
        }
        out += in[i];
    }
    return out;
}

// How a problem names a window: its class, id and text, inside the windows above it.
std::string Describe(HWND h)
{
    const CWnd::Impl* im = ImplOf(h);
    if (!im) return "?";
    std::string what = std::string(im->className) + " " + std::to_string(im->id);
    if (!im->text.IsEmpty()) what += " \"" + std::string(im->text.GetString()) + "\"";
    return what;
}

std::string Path(HWND h)
{
    std::string path;
    const CWnd::Impl* self = ImplOf(h);
    for (const CWnd::Impl* im = self ? ImplOf(self->parent) : nullptr; im; im = ImplOf(im->parent)) {
        std::string step =
            im->text.IsEmpty() ? std::string(im->className) : "\"" + std::string(im->text.GetString()) + "\"";
        path = path.empty() ? step : step + " > " + path;
        if (!(im->style & WS_CHILD)) break;
    }
    return path;
}

std::string Size(int w, int h)
{
    return std::to_string(w) + " x " + std::to_string(h);
}

bool IsFrameStatic(const CWnd::Impl* im)
{
    // Rectangles and frames drawn around other controls (black/gray/white rect and frame,
    // etched lines and frames).
    const UINT type = im->style & 0x1F;
    return im->kind == WndKind::Static && ((type >= 0x04 && type <= 0x09) || (type >= 0x10 && type <= 0x12));
}

bool IsGroupBox(const CWnd::Impl* im)
{
    return im->kind == WndKind::Button && (im->style & BS_TYPEMASK) == BS_GROUPBOX;
}

// A window drawn around others: what lies fully inside it is meant to.
bool IsEnclosure(const CWnd::Impl* im)
{
    return IsGroupBox(im) || im->kind == WndKind::Tab || IsFrameStatic(im);
}

// Where a group box's frame is drawn, in the box's own pixels.
struct Frame {
    int topFirst = -1, topLast = -1;    // the rows of the top line
    int innerLeft = 0, innerRight = 0;  // the innermost columns of the side lines
};

class Checker {
public:
    explicit Checker(QtPresentation* p) : m_p(p) {}
    std::vector<std::string> problems;

    void Walk(HWND h)
    {
        const CWnd::Impl* im = ImplOf(h);
        if (!im || !(im->style & WS_VISIBLE)) return;
        QWidget* w = m_p->WidgetOf(CWnd::FromHandle(h));
        if (!w) return;
        CheckText(h, im, w);
        std::vector<HWND> shown;
        for (HWND c : im->children) {
            const CWnd::Impl* ci = ImplOf(c);
            if (!ci || !(ci->style & WS_VISIBLE) || !(ci->style & WS_CHILD)) continue;
            if (!m_p->WidgetOf(CWnd::FromHandle(c))) continue;
            // Document windows in the main window's client area are the user's to move and
            // may overlap; they are checked inside.
            if (im->kind != WndKind::MDIClient) shown.push_back(c);
            Walk(c);
        }
        CheckPlacement(shown);
    }

private:
    QtPresentation* m_p;
    std::map<QWidget*, Frame> m_frames;  // each group box's frame, measured once

    void Report(HWND h, const std::string& what) { problems.push_back(Path(h) + ": " + Describe(h) + ": " + what); }

    QWidget* Widget(HWND h) const { return m_p->WidgetOf(CWnd::FromHandle(h)); }

    void Needs(HWND h, const char* what, int needW, int needH, int hasW, int hasH)
    {
        if (needW <= hasW && needH <= hasH) return;
        Report(h, std::string(what) + " needs " + Size(needW, needH) + " pixels, has " + Size(hasW, hasH));
    }

    void CheckText(HWND h, const CWnd::Impl* im, QWidget* w)
    {
        const QFontMetrics fm(w->font());
        QStyle* style = w->style();
        if (auto* label = dynamic_cast<rkqt::StaticTextWidget*>(w); label && im->kind == WndKind::Static) {
            // Drawn in whole lines: a text that does not fit in full has lines or letters left
            // out, where the control shows "…".
            if (label->FullText().isEmpty() || IsFrameStatic(im)) return;
            const QRect box = label->TextRect();
            const QSize need = label->NeededSize();
            Needs(h, "text", need.width(), need.height(), box.width(), box.height());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QString text = button->text();
            if (text.isEmpty()) return;
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = text;
            const QRect box = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            Needs(h, "text", fm.horizontalAdvance(Plain(im->text)), fm.height(), box.width(), box.height());
        } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
            const QString text = check->text();
            if (text.isEmpty()) return;
            QStyleOptionButton opt;
            opt.initFrom(check);
            opt.text = text;
            const bool radio =
                (im->style & BS_TYPEMASK) == BS_RADIOBUTTON || (im->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
            const QRect box = style->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, check);
            Needs(h, "text", fm.horizontalAdvance(Plain(im->text)), fm.height(), box.width(), box.height());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->title().isEmpty()) return;
            Needs(h, "title", group->minimumSizeHint().width(), 0, group->width(), group->height());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->echoMode() != QLineEdit::Normal) return;
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
            const QRect box = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                                  .marginsRemoved(edit->textMargins())
                                  .adjusted(2, 0, -2, 0);  // the line edit's own margin on each side
            // The text it holds, and each value it is meant to hold at the ends of its range: the
            // widest of them names the field. A text that fills the box to the pixel runs against
            // the frame.
            QString widest = edit->text();
            for (const CString& value : ValueExtremes(h, im)) {
                const QString text = QString::fromUtf8(value.GetString());
                if (fm.horizontalAdvance(text) > fm.horizontalAdvance(widest)) widest = text;
            }
            if (widest.isEmpty()) return;
            const std::string what =
                widest == edit->text() ? std::string("text") : "value \"" + widest.toStdString() + "\"";
            Needs(h, what.c_str(), fm.horizontalAdvance(widest) + 2, fm.height(), box.width(), box.height());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            opt.frame = combo->hasFrame();
            const QRect box = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            // Each item is shown in the closed box once it is chosen.
            for (int i = 0; i < combo->count(); ++i) {
                const int need = fm.horizontalAdvance(combo->itemText(i));
                if (need > box.width() || fm.height() > box.height())
                    Report(h, "item \"" + combo->itemText(i).toStdString() + "\" needs " + Size(need, fm.height()) +
                                  " pixels, has " + Size(box.width(), box.height()));
            }
        } else if (auto* ip = dynamic_cast<rkqt::IPWidget*>(w)) {
            // Any field may hold three digits, which need room on both sides to read as four
            // numbers rather than one run of digits.
            QLabel* narrowest = ip->fields[0];
            for (QLabel* field : ip->fields)
                if (field->width() < narrowest->width()) narrowest = field;
            Needs(h, "each address field", fm.horizontalAdvance(QStringLiteral("255")) + 6, fm.height(),
                  narrowest->width(), narrowest->height());
        } else if (auto* tabs = dynamic_cast<rkqt::TabCtrlWidget*>(w)) {
            // The bar's preferred width holds every tab at its full title.
            Needs(h, "tabs", tabs->bar->sizeHint().width(), 0, tabs->bar->width(), 0);
        }
    }

    // The texts an edit is meant to hold at the ends of its range: what its owner or the control
    // itself knows, and the ends of the range of a spin that writes its position into it.
    static std::vector<CString> ValueExtremes(HWND h, const CWnd::Impl* im)
    {
        std::vector<CString> texts;
        if (const auto* edit = dynamic_cast<const CEdit*>(CWnd::FromHandle(h))) texts = edit->GetValueExtremes();
        if (const CWnd::Impl* spin = ImplOf(im->spinOfBuddy);
            spin && spin->buddy == h && (spin->style & UDS_SETBUDDYINT)) {
            texts.emplace_back(std::to_string(spin->spinLower).c_str());
            texts.emplace_back(std::to_string(spin->spinUpper).c_str());
        }
        return texts;
    }

    // Each control inside its parent; no two overlapping unless one encloses the other.
    void CheckPlacement(const std::vector<HWND>& shown)
    {
        for (size_t i = 0; i < shown.size(); ++i) {
            QWidget* a = Widget(shown[i]);
            const QRect ra = a->geometry();
            if (QWidget* parent = a->parentWidget(); parent && !parent->rect().contains(ra))
                Report(shown[i],
                       "leaves its parent: at " + Where(ra) + " in " + Size(parent->width(), parent->height()));
            for (size_t j = i + 1; j < shown.size(); ++j) {
                QWidget* b = Widget(shown[j]);
                const QRect rb = b->geometry();
                if (a->parentWidget() != b->parentWidget() || !ra.intersects(rb)) continue;
                const CWnd::Impl* ia = ImplOf(shown[i]);
                const CWnd::Impl* ib = ImplOf(shown[j]);
                if (IsGroupBox(ia) && ra.contains(rb)) CheckInGroup(shown[i], shown[j]);
                if (IsGroupBox(ib) && rb.contains(ra)) CheckInGroup(shown[j], shown[i]);
                if ((IsEnclosure(ia) && ra.contains(rb)) || (IsEnclosure(ib) && rb.contains(ra))) continue;
                const QRect both = ra.intersected(rb);
                Report(shown[i],
                       "overlaps " + Describe(shown[j]) + " by " + Size(both.width(), both.height()) + " pixels");
            }
        }
    }

    // The frame of a group box where it is drawn, found in its pixels: the top line is the first
    // row that both side lines reach (a caption's letters never touch both sides), the side lines
    // the outermost drawn columns half-way down. Whatever the style, this is the line a user sees.
    static Frame DrawnFrame(QWidget* box)
    {
        Frame f;
        const QImage img = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const int w = img.width(), h = img.height();
        if (w < 8 || h < 8) return f;
        // The box is drawn on its window's background, which shows inside the frame (the
        // controls in it are its siblings and not in the picture).
        const QRgb ground = img.pixel(w / 2, h / 2);
        const auto drawn = [&img, ground](int x, int y) {
            const QRgb c = img.pixel(x, y);
            return std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                       std::abs(qBlue(c) - qBlue(ground)) + std::abs(qAlpha(c) - qAlpha(ground)) >
                   24;
        };
        const int inset = std::min(3, w / 4);  // clear of rounded corners, short of a caption
        for (int y = 0; y < h; ++y) {
            const bool line = drawn(inset, y) && drawn(w - 1 - inset, y);
            if (line && f.topFirst < 0) f.topFirst = y;
            if (line) f.topLast = y;
            if (!line && f.topFirst >= 0) break;
        }
        if (f.topFirst < 0) return f;
        const int mid = (f.topLast + h) / 2;
        int x = 0;
        while (x < w / 2 && !drawn(x, mid)) ++x;
        while (x < w / 2 && drawn(x, mid)) ++x;
        f.innerLeft = x - 1;
        x = w - 1;
        while (x > w / 2 && !drawn(x, mid)) --x;
        while (x > w / 2 && drawn(x, mid)) --x;
        f.innerRight = x + 1;
        return f;
    }

    // A control inside a group box keeps clear below the box's top line (one on it or above it is
    // struck through by the line or covers the caption; one whose edge meets the line's lowest
    // row, or the row under it, reads as sitting on it), and no label's text box comes within
    // three pixels of the side lines, where its text runs against the frame.
    void CheckInGroup(HWND group, HWND inner)
    {
        auto* box = qobject_cast<QGroupBox*>(Widget(group));
        if (!box) return;
        auto known = m_frames.find(box);
        if (known == m_frames.end()) known = m_frames.emplace(box, DrawnFrame(box)).first;
        const Frame f = known->second;
        if (f.topFirst < 0) return;
        const QPoint at = box->pos();
        const QRect r = Widget(inner)->geometry();
        if (r.top() <= at.y() + f.topLast + 2) {
            Report(inner, "lies on the top line of " + Describe(group) + ": at " + Where(r) + ", the line at y " +
                              std::to_string(at.y() + f.topFirst));
            return;
        }
        const CWnd::Impl* im = ImplOf(inner);
        const int left = at.x() + f.innerLeft + 3, right = at.x() + f.innerRight - 3;
        if (im->kind == WndKind::Static && !IsFrameStatic(im) && !im->text.IsEmpty() &&
            (r.left() <= left || r.right() >= right))
            Report(inner, "touches the side of " + Describe(group) + ": at " + Where(r) + ", the sides at x " +
                              std::to_string(left - 3) + " and " + std::to_string(right + 3));
    }

    static std::string Where(const QRect& r)
    {
        return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ") " + Size(r.width(), r.height());
    }
};

}  // namespace

std::vector<std::string> AfxQtLayoutProblems(CWnd* wnd)
{
    QtPresentation* p = QtPresentation::Instance();
    if (!p || !wnd || !wnd->GetSafeHwnd()) return {"no window shown"};
    Checker checker(p);
    checker.Walk(wnd->GetSafeHwnd());
    return checker.problems;
}
