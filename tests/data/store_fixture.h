/*
 * Gives the data tests a Platform and a World with a started DataManager, and helpers that read
 * and write the encrypted save files directly. SetUp calls Restart, which tears both down and
 * builds them again over the same folder, so the files carry over from one run of the store to the
 * next. Time stands still at now_ unless a test changes it.
 */
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>

#include "data/data_manager.h"
#include "data/save_cipher.h"
#include "engine/core/clock.h"
#include "engine/core/settings.h"
#include "engine/temporary_content.h"
#include "platform/platform.h"

namespace tolv::data {

// A started data store in a fresh folder, offline. Any logged error fails the test.
class StoreFixture : public testing::Test, public Lifetime {
 protected:
  // Key and initial vector are 16 bytes each, written as 32 hex digits.
  static constexpr char kKey[] = "000102030405060708090a0b0c0d0e0f";
  static constexpr char kIv[] = "101112131415161718191a1b1c1d1e1f";

  StoreFixture() {
    // mkdtemp writes the folder's real name over the six X's, so it needs a buffer of its own.
    std::string pattern = testing::TempDir() + "tolv-data-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    options_ = {.data = folder_, .host = "http://127.0.0.1:1", .offline = true};
    Settings::Override("save_key", kKey);
    Settings::Override("save_iv", kIv);
    Settings::Override("time_page", "/time?at=");
    Clock::SetSource([this] { return now_; });
    // Warnings are strung together without separators; tests search them for a part.
    Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::kError) ADD_FAILURE() << line;
      if (level == Log::Level::kWarning) warnings_ += line;
    });
  }
  ~StoreFixture() override {
    // The world goes first, while the log sink, clock and settings it may still use are in place.
    // Sink and clock refer to this fixture and must be unset before it is gone.
    Stop();
    Log::SetSink(nullptr);
    Clock::SetSource({});
    Settings::ClearOverrides();
    std::filesystem::remove_all(folder_);
  }
  void SetUp() override { Restart(); }

  // The reverse of the order in which Restart creates them.
  void Stop() {
    world_.reset();
    platform_.reset();
  }
  void Restart() {
    Stop();
    platform_ = std::make_unique<platform::Platform>(options_);
    world_ = std::make_unique<World>();
    DataManager::Create();
    // Three frames, in which the new store starts up and loads its files.
    Run(0.06f);
  }
  void Run(float seconds) {
    constexpr float kFrame = 0.02f;
    // Rounding matters: 0.06f / 0.02f may come out just below 3, and cutting it off would lose a
    // frame.
    for (int i = RoundToInt(seconds / kFrame); i > 0; --i) {
      platform_->Settle();
      platform_->Pump();
      world_->Step(kFrame);
    }
  }

  static DataManager& Store() { return DataManager::Get(); }
  static GameData& Game() { return Store().gameData; }
  // A missing file reads as "absent", an empty one as an empty string.
  std::string Bytes(const std::string& file) const { return ReadFile(folder_ / file).value_or("absent"); }
  Value Stored(const std::string& file) const {
    // A file that cannot be decrypted or parsed throws here and so fails the test.
    return Value::ParseJson(SaveCipher::FromSettings().Decrypt(Bytes(file)).value()).value();
  }
  void WriteStored(const std::string& file, const std::string& json) const {
    ReplaceFile(folder_ / file, SaveCipher::FromSettings().Encrypt(json));
  }

  // Declared before world_, so these files are still served while the world is destroyed.
  TemporaryContent content_{
      {"levels/index.txt", "961\n1014\n1091\n1092\n1110\n"},
      {"text/menu.csv",
       "KEY,ENGLISH\nPlay,Play\nQuit,Quit\nLeft,{1} of {0} {left}\nSettings_Language,Language\nPlayer_Default,Player "
       "{0}\n"},
      {"text/fr/menu.csv", "KEY,FRENCH\nPlay,Jouer\nQuit,\nSettings_Language,Langue\nPlayer_Default,Joueur {0}\n"},
      {"levels/1091/text.csv", "KEY,ENGLISH,fr\nTolv_L1091_A,Door,Porte\nPlay,Other,Autre\n"}};
  std::filesystem::path folder_;
  platform::Options options_;
  double now_ = 1.8e9;
  std::string warnings_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<World> world_;
};

}  // namespace tolv::data
