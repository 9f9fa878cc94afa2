#include "program.h"

#include <QApplication>

int RunProgram(const ProgramDescription &program, int &argc, char **argv)
{
    QApplication application(argc, argv);
    // Lets desktops match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("morvessa"));
    ShowNewForm(*program.startupForm());
    return QApplication::exec(); // quits when the last window closes
}
