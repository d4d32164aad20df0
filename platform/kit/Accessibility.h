// What assistive tools (screen readers, voice control) see of a window, and the order in which
// the keyboard moves through its controls.
//
// Buttons and labels are announced by their current captions, as Qt announces them when no
// other name is forced on them. Controls that show no caption of their own are named by the
// caption that the window shows with them (Window::SetLabelledBy). The kit's window skin draws
// nothing, so it is left out of what assistive tools see; the top window is announced as a
// window, and a colour picker as a colour chooser whose value is its colour (0xRRGGBB), which a
// tool can set as a pick would.
#pragma once

#include <QRect>
#include <cstddef>
#include <span>
#include <vector>

class QWidget;

namespace platform {

// Installs the kit's accessibility interfaces. Call once, before any window is shown.
void InstallAccessibility();

// Marks a top-level widget as a form's window for assistive tools.
void MarkFormWindow(QWidget* window);

// The indices of `places` in the order a reader meets them: the window falls into columns at
// every vertical gap that no place bridges, read left to right; each column line by line from
// the top, and each line from the left. A place joins a line when its top lies above the middle
// of the line's first place.
std::vector<std::size_t> ReadingOrder(std::span<const QRect> places);

// Chains the widgets' keyboard focus in reading order of their geometry, and gives the first
// the focus that the window starts with. An edit box that starts with the focus has its text
// selected, so typing replaces it.
void ChainFocusInReadingOrder(std::span<QWidget* const> widgets);

} // namespace platform
