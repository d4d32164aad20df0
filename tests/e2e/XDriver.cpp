// Drives a program's window on a real X server the way a user would, for end-to-end tests:
//
//   xdriver wait TITLE [TIMEOUT_MS]   waits until a top-level window of that title is viewable
//   xdriver click TITLE X Y           clicks at X, Y inside the window (XTest, a real pointer)
//   xdriver close TITLE               asks the window to close, as a window manager's close does
//   xdriver pixel TITLE X Y           prints the colour at X, Y inside the window as RRGGBB
//   xdriver ink TITLE X Y W H         prints how many pixels of the rectangle differ from its
//                                     top-left pixel (how much is drawn on its background)
//
// Exits 0 on success, 1 when the window is not found or the request fails.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

std::optional<std::string> WindowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    return std::nullopt;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::optional<Window> FindWindow(Display* display, Window under, const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        const auto name = WindowTitle(display, children[i]);
        if (name && *name == title && Viewable(display, children[i])) {
            found = children[i];
        } else {
            found = FindWindow(display, children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool WindowOrigin(Display* display, Window window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                 &child) != 0;
}

// A whole-number argument; a malformed one ends the run rather than passing for 0.
int IntArgument(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end) {
        std::fprintf(stderr, "xdriver: \"%s\" is not a whole number\n", text);
        std::exit(2);
    }
    return value;
}

int Usage() {
    std::fprintf(stderr, "usage: xdriver wait|click|close|pixel TITLE [ARGS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    const std::string title = argv[2];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdriver: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);

    if (command == "wait") {
        const int timeoutMs = argc > 3 ? IntArgument(argv[3]) : 20000;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (FindWindow(display, root, title)) {
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::fprintf(stderr, "xdriver: no window \"%s\" within %d ms\n", title.c_str(), timeoutMs);
        return 1;
    }

    const auto window = FindWindow(display, root, title);
    if (!window) {
        std::fprintf(stderr, "xdriver: no window \"%s\"\n", title.c_str());
        return 1;
    }

    if (command == "click" && argc == 5) {
        int x = 0;
        int y = 0;
        if (!WindowOrigin(display, *window, x, y)) {
            return 1;
        }
        XTestFakeMotionEvent(display, -1, x + IntArgument(argv[3]), y + IntArgument(argv[4]), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 30);
        XSync(display, False);
    } else if (command == "close") {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = *window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, *window, False, NoEventMask, &event);
        XSync(display, False);
    } else if (command == "pixel" && argc == 5) {
        XImage* image = XGetImage(display, *window, IntArgument(argv[3]), IntArgument(argv[4]), 1,
                                  1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 1;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        std::printf("%06lX\n", pixel & 0xFFFFFFUL);
    } else if (command == "ink" && argc == 7) {
        const int w = IntArgument(argv[5]);
        const int h = IntArgument(argv[6]);
        XImage* image =
            XGetImage(display, *window, IntArgument(argv[3]), IntArgument(argv[4]),
                      static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 1;
        }
        const unsigned long background = XGetPixel(image, 0, 0);
        long ink = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ink += XGetPixel(image, x, y) != background ? 1 : 0;
            }
        }
        XDestroyImage(image);
        std::printf("%ld\n", ink);
    } else {
        XCloseDisplay(display);
        return Usage();
    }
    XCloseDisplay(display);
    return 0;
}
