/*
 * Starts the program with a new Form2 as its first window, single-threaded, under the Korean
 * language id.
 */
#include "form2.h"
#include "program.h"
#include "version.h"

namespace {

constexpr ProgramDescription kProgram{
    .startupForm = [] { return static_cast<Form *>(new Form2); },
    .threading = ThreadingModel::SingleThreaded,
    .languageId = 0x0412, // Korean
    .description = kProgramLongName,
};

} // namespace

int main(int argc, char *argv[])
{
    return RunProgram(kProgram, argc, argv);
}
