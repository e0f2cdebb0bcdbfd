#include "app/game.h"

#include <stdexcept>

#include "app/wiring.h"
#include "data/record_file.h"
#include "data/utility_data.h"
#include "engine/assets/content.h"
#include "engine/core/clock.h"
#include "engine/core/settings.h"
#include "engine/engine.h"
#include "host/host.h"
#include "level/core/base_tolv_common_class.h"
#include "level/core/save/save_manager.h"
#include "platform/device/device.h"
#include "platform/online/documents.h"
#include "platform/platform.h"
#include "social/chat_page.h"

namespace tolv::app {
namespace {

std::unique_ptr<host::Host> StartEmbeddedHost(const std::filesystem::path& data) {
  if (!Settings::Get("host").empty()) return nullptr;
  return std::make_unique<host::Host>(host::Options{
      .data = data,
      .packs = PackFolder(),
      .versionCode = platform::Device::VersionCode(),
      .now = [] { return static_cast<std::time_t>(Clock::Now()); },
      .log = [](const std::string& line) { Log::Info("host: {}", line); },
  });
}

}  // namespace

// Installed, the packs are in ../share/tolv/packs beside the program; in the build, ../packs.
std::filesystem::path PackFolder() {
  const std::filesystem::path prefix = Content::ProgramFolder().parent_path();
  std::error_code ignored;
  const std::filesystem::path installed = prefix / "share/tolv/packs";
  return std::filesystem::is_directory(installed, ignored) ? installed : prefix / "packs";
}

void MountBuiltInContent() {
  std::string error;
  if (!Content::IsMounted(Content::BuiltInPack()) && !Content::MountBuiltIn(&error)) throw std::runtime_error(error);
}

Game::Game(const Options& options) : waitingPolls_(options.waitingPolls) {
  MountBuiltInContent();
  host_ = StartEmbeddedHost(options.data);
  auto platformOptions = platform::Options::FromSettings(options.data, host_ ? host_->BaseAddress() : "");
  platformOptions.offline |= options.offline;
  platform_ = std::make_unique<platform::Platform>(std::move(platformOptions));
  world_ = std::make_unique<World>();
  Wire(*world_);
  if (!options.link.empty()) platform_->GetDevice().ActivateLink(options.link);
}

Game::~Game() {
  // After a step that threw, and what the writer has not yet made.
  data::RecordFile::Flush();
}

void Game::Start() { world_->LoadScene(data::UtilityData::BraskAnimationPage); }

void Game::Step(float seconds) {
  data::RecordFile::HoldWrites();
  // Chat, gifts, requests and challenges come as soon as they are sent while the menus, their social pages or the chat
  // are open; during a level they are asked for now and then.
  platform_->GetDocuments().SetWaiting(waitingPolls_ &&
                                       (world_->SceneName() == data::UtilityData::newMainMenuSceneName ||
                                        world_->SceneName() == level::BaseTolvCommonClass::TolvMainMenuSceneName ||
                                        world_->IsSceneLoaded(social::CloudChatManager::kChatScene)));
  platform_->Pump();
  world_->Step(seconds);
}

void Game::EndFrame() {
  level::SaveManager::Get().Flush();
  data::RecordFile::WriteHeld();
}

}  // namespace tolv::app
