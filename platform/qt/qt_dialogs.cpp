// Message boxes and file and folder choosers, shown without exec() while the layer's loop keeps
// running; the layer's modal dialogs made modal.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

namespace {

// A box with a short text is narrow, and the window manager cuts its title to fit ("R... up"):
// the box is made at least as wide as the title drawn in a bold font, with room for the title
// bar's icon and buttons.
void KeepTitleReadable(QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // A title 200 pixels wide in a font 16 high needs 200 + 6 * 16 = 296.
    const int need = fm.horizontalAdvance(box.windowTitle()) + 6 * fm.height();
    // QMessageBox fixes its size from its layout, so a minimum width set on the box would be lost.
    // A spacer row across all columns widens the layout itself.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// Codes without a case of their own, such as NoButton, count as IDCANCEL.
UINT ResultOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    default: return IDCANCEL;
    }
}
// Carries a call and its result through the void pointer of AfxCallOnUiThread. It lives on the
// calling thread's stack, so that call has to wait until the function has run.
struct BoxCall {
    QtPresentation* self;
    const MessageBoxRequest* request;
    int result;
};
// The request is not const here, since ChooseFile writes the chosen path and filter index back
// into it.
struct FileCall {
    QtPresentation* self;
    FileChooserRequest* request;
    BOOL result;
};
struct FolderCall {
    QtPresentation* self;
    FolderChooserRequest* request;
    BOOL result;
};

// Turns the framework's filter string into Qt's form: "Text (*.txt)|*.txt;*.log||" becomes "Text
// (*.txt *.log)". The pattern in the name is cut off because Qt reads its patterns from the
// parentheses.
void QtFilters(const CString& filter, QStringList* list)
{
    // "Name (*.x)|*.x|All files (*.*)|*.*||": pairs of a name and its patterns.
    const QStringList parts = ToQ(filter).split(QLatin1Char('|'));
    // Stepping by two with i + 1 in range drops an odd last piece, and the empty name left by "||"
    // ends the list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString name = parts[i];
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren > 0) name = name.left(paren).trimmed();
        QString patterns = parts[i + 1];
        // An entry without patterns ("*.txt||") filters by its own name.
        if (patterns.isEmpty()) patterns = name;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        *list << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
}
}  // namespace

// ---- modal helpers ----------------------------------------------------------------------------
QWidget* QtPresentation::State::DialogParent()
{
    // An open modal widget comes first, so that a box opened from within another one is stacked
    // above it. With no window at all the dialog gets no parent.
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    if (CWnd* main = AfxGetMainWnd())
        if (Item* it = Find(main)) return it->outer;
    return nullptr;
}

// Keeps the layer's messages, sends and timers going while a Qt dialog of the presentation is
// up, as the loop of a message box does.
void QtPresentation::State::RunModal(const std::function<bool()>& done, LoopWait::Kind kind)
{
    // A count and not a flag, because a message handled below may open another box and enter
    // RunModal again.
    ++modalBoxes;
    while (!done()) {
        if (AfxPumpMessage()) continue;
        // Pumping may have finished the dialog even when it reports no message; without this
        // second test the loop could go to sleep with nothing left to wait for.
        if (done()) break;
        LoopWait wait;
        wait.kind = kind;
        // Under a fake clock the timers do not follow real time, so their due time is no use as a
        // timeout.
        wait.timeoutMs = AfxIsFakeClock() ? -1 : AfxNextTimerDueInMs();
        self->WaitForWork(wait);
    }
    --modalBoxes;
}
// Qt widgets may be used only on the UI thread, so a call from another thread is passed there and
// enters this method again. On the UI thread the box is shown without blocking, RunModal keeps the
// layer alive until it finishes, and the clicked button becomes an ID code.
int QtPresentation::ShowMessageBox(const MessageBoxRequest& r)
{
    if (!AfxIsUiThread()) {
        BoxCall call{this, &r, IDCANCEL};
        AfxCallOnUiThread(
            [](void* p) {
                auto* c = static_cast<BoxCall*>(p);
                c->result = c->self->ShowMessageBox(*c->request);
            },
            &call);
        return call.result;
    }
    // The window the user was in gets the keyboard back when the box closes, with the layer's
    // focus in it, as an owned box does; not every window manager re-activates it by itself.
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    QMessageBox box(d->DialogParent());
    box.setWindowTitle(ToQ(r.caption));
    box.setText(ToQ(r.text));
    // By default Qt guesses the format, and a text that looks like HTML would be shown as markup.
    box.setTextFormat(Qt::PlainText);
    switch (r.iconShown & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<QMessageBox::StandardButton> buttons;
    switch (r.buttons & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_ABORTRETRYIGNORE: buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case MB_YESNOCANCEL: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO: buttons = {QMessageBox::Yes, QMessageBox::No}; break;
    case MB_RETRYCANCEL: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: buttons = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto b : buttons) set |= b;
    box.setStandardButtons(set);
    // Clamped to the buttons present: 5 in a Yes/No box picks No, a negative index the first. The
    // list has at least one entry in each case above, so size() - 1 does not wrap.
    const size_t def = std::min(static_cast<size_t>(std::max(0, r.defaultButton)), buttons.size() - 1);
    box.setDefaultButton(buttons[def]);
    // Escape and the title bar's close button answer Cancel, or the only button there is. For
    // other sets the choice is left to Qt.
    if (set & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons[0]);
    KeepTitleReadable(box);
    box.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&done] { done = true; });
    box.show();
    d->RunModal([&done] { return done; }, LoopWait::MessageBox);
    box.hide();
    // The guarded pointer is null if the window was destroyed while messages were pumped.
    if (wasActive && wasActive->isVisible() && !wasActive->isActiveWindow()) wasActive->activateWindow();
    d->SyncFocus();
    QAbstractButton* clicked = box.clickedButton();
    // A box that finished without a recorded button returns its only button, or else IDCANCEL.
    if (!clicked) return ResultOf(buttons.size() == 1 ? buttons[0] : QMessageBox::Cancel);
    return static_cast<int>(ResultOf(box.standardButton(clicked)));
}

