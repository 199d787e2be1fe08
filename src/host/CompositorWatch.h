#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

namespace zentrel::host {

// Whether a compositing manager runs on the program's X screen: one owns the screen's
// _NET_WM_CM_S<number> selection. Without one, the clear parts of a window show black. Follows the
// owner through the X Fixes extension's selection events and logs each change in one line. Off
// X11 the desktop composes its windows itself. Main thread only.
class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  CompositorWatch();
  ~CompositorWatch() override;

  bool isRunning() const { return running; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void runningChanged();

 private:
  void follow(bool isRunning);

  bool running = true;
  std::uint32_t selection = 0;
  std::uint8_t selectionNotifyType = 0;
};

}  // namespace zentrel::host
