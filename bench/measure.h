#pragma once

// Measuring tools of the benchmark program: the time from a window's show to
// its first finished paint, medians, and the process's resident memory.

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// Milliseconds from the start of `act` (which shows a window, or changes one)
// to the end of the next paint of the widget named `widgetName`.
//
// A window paints itself and every dirty child, then flushes to the screen,
// all within the one event that delivers the first paint; so a call queued
// from that paint runs once the window stands painted on screen. Events that
// the paint itself posts (a form's icon) come after it, yet may run before
// this returns: `atPaintEnd`, if given, runs right at the end of the paint.
double MillisToPaint(const QString &widgetName, const std::function<void()> &act,
                     const std::function<void()> &atPaintEnd = {});

double Median(std::vector<double> samples);

// A clock that every process of the machine shares, so that a child can take
// the time since its parent started it.
using SteadyClock = std::chrono::steady_clock;
using SteadyTime = SteadyClock::time_point;

double MillisBetween(SteadyTime from, SteadyTime to);

// The time that the environment variable `name` holds, as a count of the
// steady clock; none when it is missing or no number.
std::optional<SteadyTime> ExecTime(const char *name);

// VmRSS of this process, in MiB.
double ResidentMiB();

// The comparison window, named "Bare": one label and one box, with the frame,
// size and font of the calculator window, so that only the calculator's own
// work differs. The font is the application's, as a lean Qt program sets it,
// so that no widget loads a face that is never drawn.
QWidget *ShowBareWindow();

// Runs the event loop until deferred deletes (closed windows) are done.
void SettleEvents();
