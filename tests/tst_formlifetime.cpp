// A window that is still open when the application object goes: the form
// instance that holds it must release it while widgets can still be released,
// not crash the program on its way out. Each case runs in an application of
// its own, since ending the application is what it tests.

#include "form3.h"
#include "forms.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>

namespace {

// Runs an application that opens the help window through its form instance,
// as "도움말" does, and ends with the window still open. True when the
// window was released with the application.
bool windowGoesWithApplication(int argc, char **argv, bool paintFirst)
{
    QPointer<Form> window;
    bool released = false;
    {
        QApplication application(argc, argv);
        FormInstanceSlot helpWindow;
        CreateFormInstance(&BuildForm3, helpWindow);
        Show(*helpWindow);
        window = helpWindow->window();
        if (!window)
            return false;
        QObject::connect(window, &QObject::destroyed, [&released] { released = true; });
        if (paintFirst)
            QCoreApplication::processEvents();
    }
    return released && window.isNull();
}

} // namespace

int main(int argc, char *argv[])
{
    int failed = 0;
    for (const bool paintFirst : {false, true}) {
        const bool ok = windowGoesWithApplication(argc, argv, paintFirst);
        std::printf("%s: help window open at exit, %s\n", ok ? "PASS" : "FAIL",
                    paintFirst ? "after its first paint" : "before any event");
        failed += ok ? 0 : 1;
    }
    std::printf("%d passed, %d failed\n", 2 - failed, failed);
    return failed == 0 ? 0 : 1;
}
