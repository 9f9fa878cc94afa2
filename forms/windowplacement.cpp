#include "windowplacement.h"

// Window managers place a new window that carries no position of its own,
// and Qt gives it none.
void PlaceAsNewSystemWindow(QWidget &) {}
