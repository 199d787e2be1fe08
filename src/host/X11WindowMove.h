#pragma once

#include <QPoint>

class QWindow;

namespace zentrel::host {

// Hands the move of `window` to the window manager (_NET_WM_MOVERESIZE) while the first button is
// held, from `press`, where that button went down, in root coordinates: the window then follows
// the pointer's whole way from the press, however late the window manager takes it over. False
// off X11 or when the window manager moves no windows for programs.
bool startWindowManagerMove(QWindow& window, QPoint press);

}  // namespace zentrel::host
