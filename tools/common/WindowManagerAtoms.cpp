#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <initializer_list>

WindowManagerAtoms::WindowManagerAtoms() : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    for (const char* name :
         {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE", "_NET_WM_PING",
          "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"})
        XInternAtom(static_cast<Display*>(display), name, False);
    XSync(static_cast<Display*>(display), False);
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay(static_cast<Display*>(display));
}
