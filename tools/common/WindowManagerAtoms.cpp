/*
 * Opens its own connection to the X server named by DISPLAY. On that connection it interns a fixed
 * list of window-manager and desktop atom names, creating any the server lacks, then waits until
 * the server has handled them. The connection stays open for the object's lifetime and the
 * destructor closes it. When no display can be opened, the object holds null and does nothing in
 * either step.
 */
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <initializer_list>

// XOpenDisplay(nullptr) uses the DISPLAY environment variable.
WindowManagerAtoms::WindowManagerAtoms() : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    // Every atom the framework asks for only if it exists, the temporary
    // windows' too (a tooltip or menu shown while a window is open).
    for (const char* name : {"WM_PROTOCOLS",
                             "WM_DELETE_WINDOW",
                             "WM_TAKE_FOCUS",
                             "WM_STATE",
                             "WM_CHANGE_STATE",
                             "_NET_WM_PING",
                             "_NET_WM_STATE",
                             "_NET_WM_WINDOW_TYPE",
                             "_NET_WM_WINDOW_TYPE_NORMAL",
                             "_NET_WM_WINDOW_TYPE_COMBO",
                             "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
                             "_NET_WM_STATE_SKIP_TASKBAR",
                             "_NET_WM_STATE_ABOVE",
                             "_NET_WM_STATE_HIDDEN",
                             "_NET_WM_STATE_FULLSCREEN",
                             "_NET_WM_STATE_MAXIMIZED_HORZ",
                             "_NET_WM_STATE_MAXIMIZED_VERT",
                             "_MOTIF_WM_HINTS",
                             "_NET_WM_ALLOWED_ACTIONS",
                             "_NET_WM_ACTION_RESIZE",
                             "_NET_WM_ACTION_FULLSCREEN",
                             "_NET_WM_ACTION_MINIMIZE",
                             "_NET_WM_ACTION_CLOSE",
                             "_NET_WM_USER_TIME",
                             "_NET_ACTIVE_WINDOW",
                             "_NET_WM_PID",
                             "_NET_WM_ICON",
                             "_NET_FRAME_EXTENTS",
                             "_NET_WORKAREA",
                             "XdndAware",
                             "UTF8_STRING"})
        XInternAtom(static_cast<Display*>(display), name, False);
    // A round trip that returns once the server has processed every intern request; False keeps
    // any queued events.
    XSync(static_cast<Display*>(display), False);
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay(static_cast<Display*>(display));
}
