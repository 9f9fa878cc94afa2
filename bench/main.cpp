// Timings and memory of the calculator, printed as Markdown table rows.
//
//   morvessa_bench                 every measurement below, each in a fresh process
//   morvessa_bench clicks          "계산" through the window, and the computation alone
//   morvessa_bench startup [runs]  first paint of the calculator against a bare window,
//                                  each in a fresh process: from a ready QApplication
//                                  and from exec, and resident memory then
//   morvessa_bench help            first open and reopen of the help window
//   morvessa_bench memory          resident memory with both windows open
//
// Without a display it runs on Qt's offscreen platform; set QT_QPA_PLATFORM=xcb
// and DISPLAY to measure on an X server.

#include "measure.h"

#include "conversions.h"
#include "form2.h"
#include "form3.h"
#include "healing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kClickSamples = 2000;
constexpr int kComputeSamples = 200;
constexpr int kComputesPerSample = 500;
constexpr int kStartupRuns = 15;
constexpr int kReopenCycles = 30;
constexpr double kNanosPerMicro = 1e3;
constexpr double kMicrosPerMilli = 1e3;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr std::u16string_view kResultPicture = u"##########";
// The steady clock's count as the parent started a start-up child.
constexpr const char *kExecTimeVariable = "MORVESSA_BENCH_EXEC_TIME";

// Keeps the optimiser from dropping the computation whose result nobody reads.
volatile qsizetype gSink = 0;

void row(const char *figure, const QString &value)
{
    std::printf("| %s | %s |\n", figure, qPrintable(value));
    std::fflush(stdout);
}

QString millis(double ms) { return QString::number(ms, 'f', 2) + QStringLiteral(" ms"); }

QString micros(double us) { return QString::number(us, 'f', 1) + QStringLiteral(" µs"); }

QString mebibytes(double mib) { return QString::number(mib, 'f', 1) + QStringLiteral(" MiB"); }

// The program's start before its first window, as RunProgram does it.
void startAsTheProgram() { QApplication::setFont(DefaultFont()); }

// The calculator window, shown and painted, with the worked example typed in.
Form2 *openCalculator(FormInstanceSlot &helpWindow)
{
    startAsTheProgram();
    Form2 *form = nullptr;
    MillisToPaint(QStringLiteral("Form2"), [&] {
        form = new Form2(helpWindow);
        ShowNewForm(*form);
    });
    // What follows the first paint (the window icon) runs long before a user
    // could click, so it is not left to fall into the next measurement.
    QCoreApplication::processEvents();
    FormControl<QLineEdit>(*form, "T1")->setText(QStringLiteral("1995"));
    FormControl<QLineEdit>(*form, "T2")->setText(QStringLiteral("1003"));
    return form;
}

void clickThroughWindow()
{
    FormInstanceSlot helpWindow;
    std::unique_ptr<Form2> form(openCalculator(helpWindow));
    auto *calculate = FormControl<QPushButton>(*form, "Co1");
    std::vector<double> handler;
    std::vector<double> painted;
    for (int i = 0; i < kClickSamples; ++i) {
        QElapsedTimer timer;
        timer.start();
        calculate->click();
        handler.push_back(double(timer.nsecsElapsed()) / kNanosPerMicro);
        // A click sets each result label twice (the plain number, then the
        // whole one), so every click repaints the labels, L13 among them.
        painted.push_back(kMicrosPerMilli
                          * MillisToPaint(QStringLiteral("L13"), [&] { calculate->click(); }));
    }
    if (FormControl<QLabel>(*form, "La13")->text() != QStringLiteral("4466"))
        qFatal("the window shows no results");
    row("click \"계산\": handler, 14 captions (median)", micros(Median(handler)));
    row("click \"계산\" to results painted (median)", micros(Median(painted)));
}

qsizetype computeCaptions()
{
    const healing::Result result = healing::Compute(u"1995", u"1003");
    qsizetype length = 0;
    for (const double value : result.values)
        length += FormatByPicture(*TextToSingle(DoubleToText(value)), kResultPicture).size();
    return length;
}

void computeAlone()
{
    std::vector<double> samples;
    for (int i = 0; i < kComputeSamples; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (int j = 0; j < kComputesPerSample; ++j)
            gSink = gSink + computeCaptions();
        samples.push_back(double(timer.nsecsElapsed()) / kNanosPerMicro / kComputesPerSample);
    }
    row("computation and 14 captions, no widgets (median)", micros(Median(samples)));
}

