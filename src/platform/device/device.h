#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace tolv::platform {

class WebClient;

// The machine that the game runs on. With no real screen (tests, playtests) it is a fixed, quiet one: English, fully
// bright, with a clipboard of its own, opening nothing.
class Device {
 public:
  Device(const WebClient& web, std::string unique_id) : web_(web), uniqueId_(std::move(unique_id)) {}

  // "1.0.0"
  static std::string_view Version();
  // Rises with every release.
  static int VersionCode();

  const std::string& UniqueId() const { return uniqueId_; }
  // "en", "pt-BR"
  std::string Language() const;
  // "Europe/Oslo"; empty if unknown.
  std::string TimeZone() const;
  // 0..1; 1 if the screen does not tell.
  float Brightness() const;
  // Makes no request. A host on this machine counts as a network.
  bool IsReachable() const;

  // Does nothing on a machine that cannot.
  void Vibrate(float seconds = 0.25f);

  std::string Clipboard() const;
  void SetClipboard(const std::string& text);

  // Hands an http, https or mailto address to the system. False for anything else, or if nothing could open it.
  bool OpenAddress(std::string_view address);
  engine::Event<const std::string&> onAddressOpened;

  // The app calls this with a deep link that it was given.
  void ActivateLink(std::string link);
  engine::Event<const std::string&> onLinkActivated;
  // The last link given, for those who start listening after it came, such as the link that started the game.
  const std::string& LastLink() const { return lastLink_; }

 private:
  const WebClient& web_;
  std::string uniqueId_;
  std::string clipboard_;
  std::string lastLink_;
};

}  // namespace tolv::platform
