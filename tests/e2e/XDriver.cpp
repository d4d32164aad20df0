// Drives a program's window on a real X server the way a user would, for end-to-end tests:
//
//   xdriver wait TITLE [TIMEOUT_MS]   waits until a top-level window of that title is viewable
//   xdriver click TITLE X Y           clicks at X, Y inside the window (XTest, a real pointer)
//   xdriver close TITLE               asks the window to close, as a window manager's close does
//   xdriver pixel TITLE X Y           prints the colour at X, Y inside the window as RRGGBB
//   xdriver ink TITLE X Y W H         prints how many pixels of the rectangle differ from its
//                                     top-left pixel (how much is drawn on its background)
//   xdriver near TITLE X Y W H TOLERANCE RRGGBB...
//                                     prints, for each colour, how many pixels of the rectangle
//                                     lie within TOLERANCE of it in every channel: text drawn in
//                                     a colour keeps it in its strokes' cores, while its
//                                     anti-aliased edges blend towards the background
//   xdriver keys TEXT                 gives every character of TEXT (UTF-8) that no key types yet a
//                                     key of its own, on a keycode that has none, for typing tools
//                                     that press keys; see BindKeys
//   xdriver info TITLE                prints the window's id, its place on the screen, its size
//                                     and the process id it names (_NET_WM_PID, -1 when none):
//                                     ID X Y W H PID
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
#include <vector>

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

long CardinalProperty(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32) {
            value = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return value;
}

bool ParseColour(const char* text, unsigned long& colour) {
    char* end = nullptr;
    colour = std::strtoul(text, &end, 16);
    return end != text && *end == '\0' && std::strlen(text) == 6;
}

int Channel(unsigned long colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFFUL);
}

bool Near(unsigned long a, unsigned long b, int tolerance) {
    for (const int shift : {0, 8, 16}) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}

bool WindowOrigin(Display* display, Window window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                 &child) != 0;
}

// Decodes UTF-8 into code points; a malformed byte stands for itself.
std::vector<unsigned long> CodePoints(const std::string& text) {
    std::vector<unsigned long> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80       ? 1
                           : byte >> 5 == 6  ? 2
                           : byte >> 4 == 14 ? 3
                           : byte >> 3 == 30 ? 4
                                             : 0;
        if (length <= 1 || i + static_cast<std::size_t>(length) > text.size()) {
            points.push_back(byte);
            ++i;
            continue;
        }
        unsigned long point = byte & (0x7FU >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) |
                    (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3FU);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// A typing tool that finds no key for a character binds it to a spare key for one press and
// unbinds it right after. A program still busy with an earlier key (namescore-d starts its
// typing sound at every change) reads the press only after the key means something else, and
// so loses or swaps characters. Keys bound here beforehand stay bound, and the tool finds them.
int BindKeys(Display* display, const std::string& text) {
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode),
                                      maxKeycode - minKeycode + 1, &perKeycode);
    if (map == nullptr) {
        return 1;
    }
    const auto bound = [&](KeySym keysym) {
        for (int i = 0; i < (maxKeycode - minKeycode + 1) * perKeycode; ++i) {
            if (map[i] == keysym) {
                return true;
            }
        }
        return false;
    };
    int next = minKeycode;
    int result = 0;
    for (const unsigned long point : CodePoints(text)) {
        // Latin-1 characters are their own keysyms; the rest of Unicode sits above 0x1000000.
        const KeySym keysym = point < 0x100 ? point : 0x1000000UL | point;
        if (point < 0x80 || bound(keysym)) {
            continue;
        }
        while (next <= maxKeycode) {
            bool empty = true;
            for (int k = 0; k < perKeycode; ++k) {
                empty = empty && map[(next - minKeycode) * perKeycode + k] == NoSymbol;
            }
            if (empty) {
                break;
            }
            ++next;
        }
        if (next > maxKeycode) {
            std::fprintf(stderr, "xdriver: no spare key left for U+%04lX\n", point);
            result = 1;
            break;
        }
        KeySym syms[2] = {keysym, keysym};
        XChangeKeyboardMapping(display, next, 2, syms, 1);
        for (int k = 0; k < perKeycode; ++k) {
            map[(next - minKeycode) * perKeycode + k] = k < 2 ? keysym : NoSymbol;
        }
        ++next;
    }
    XFree(map);
    XSync(display, False);
    return result;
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
    std::fprintf(stderr,
                 "usage: xdriver wait|click|close|pixel|ink|near|info TITLE [ARGS] | keys TEXT\n");
    return 2;
}

} // namespace

namespace {

// One command on an open display; every path out of here leaves the display to be closed.
int Drive(Display* display, const std::string& command, const std::string& title, int argc,
          char** argv) {
    const Window root = DefaultRootWindow(display);

    if (command == "keys") {
        return BindKeys(display, title);
    }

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
    } else if (command == "near" && argc >= 9) {
        const int w = IntArgument(argv[5]);
        const int h = IntArgument(argv[6]);
        const int tolerance = IntArgument(argv[7]);
        std::vector<unsigned long> colours;
        for (int i = 8; i < argc; ++i) {
            unsigned long colour = 0;
            if (!ParseColour(argv[i], colour)) {
                std::fprintf(stderr, "xdriver: %s is not a colour RRGGBB\n", argv[i]);
                return 2;
            }
            colours.push_back(colour);
        }
        XImage* image =
            XGetImage(display, *window, IntArgument(argv[3]), IntArgument(argv[4]),
                      static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 1;
        }
        std::vector<long> counts(colours.size(), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFFUL;
                for (std::size_t i = 0; i < colours.size(); ++i) {
                    counts[i] += Near(pixel, colours[i], tolerance) ? 1 : 0;
                }
            }
        }
        XDestroyImage(image);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            std::printf("%s%ld", i == 0 ? "" : " ", counts[i]);
        }
        std::printf("\n");
    } else if (command == "info") {
        XWindowAttributes attributes;
        int x = 0;
        int y = 0;
        if (XGetWindowAttributes(display, *window, &attributes) == 0 ||
            !WindowOrigin(display, *window, x, y)) {
            return 1;
        }
        std::printf("%lu %d %d %d %d %ld\n", static_cast<unsigned long>(*window), x, y,
                    attributes.width, attributes.height,
                    CardinalProperty(display, *window, "_NET_WM_PID"));
    } else {
        return Usage();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdriver: no X display\n");
        return 1;
    }
    const int result = Drive(display, argv[1], argv[2], argc, argv);
    XCloseDisplay(display);
    return result;
}