// Runs on the UI thread like ShowMessageBox. The request's path and filter index are written only
// when a file was accepted, so a cancelled chooser leaves the request as it was.
BOOL QtPresentation::ChooseFile(FileChooserRequest& r)
{
    if (!AfxIsUiThread()) {
        FileCall call{this, &r, FALSE};
        AfxCallOnUiThread(
            [](void* p) {
                auto* c = static_cast<FileCall*>(p);
                c->result = c->self->ChooseFile(*c->request);
            },
            &call);
        return call.result;
    }
    QFileDialog dlg(d->DialogParent(), ToQ(r.title), ToQ(r.initialDir));
    dlg.setAcceptMode(r.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(r.bOpen && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    QtFilters(r.filter, &filters);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex counts from 1: 2 selects filters[1]. Zero or an index past the end leaves
        // Qt's own selection.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (r.defaultExt.GetLength()) dlg.setDefaultSuffix(ToQ(r.defaultExt));
    if (r.fileName.GetLength()) dlg.selectFile(ToQ(r.fileName));
    // Qt asks before overwriting unless told not to, so the question is switched off when the
    // caller did not request it.
    if (!r.bOpen && !(r.flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&dlg, &QDialog::finished, &dlg, [&done] { done = true; });
    dlg.show();
    d->RunModal([&done] { return done; }, LoopWait::Chooser);
    if (dlg.result() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return FALSE;
    r.path = CString(FromQ(QDir::toNativeSeparators(dlg.selectedFiles().first())).constData());
    // indexOf gives -1 for an unknown filter, which becomes 0 here and is raised to 1 on the next
    // line.
    r.filterIndex = filters.isEmpty() ? 1 : static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    if (r.filterIndex < 1) r.filterIndex = 1;
    return TRUE;
}

// Follows the same path as ChooseFile, with the result written to the request only on acceptance.
BOOL QtPresentation::ChooseFolder(FolderChooserRequest& r)
{
    if (!AfxIsUiThread()) {
        FolderCall call{this, &r, FALSE};
        AfxCallOnUiThread(
            [](void* p) {
                auto* c = static_cast<FolderCall*>(p);
                c->result = c->self->ChooseFolder(*c->request);
            },
            &call);
        return call.result;
    }
    QFileDialog dlg(d->DialogParent(), ToQ(r.title), ToQ(r.initialFolder));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&dlg, &QDialog::finished, &dlg, [&done] { done = true; });
    dlg.show();
    d->RunModal([&done] { return done; }, LoopWait::Chooser);
    if (dlg.result() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return FALSE;
    r.path = CString(FromQ(dlg.selectedFiles().first()).constData());
    return TRUE;
}

// Makes the widget of a top-level dialog application-modal. One that is already modal only has its
// focus synced, which avoids a needless hide and show.
void QtPresentation::ModalDialogStarted(CDialog* dialog)
{
    Item* it = d->Find(dialog);
    if (!it || !it->outer || it->kind != WKind::TopLevel) return;
    if (it->outer->windowModality() == Qt::ApplicationModal) {
        d->SyncFocus();
        return;
    }
    // Modality must be set while the window is hidden.
    ++d->syncing;
    // Remembered before the hide, since afterwards the widget can no longer tell.
    const bool visible = it->outer->isVisible();
    it->outer->hide();
    it->outer->setWindowModality(Qt::ApplicationModal);
    // Also shown when the layer's style says visible though the widget was not yet on screen.
    if (visible || (ImplOf(it->hwnd) && (ImplOf(it->hwnd)->style & WS_VISIBLE))) it->outer->show();
    // Lowered only after the last show, so the whole hide and show runs with the counter raised.
    --d->syncing;
    d->SyncFocus();
}

// Nothing is undone here: the widget stays modal, and starting the same dialog again takes the
// early return in ModalDialogStarted.
void QtPresentation::ModalDialogEnded(CDialog*, int) {}

