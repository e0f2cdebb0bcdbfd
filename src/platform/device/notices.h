#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolv::platform {

// Local notifications: notices that the game posts to the system's tray itself, with no server. On a desktop a due
// notice goes to the desktop's notification service; with no real screen (tests, playtests) it only enters the tray
// kept here, which is also what a test reads.
class Notices {
 public:
  struct Channel {
    std::string id, name, description;
    int importance = 3;
  };
  struct Notice {
    int id = 0;
    std::string channel, title, text;
    double due = 0;  // seconds since 1970
    bool shown = false;
  };

  Notices();
  ~Notices();

  // Registering a channel again changes its name and description.
  void RegisterChannel(Channel channel);
  // Gives the notice's id. A notice on a channel that was never registered is not posted, and gives -1.
  int Post(const std::string& channel, const std::string& title, const std::string& text, double due);
  void Cancel(int id);
  // Takes the shown notices out of the tray.
  void ClearShown();
  // The notice that opened the game: none here, since a desktop opens nothing with one.
  std::optional<Notice> OpenedBy() const { return std::nullopt; }
  // A desktop needs no permission.
  bool HasPermission() const { return true; }

  const std::vector<Channel>& Channels() const { return channels_; }
  const std::vector<Notice>& Tray() const { return tray_; }

  // Shows the notices that are due. The platform calls it once a frame.
  void Pump(double now);

 private:
  void ShowOnDesktop(const Notice& notice);

  std::vector<Channel> channels_;
  std::vector<Notice> tray_;
  int lastId_ = 0;
  struct Bus;
  Bus* bus_ = nullptr;  // the desktop's session bus, once a notice needs it
  bool triedBus_ = false;
};

}  // namespace tolv::platform
