/*
 * Keeps channels and a tray of notices in memory, and shows each notice once when its time has
 * come. Post only queues; Pump compares due times with the clock value it is given, marks a notice
 * as shown and, on a real screen, sends it over D-Bus. A shown notice stays in the tray until
 * ClearShown or Cancel takes it out.
 */
#include "platform/device/notices.h"

#include <SDL.h>
#include <gio/gio.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace tolv::platform {
namespace {

bool HasScreen() {
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name ? name : "";
  return !driver.empty() && driver != "dummy" && driver != "offscreen";
}

}  // namespace

// Defined here so that the header needs nothing from GLib.
struct Notices::Bus {
  GDBusConnection* connection = nullptr;
};

Notices::Notices() = default;

Notices::~Notices() {
  // g_bus_get_sync gave a reference of our own to a shared connection, so it is released, not
  // closed.
  if (bus_ && bus_->connection) g_object_unref(bus_->connection);
  delete bus_;
}

void Notices::RegisterChannel(Channel channel) {
  const auto same = std::ranges::find(channels_, channel.id, &Channel::id);
  if (same != channels_.end()) {
    *same = std::move(channel);
  } else {
    channels_.push_back(std::move(channel));
  }
}

int Notices::Post(const std::string& channel, const std::string& title, const std::string& text, double due) {
  if (std::ranges::find(channels_, channel, &Channel::id) == channels_.end()) return -1;
  // Ids count up from 1 and are not reused after Cancel, so -1 cannot be mistaken for one.
  tray_.push_back({++lastId_, channel, title, text, due});
  return lastId_;
}

void Notices::Cancel(int id) {
  std::erase_if(tray_, [id](const Notice& each) { return each.id == id; });
}

void Notices::ClearShown() {
  std::erase_if(tray_, [](const Notice& each) { return each.shown; });
}

void Notices::Pump(double now) {
  for (Notice& notice : tray_) {
    if (notice.shown || notice.due > now) continue;
    notice.shown = true;
    if (HasScreen()) ShowOnDesktop(notice);
  }
}

// Through the desktop's notification service on the session bus, without waiting for its answer.
void Notices::ShowOnDesktop(const Notice& notice) {
  // The bus is tried once, at the first notice to be shown, and that call blocks. A failure is
  // remembered, so later notices cost nothing.
  if (!std::exchange(triedBus_, true)) {
    GError* error = nullptr;
    bus_ = new Bus{g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)};
    if (error) {
      engine::Log::Info("No desktop notifications: {}", error->message);
      g_error_free(error);
    }
  }
  if (!bus_ || !bus_->connection) return;
  // Both builders stay empty: no actions and no hints. g_variant_new consumes them.
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_dbus_connection_call(
      bus_->connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", "Tolv", 0u, "", notice.title.c_str(), notice.text.c_str(), &actions, &hints, -1),
      nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

}  // namespace tolv::platform
