#pragma once

// Where a new top-level window opens. Qt centres a window that the program
// does not place itself; the program's windows take the place that the
// window system gives any new window instead.

class QWidget;

// Puts a top-level window that has not been shown yet where the window
// system puts a new window of its own accord. Where the system places a
// window only as it shows it (X11 window managers), Qt already leaves the
// place to it, and this does nothing.
void PlaceAsNewSystemWindow(QWidget &window);
