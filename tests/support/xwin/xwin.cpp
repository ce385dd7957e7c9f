// Small X11 tool for the end-to-end test: waits for a top-level window whose
// title contains a text, or asks it to close as its close box would.
//   xwin wait TEXT TIMEOUT_MS   prints the milliseconds it waited; exit 1 on time-out
//   xwin close TEXT             sends WM_DELETE_WINDOW; exit 1 when not found
//   xwin frame TEXT             prints "x y width height" of the window's outer frame (the
//                               window itself where no window manager framed it), then the
//                               screen's "width height"; exit 1 when not found
//   xwin wm TIMEOUT_MS          waits until a window manager runs; exit 1 on time-out
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string windowTitle(Display *d, Window w)
{
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
        return title;
    }
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

Window find(Display *d, Window w, const char *text)
{
    XWindowAttributes attrs;
    if (XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable
        && windowTitle(d, w).find(text) != std::string::npos)
        return w;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = find(d, children[i], text);
    if (children)
        XFree(children);
    return found;
}

// The window's ancestor just below the root: the frame a window manager put it in, or itself.
Window outermost(Display *d, Window w)
{
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n))
            return w;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "wm") == 0) {
        Display *d = XOpenDisplay(nullptr);
        if (!d)
            return 2;
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        const long timeout = std::atol(argv[2]);
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char *data = nullptr;
            const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                                  &format, &count, &after, &data) == Success
                               && data && count == 1;
            if (data)
                XFree(data);
            if (found) {
                XCloseDisplay(d);
                return 0;
            }
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeout)) {
                XCloseDisplay(d);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: xwin wait TEXT TIMEOUT_MS | xwin close TEXT | xwin frame TEXT | xwin wm TIMEOUT_MS\n");
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xwin: no display\n");
        return 2;
    }
    const char *text = argv[2];
    if (std::strcmp(argv[1], "wait") == 0) {
        const long timeout = argc > 3 ? std::atol(argv[3]) : 10000;
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const long waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start).count();
            if (find(d, DefaultRootWindow(d), text)) {
                std::printf("%ld\n", waited);
                XCloseDisplay(d);
                return 0;
            }
            if (waited > timeout) {
                XCloseDisplay(d);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (std::strcmp(argv[1], "frame") == 0) {
        const Window w = find(d, DefaultRootWindow(d), text);
        if (!w) {
            XCloseDisplay(d);
            return 1;
        }
        Window root;
        int x, y;
        unsigned int width, height, border, depth;
        XGetGeometry(d, outermost(d, w), &root, &x, &y, &width, &height, &border, &depth);
        std::printf("%d %d %u %u %d %d\n", x, y, width + 2 * border, height + 2 * border,
                    DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
        XCloseDisplay(d);
        return 0;
    }
    if (std::strcmp(argv[1], "close") == 0) {
        Window w = find(d, DefaultRootWindow(d), text);
        if (!w) {
            XCloseDisplay(d);
            return 1;
        }
        XEvent ev {};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &ev);
        XFlush(d);
        XCloseDisplay(d);
        return 0;
    }
    XCloseDisplay(d);
    return 2;
}