// The window stays open until the process ends.
double firstPaintOf(const QString &which, const std::function<void()> &atPaintEnd)
{
    if (which == QStringLiteral("bare"))
        return MillisToPaint(QStringLiteral("Bare"), [] { ShowBareWindow(); }, atPaintEnd);
    return MillisToPaint(QStringLiteral("Form2"), [] {
        startAsTheProgram();
        ShowNewForm(*new Form2);
    }, atPaintEnd);
}

// What one start-up in a fresh process took: from a ready QApplication and
// from the parent's exec to the end of the first paint, from exec to main(),
// and the resident memory at the end of the first paint.
struct FirstPaint
{
    double readyMs;
    double wholeMs;
    double toMainMs;
    double residentMiB;
};

// One start-up in this process, for `startup` to collect. `started` is the
// steady clock at the parent's exec, `mainEntered` the clock as main() began.
int firstPaintChild(const QString &which, SteadyTime started, SteadyTime mainEntered)
{
    // Taken as the paint ends: what the window does after it (setting its
    // icon) is no part of the start.
    SteadyTime painted;
    double residentMiB = 0.0;
    const double readyMs = firstPaintOf(which, [&] {
        painted = SteadyClock::now();
        residentMiB = ResidentMiB();
    });
    std::printf("%.3f %.3f %.3f %.3f\n", readyMs, MillisBetween(started, painted),
                MillisBetween(started, mainEntered), residentMiB);
    return 0;
}

FirstPaint firstPaintInFreshProcess(const QString &which)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Taken last, so that only the start of the child itself lies between
    // this time and its exec.
    const auto now = SteadyClock::now().time_since_epoch().count();
    environment.insert(QString::fromLatin1(kExecTimeVariable), QString::number(now));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("first-paint"), which});
    if (!child.waitForFinished() || child.exitCode() != 0)
        qFatal("the start-up run of %s failed", qPrintable(which));
    const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
    if (figures.size() != 4)
        qFatal("the start-up run of %s printed no figures", qPrintable(which));
    return {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble(),
            figures[3].toDouble()};
}

// Medians of one figure of the runs.
double medianOf(const std::vector<FirstPaint> &runs, double FirstPaint::*figure)
{
    std::vector<double> values;
    for (const FirstPaint &run : runs)
        values.push_back(run.*figure);
    return Median(values);
}

QString times(double ratio) { return QString::number(ratio, 'f', 2) + QStringLiteral("x"); }

// The ratio of one figure within each pair of runs, calculator over bare: a
// pair runs back to back, so it shares the machine's mood of the moment,
// which on this shared machine swings by half from one second to the next.
// The median of the pairs' ratios, and the middle half of them.
QString pairedRatio(const std::vector<FirstPaint> &bare, const std::vector<FirstPaint> &calculator,
                    double FirstPaint::*figure)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < bare.size() && i < calculator.size(); ++i)
        ratios.push_back(calculator[i].*figure / (bare[i].*figure));
    std::sort(ratios.begin(), ratios.end());
    if (ratios.empty())
        return {};
    const auto quartile = [&](std::size_t q) { return ratios[(ratios.size() - 1) * q / 4]; };
    return times(Median(ratios)) + QStringLiteral(" (middle half %1–%2)")
                                       .arg(times(quartile(1)), times(quartile(3)));
}

// Each window in a fresh process, alternating and the bare window first, so
// that neither pays more of the process's first-use costs (font database,
// platform plugin state) or of the machine's load than the other.
void startup(int runs)
{
    std::vector<FirstPaint> bare;
    std::vector<FirstPaint> calculator;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(firstPaintInFreshProcess(QStringLiteral("bare")));
        calculator.push_back(firstPaintInFreshProcess(QStringLiteral("calculator")));
    }
    const auto readyBare = medianOf(bare, &FirstPaint::readyMs);
    const auto readyCalculator = medianOf(calculator, &FirstPaint::readyMs);
    const auto wholeBare = medianOf(bare, &FirstPaint::wholeMs);
    const auto wholeCalculator = medianOf(calculator, &FirstPaint::wholeMs);
    const auto memoryBare = medianOf(bare, &FirstPaint::residentMiB);
    const auto memoryCalculator = medianOf(calculator, &FirstPaint::residentMiB);
    row("bare window, ready QApplication to first paint (median)", millis(readyBare));
    row("calculator window, ready QApplication to first paint (median)",
        millis(readyCalculator));
    row("calculator / bare, from a ready QApplication (median of pairs)",
        pairedRatio(bare, calculator, &FirstPaint::readyMs));
    row("bare window, exec to first paint (median)", millis(wholeBare));
    row("calculator window, exec to first paint (median)", millis(wholeCalculator));
    row("calculator / bare, whole process (median of pairs)",
        pairedRatio(bare, calculator, &FirstPaint::wholeMs));
    std::vector<FirstPaint> both = bare;
    both.insert(both.end(), calculator.begin(), calculator.end());
    row("of which exec to main(), either window (median)",
        millis(medianOf(both, &FirstPaint::toMainMs)));
    row("resident memory at first paint, bare window (median)", mebibytes(memoryBare));
    row("resident memory at first paint, calculator window (median)",
        mebibytes(memoryCalculator));
    row("difference at first paint", mebibytes(memoryCalculator - memoryBare));
}

