#include "program.h"

#include <QApplication>

int RunProgram(const ProgramDescription &program, int &argc, char **argv)
{
    QApplication application(argc, argv);
    // Lets desktops match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("morvessa"));
    // Before any widget exists: a box built under the toolkit's own default
    // font would load that face although it never draws with it.
    QApplication::setFont(DefaultFont());
    ShowNewForm(*program.startupForm());
    return QApplication::exec(); // quits when the last window closes
}
