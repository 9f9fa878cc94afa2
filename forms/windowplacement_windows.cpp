#include "windowplacement.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

// Windows decides where a new overlapped window goes when it is created with
// CW_USEDEFAULT (a cascade on the primary monitor). Qt never asks for that
// for a window of a known size, so a hidden window of the plainest kind asks
// for it and goes again at once; the window then takes its place, in the
// system's own pixels and frame, which Qt reads back as the window moves.
void PlaceAsNewSystemWindow(QWidget &window)
{
    // Only the Windows platform's windows are system windows; on another
    // (offscreen, in tests) the window's id is no window handle at all.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (!probe)
        return; // Qt's own place, then
    RECT frame{};
    const bool known = GetWindowRect(probe, &frame);
    DestroyWindow(probe);
    if (known)
        SetWindowPos(reinterpret_cast<HWND>(window.winId()), nullptr, frame.left, frame.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
