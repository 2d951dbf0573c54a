#pragma once

// JUCE 7.0.5 uses some window-manager atoms (WM_PROTOCOLS, WM_STATE, and for
// tooltips and menus _NET_WM_WINDOW_TYPE_COMBO and others) on a new window
// without checking that they exist, and on a bare X server with
// no window manager (Xvfb) they do not: the request fails and Xlib ends the
// process. Interning them on a connection held open while windows live
// avoids that. Create it before the framework first talks to X.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();
    WindowManagerAtoms(const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator=(const WindowManagerAtoms&) = delete;

private:
    void* display; // Xlib's Display, kept out of this header with its macros
};
