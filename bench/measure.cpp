/*
 * Times how long an action takes to get a named widget painted, and supplies the medians,
 * steady-clock conversions, resident memory and comparison window that the benchmark reports with.
 * Event watching covers the whole application from before the action until a call queued from the
 * widget's first paint runs. The PaintWatch has to exist before the action starts, so that a paint
 * the action itself causes is not missed. Its own event loop waits at most ten seconds.
 */
#include "measure.h"

#include "form2.h"
#include "forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPaintTimeoutMs = 10000;
constexpr double kNanosPerMilli = 1e6;
constexpr double kKiBPerMiB = 1024.0;

// The calculator window's frame: see Form::Form.
constexpr Qt::WindowFlags kFormFlags = Qt::Window | Qt::CustomizeWindowHint
                                       | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                       | Qt::WindowCloseButtonHint
                                       | Qt::MSWindowsFixedSizeDialogHint;

// Watches the whole application, because the widget may not exist yet when
// the watch starts (the help window is made by a click).
class PaintWatch final : public QObject
{
public:
    PaintWatch(const QString &widgetName, const std::function<void()> &atPaintEnd)
        : widgetName_(widgetName), atPaintEnd_(atPaintEnd)
    {
        qApp->installEventFilter(this);
        timer_.start();
    }

    // Runs the event loop until the paint is over; its time since the watch
    // started, in milliseconds, or a negative number on time-out.
    double wait()
    {
        // If the queued paintOver already ran while act processed events, the loop is skipped,
        // since its quit came too early to end it; on time-out paintedNs_ stays -1, giving a
        // negative result.
        if (paintedNs_ < 0) {
            QTimer::singleShot(kPaintTimeoutMs, &loop_, &QEventLoop::quit);
            loop_.exec();
        }
        return double(paintedNs_) / kNanosPerMilli;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && isTarget(watched)) {
            seen_ = true;
            // Queued, so the time is taken once the paint event and its flush have finished; seen_
            // keeps later paints from queueing again.
            QMetaObject::invokeMethod(this, [this] { paintOver(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool isTarget(QObject *watched) const
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->objectName() == widgetName_;
    }

    void paintOver()
    {
        paintedNs_ = timer_.nsecsElapsed();
        if (atPaintEnd_)
            atPaintEnd_();
        loop_.quit();
    }

    QString widgetName_;
    std::function<void()> atPaintEnd_;
    QElapsedTimer timer_;
    QEventLoop loop_;
    bool seen_ = false;
    qint64 paintedNs_ = -1;
};

} // namespace

double MillisToPaint(const QString &widgetName, const std::function<void()> &act,
                     const std::function<void()> &atPaintEnd)
{
    PaintWatch watch(widgetName, atPaintEnd);
    act();
    const double millis = watch.wait();
    if (millis < 0)
        qFatal("%s never painted", qPrintable(widgetName));
    return millis;
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    // With an even count this takes the upper of the two middle values: of 4 samples, the one at
    // index 2 after partial sorting.
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

double MillisBetween(SteadyTime from, SteadyTime to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<SteadyTime> ExecTime(const char *name)
{
    bool ok = false;
    const qint64 count = qEnvironmentVariable(name).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The count is in the clock's own units, matching the parent's time_since_epoch().count().
    return SteadyTime(SteadyClock::duration(count));
}

double ResidentMiB()
{
    // Where /proc is missing the reading is 0.0 rather than a failure.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0.0;
    // procfs files have no size, so read to the end rather than ask atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // A line such as "VmRSS:   12345 kB" yields 12345 / 1024, about 12.1 MiB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / kKiBPerMiB;
    }
    qFatal("no VmRSS in /proc/self/status");
}

QWidget *ShowBareWindow()
{
    // The same application font that the calculator's start sets, so both windows draw under one
    // font.
    QApplication::setFont(DefaultFont());
    auto *window = new QWidget(nullptr, kFormFlags);
    window->setObjectName(QStringLiteral("Bare"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(kForm2Definition.clientWidth / kTwipsPerPixel,
                         kForm2Definition.clientHeight / kTwipsPerPixel);
    auto *label = new QLabel(QStringLiteral("회복탄 회복량"), window);
    label->move(10, 10);
    auto *box = new QLineEdit(window);
    box->move(10, 40);
    window->show();
    return window;
}

void SettleEvents()
{
    // processEvents called outside an event loop does not run deferred deletes, so they are sent
    // first and closed windows are really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
