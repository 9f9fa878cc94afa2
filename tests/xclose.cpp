// Asks a window to close the way a window manager's close button does: a
// WM_DELETE_WINDOW client message, which the window must have announced in
// its WM_PROTOCOLS. Usage: xclose WINDOW_ID (decimal or 0x hexadecimal).

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Parses a window id, checks through takesDeleteWindow that the window lists WM_DELETE_WINDOW,
// then sends it that client message; each kind of failure exits with its own code below.
constexpr int kUsageError = 2;
constexpr int kNoDisplay = 3;
constexpr int kNotClosable = 4;

// Returns false when the window has no readable WM_PROTOCOLS; otherwise it scans every listed atom
// and frees the list Xlib allocated.
bool takesDeleteWindow(Display *display, Window window, Atom deleteWindow)
{
    Atom *protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == deleteWindow;
    XFree(protocols);
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return kUsageError;
    }
    char *end = nullptr;
    // Base 0 also reads a leading 0 as octal; end is checked so trailing text is rejected, and an
    // empty argument yields 0.
    const Window window = std::strtoul(argv[1], &end, 0);
    if (*end != '\0' || window == 0) {
        std::fprintf(stderr, "not a window id: %s\n", argv[1]);
        return kUsageError;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return kNoDisplay;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takesDeleteWindow(display, window, deleteWindow)) {
        std::fprintf(stderr, "window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        XCloseDisplay(display);
        return kNotClosable;
    }

    // Zeroing leaves the unused data words at zero.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Waits until the server has processed the send before the display is closed.
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
