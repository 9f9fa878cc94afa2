#pragma once

// What the process hands to the runtime at start.

#include "forms.h"

#include <string_view>

enum class ThreadingModel { SingleThreaded };

struct ProgramDescription
{
    FormBuilder startupForm;   // built, loaded and shown at start
    ThreadingModel threading;  // every window and handler lives on the GUI thread
    quint16 languageId;        // Windows language identifier of the captions
    std::u16string_view description; // the program's long name; no window shows it
};

// Shows the start-up window and runs the event loop until the last window
// closes; returns the exit status for main.
int RunProgram(const ProgramDescription &program, int &argc, char **argv);
