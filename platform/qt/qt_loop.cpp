// The waits of the layer's loops inside Qt's event processing, and the busy signals.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <algorithm>

#include "platform/qt/qt_presentation_state.h"

using platform_detail::ImplOf;

bool QtPresentation::WaitForWork(const LoopWait& wait)
{
    // The loop is idle: no read is under way any more.
    d->ApplyPendingGeometry();
    if (d->woken.exchange(false)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    if (wait.timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    if (wait.timeoutMs > 0) d->waitTimer.start(static_cast<int>(std::min<std::int64_t>(wait.timeoutMs, 1 << 30)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    d->waitTimer.stop();
    d->woken = false;
    return true;
}

void QtPresentation::Wake()
{
    d->woken = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* disp = QAbstractEventDispatcher::instance(app->thread())) disp->wakeUp();
}

void QtPresentation::BlockingWaitSlice(int)
{
    // Paint, but leave the user's input queued until the call is over.
    ++d->blocking;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --d->blocking;
}

void QtPresentation::Beep(UINT)
{
    QApplication::beep();
}

void QtPresentation::WaitCursor(int depth)
{
    if (depth > 0 && !d->waitCursorShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        d->waitCursorShown = true;
    } else if (depth <= 0 && d->waitCursorShown) {
        QApplication::restoreOverrideCursor();
        d->waitCursorShown = false;
    }
}
