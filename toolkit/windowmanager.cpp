/*
 * Tells whether a window manager is running by following the check window property from the X11
 * root windows. Without SORTELIA_XCB, or when Qt is not running on X11, it answers true without
 * asking. The connection is borrowed from Qt, while each reply is freed here.
 */
#include "toolkit/windowmanager.h"

#ifdef SORTELIA_XCB
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace tk {

#ifdef SORTELIA_XCB
namespace {

// The window that a WINDOW property of w names, or none.
xcb_window_t windowProperty(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property)
{
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), &error);
    xcb_window_t out = XCB_NONE;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&out, xcb_get_property_value(reply), sizeof out);
    std::free(reply);
    std::free(error);
    return out;
}

} // namespace
#endif

bool windowManagerRunning()
{
#ifdef SORTELIA_XCB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t *c = x11->connection();
    // A window manager names its check window on the root, and the check
    // window names itself.
    static const char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks only for an existing atom; if no client has created it, no window can carry the
    // property.
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kCheck - 1, kCheck), nullptr);
    const xcb_atom_t check = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (check == XCB_ATOM_NONE)
        return false;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const xcb_window_t child = windowProperty(c, it.data->root, check);
        // A manager that died may leave its property on the root; with its window gone, the second
        // lookup gives none and this root does not count.
        if (child != XCB_NONE && windowProperty(c, child, check) == child)
            return true;
    }
    return false;
#else
    return true;
#endif
}

} // namespace tk
