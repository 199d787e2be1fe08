#pragma once

class QWindow;

namespace zentrel::host {

// Keeps a window out of the task bar and the pager, or lets it back in, through the window
// manager's _NET_WM_STATE. Does nothing off X11.
void setSkipTaskbar(QWindow& window, bool skip);

}  // namespace zentrel::host