QLabel *background(const Form &form, const char *name) { return FormControl<QLabel>(form, name); }

// The help window's background and skill pictures, by cache key: a picture
// decoded anew would come with a new key.
std::pair<qint64, qint64> helpPictures(const FormInstanceSlot &helpWindow)
{
    const Form &window = *helpWindow->window();
    return {background(window, "Image2")->pixmap().cacheKey(),
            FormControl<QLabel>(window, "Image1")->pixmap().cacheKey()};
}

void closeHelp(const FormInstanceSlot &helpWindow)
{
    helpWindow->window()->close();
    while (helpWindow->window())
        SettleEvents();
}

void help()
{
    FormInstanceSlot helpWindow;
    std::unique_ptr<Form2> form(openCalculator(helpWindow));
    auto *command1 = FormControl<QPushButton>(*form, "Command1");
    const auto openHelp = [&] {
        return MillisToPaint(QStringLiteral("Form3"), [&] { command1->click(); });
    };

    const double first = openHelp();
    const auto pictures = helpPictures(helpWindow);
    bool shared = true;
    std::vector<double> reopen;
    for (int i = 0; i < kReopenCycles; ++i) {
        closeHelp(helpWindow);
        reopen.push_back(openHelp());
        shared = shared && helpPictures(helpWindow) == pictures;
    }
    row("help window, first open to first paint", millis(first));
    row("help window, reopen after close to first paint (median)", millis(Median(reopen)));
    row("pictures decoded once for every help window", shared ? "yes" : "NO");
}

double pixmapMiB(const QPixmap &pixmap)
{
    return double(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / kBytesPerMiB;
}

// Each window in turn, so that the help window's share shows on its own.
void memory()
{
    std::unique_ptr<QWidget> bare;
    MillisToPaint(QStringLiteral("Bare"), [&] { bare.reset(ShowBareWindow()); });
    const double bareMiB = ResidentMiB();
    FormInstanceSlot helpWindow;
    std::unique_ptr<Form2> form(openCalculator(helpWindow));
    const double calculatorMiB = ResidentMiB();
    MillisToPaint(QStringLiteral("Form3"),
                  [&] { FormControl<QPushButton>(*form, "Command1")->click(); });
    const double bothMiB = ResidentMiB();

    row("resident memory, bare window", mebibytes(bareMiB));
    row("resident memory, bare, calculator and help windows", mebibytes(bothMiB));
    row("difference: calculator and help windows", mebibytes(bothMiB - bareMiB));
    row("of which the help window", mebibytes(bothMiB - calculatorMiB));
    // Each window holds the part of the background that it shows.
    row("decoded background: the calculator's part, the help window's",
        mebibytes(pixmapMiB(background(*form, "Image1")->pixmap())) + QStringLiteral(", ")
            + mebibytes(pixmapMiB(background(*helpWindow->window(), "Image2")->pixmap())));
}

int runEverything()
{
    for (const char *what : {"clicks", "startup", "help", "memory"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(what)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: morvessa_bench [clicks | startup [runs] | help | memory]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const SteadyTime mainEntered = SteadyClock::now();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    if (command.isEmpty()) {
        std::printf("| figure | value |\n|---|---|\n");
        std::fflush(stdout); // before the children write to the same output
        return runEverything();
    }
    if (command == QStringLiteral("clicks")) {
        clickThroughWindow();
        computeAlone();
    } else if (command == QStringLiteral("startup")) {
        startup(args.size() > 1 ? args[1].toInt() : kStartupRuns);
    } else if (command == QStringLiteral("first-paint") && args.size() == 2) {
        const auto started = ExecTime(kExecTimeVariable);
        if (!started)
            return usage();
        return firstPaintChild(args[1], *started, mainEntered);
    } else if (command == QStringLiteral("help")) {
        help();
    } else if (command == QStringLiteral("memory")) {
        memory();
    } else {
        return usage();
    }
    return 0;
}
