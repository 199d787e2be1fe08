#include "host/players/DesktopEntries.h"

// GIO alone here: its headers and Qt's keywords do not mix.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace zentrel::host {
namespace {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class Object>
using GObjectPointer = std::unique_ptr<Object, ObjectUnref>;

}  // namespace

std::string defaultApplicationFor(const std::string& mimeType) {
  gchar* contentType = g_content_type_from_mime_type(mimeType.c_str());
  if (!contentType) return {};
  const GObjectPointer<GAppInfo> application(g_app_info_get_default_for_type(contentType, FALSE));
  g_free(contentType);
  const char* id = application ? g_app_info_get_id(application.get()) : nullptr;
  return id ? id : "";
}

LaunchResult launchDesktopEntry(const std::string& desktopId, std::string& error) {
  const GObjectPointer<GDesktopAppInfo> entry(g_desktop_app_info_new(desktopId.c_str()));
  if (!entry) return LaunchResult::NotInstalled;
  // Started without a shell: the entry's command is split as the desktop entry format says.
  GError* failure = nullptr;
  if (g_app_info_launch(G_APP_INFO(entry.get()), nullptr, nullptr, &failure)) return LaunchResult::Started;
  error = failure ? failure->message : "unknown error";
  g_clear_error(&failure);
  return LaunchResult::Failed;
}

}  // namespace zentrel::host
