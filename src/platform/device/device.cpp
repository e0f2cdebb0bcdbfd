/*
 * Answers questions about the machine through SDL, the environment and Linux system files, and
 * passes requests on to it. Most methods ask HasScreen first and fall back to a fixed answer or to
 * doing nothing without one. Opened addresses and incoming links are also raised as events.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "platform/web/address.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

constexpr int kVersionCode = 1;
constexpr float kVibrationStrength = 0.75f;

// SDL gives null until a video driver is running, which counts as no screen.
bool HasScreen() {
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name ? name : "";
  return !driver.empty() && driver != "dummy" && driver != "offscreen";
}

// A missing or malformed file reads as 0, which Brightness passes over when it is the maximum.
float ReadNumber(const std::filesystem::path& file) {
  return engine::ParseFloat(engine::Trim(engine::ReadFile(file).value_or(""))).value_or(0);
}

SDL_Haptic* OpenVibrator() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return nullptr;
  SDL_Haptic* vibrator = SDL_HapticOpen(0);  // the same one each time; SDL closes it when it quits
  return vibrator && SDL_HapticRumbleInit(vibrator) == 0 ? vibrator : nullptr;
}

}  // namespace

std::string_view Device::Version() { return TOLV_VERSION; }

int Device::VersionCode() { return kVersionCode; }

std::string Device::Language() const {
  std::string tag = "en";
  if (SDL_Locale* locales = HasScreen() ? SDL_GetPreferredLocales() : nullptr) {
    if (locales->language && SDL_strlen(locales->language) > 1) {  // not the locale "C"
      tag = locales->language;
      if (locales->country) tag += std::string("-") + locales->country;
    }
    // SDL hands out the list and its strings as one block, so one call frees them all.
    SDL_free(locales);
  }
  return tag;
}

std::string Device::TimeZone() const {
  // An empty TZ counts as unset.
  if (const char* zone = std::getenv("TZ"); zone && *zone) return zone;
  constexpr std::string_view kFolder = "zoneinfo/";
  std::error_code ignored;
  // A link to /usr/share/zoneinfo/Europe/Oslo gives "Europe/Oslo". If the file is no link, the
  // path is empty and so is the answer.
  const std::string file = std::filesystem::read_symlink("/etc/localtime", ignored);
  const size_t folder = file.find(kFolder);
  return folder == std::string::npos ? "" : file.substr(folder + kFolder.size());
}

float Device::Brightness() const {
  if (!HasScreen()) return 1;
  std::error_code none;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& light : std::filesystem::directory_iterator("/sys/class/backlight", none)) {
    const float most = ReadNumber(light.path() / "max_brightness");
    // A light at 300 of 1200 gives 0.25.
    if (most > 0) return std::clamp(ReadNumber(light.path() / "brightness") / most, 0.f, 1.f);
  }
  return 1;
}

bool Device::IsReachable() const { return web_.IsReachable(); }

void Device::Vibrate(float seconds) {
  if (SDL_Haptic* vibrator = HasScreen() ? OpenVibrator() : nullptr) {
    // Negative lengths become 0 before the cast, since a negative float has no defined value as an
    // unsigned number. 0.25 seconds makes 250 ms.
    SDL_HapticRumblePlay(vibrator, kVibrationStrength, static_cast<Uint32>(std::max(seconds, 0.f) * 1000));
  }
}

std::string Device::Clipboard() const {
  if (!HasScreen()) return clipboard_;
  char* held = SDL_GetClipboardText();
  const std::string text = held ? held : "";
  SDL_free(held);
  return text;
}

void Device::SetClipboard(const std::string& text) {
  clipboard_ = text;
  if (HasScreen()) SDL_SetClipboardText(text.c_str());
}

bool Device::OpenAddress(std::string_view address) {
  // The check, the system and the listeners all get this one escaped text; the lower-case copy
  // serves only to compare the scheme.
  const std::string safe = EscapeAddress(address);
  const std::string lower = engine::ToLower(safe);
  if (!lower.starts_with("http://") && !lower.starts_with("https://") && !lower.starts_with("mailto:")) {
    engine::Log::Warning("not a web or mail address: '{}'", safe);
    return false;
  }
  // With no screen nothing is opened, yet the event is raised and the call succeeds.
  if (HasScreen() && SDL_OpenURL(safe.c_str()) != 0) {
    engine::Log::Warning("cannot open {}: {}", safe, SDL_GetError());
    return false;
  }
  onAddressOpened.Raise(safe);
  return true;
}

void Device::ActivateLink(std::string link) {
  // Kept before the event, so a listener that asks LastLink gets the new link.
  lastLink_ = link;
  onLinkActivated.Raise(link);
}

}  // namespace tolv::platform
