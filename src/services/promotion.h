#pragma once

#include <map>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/game_data.h"
#include "engine/core/random.h"
#include "engine/engine.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::services {

// One promoted game: its picture, Name + ".png" in the picture archive, and its store page.
struct GameEntry {
  std::string Name;
  std::string Link;
  // As the game calls itself, the same in every language; drawn over its picture, which has no words painted in.
  std::string Title;
};

// The four lists of promoted games, each empty when the host's list leaves it out.
struct GameLists {
  std::vector<GameEntry> LatestGames;
  std::vector<GameEntry> NewReleaseGames;
  std::vector<GameEntry> RecommendedGames;
  std::vector<GameEntry> TrendingGames;
};

// Nothing unless the text is a GameLists document.
std::optional<GameLists> ParseGameLists(std::string_view xml);
// The first id of an apps document that is greater than `stored`, if there is one.
std::optional<int> NewerPromotionId(std::string_view xml, int stored);
// Only web pages are opened: a link of any other kind is refused and logged.
bool OpenPromotionLink(const std::string& link);

// The next game of each rotation and the slots that show it: pictures of the maker's other games, from lists and a
// picture archive that the host publishes and that are kept on the device. There is one, kept across scenes.
class AllPromotionManager : public Component {
 public:
  using Record = data::GamePromotion data::GameData::*;

  // Null before the resident services exist.
  static AllPromotionManager* Instance();

  // From the cache, or from the host's first address and then its second.
  Operation<bool> LoadGameLists();
  // Shows the archive's picture `spriteName` in `image`, fetching the archive first if there is none. A request
  // made while the archive is being fetched waits for it; the image keeps what it shows until a picture is found.
  Operation<bool> LoadOrDownloadSprite(const std::string& spriteName, Ref<engine::Image> image);
  // Empties the cache, so that the lists and the archive are fetched again.
  void ResetBundle();
  void StartLoadOnlyImagesBundle();

  // Fill `image` from the slot whose rotation is `record`; true once a picture is shown. They differ only in what
  // they remember after showing one.
  Operation<bool> LoadGame(Ref<engine::Image> image, Record record = &data::GameData::newAdvancedGamePromotion);
  Operation<bool> LoadGameWithoutNewRelease(Ref<engine::Image> image,
                                            Record record = &data::GameData::newAdvancedGamePromotionDailyGift);
  Operation<bool> LoadGameNewRelease(Ref<engine::Image> image,
                                     Record record = &data::GameData::newAdvancedGamePromotionOnlyNewReleaseDailyGift);
  void UpdateNewRelease();
  void UpdateWithoutNewRelease();

  const std::vector<GameEntry>& ListOf(data::FullPromotionType type) const;
  static data::FullPromotionType GetNextType(data::FullPromotionType type);
  static int GetCurrentIndex(data::FullPromotionType type, const data::GamePromotion& record);
  static void SetCurrentIndex(data::FullPromotionType type, int index, data::GamePromotion& record);
  // The localisation key of a category's label.
  static const char* LabelOf(data::FullPromotionType type);
  // The line under a game's title in the reader's language ("Promotion_Line_NAME"), empty for a game that has none.
  static std::string LineOf(const GameEntry& game);
  // Sets a slot's title and line from the game that it shows; blank while it shows none.
  static void Caption(const GameEntry* game, engine::Label* title, engine::Label* line);

  // What the slots showed last; before that, the configured links of the maker's pages.
  std::string currentNewAdvancedFullPromotionLink;
  data::FullPromotionType defaultFullPromotionType = data::FullPromotionType::NewReleaseGame;
  std::string CurrentNewAdvancedWithoutNewReleaseLinkGift;
  data::FullPromotionType CurrentNewAdvancedWithoutNewReleaseLinkGiftDefault = data::FullPromotionType::LatestGame;
  std::string CurrentNewAdvancedNewReleaseLinkGift;
  // The games that the slots showed last, for their captions.
  std::optional<GameEntry> shownGame, shownOtherGame, shownNewReleaseGame;

  const std::filesystem::path& Folder() const { return bundleDirectory_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  enum class Slot { kGeneral, kOtherGames, kNewRelease };

  Operation<bool> Load(Ref<engine::Image> image, Record record, Slot slot);
  Routine Loading(Ref<engine::Image> image, Record record, Slot slot, Operation<bool> done);
  Routine DownloadPromoOnly();
  Routine DownloadWithFallback(Operation<bool> done);
  Routine DownloadIfNeededAndLoad(std::string spriteName, Ref<engine::Image> image, Operation<bool> done);
  bool LoadFromXmlText(const std::string& text);
  bool LoadSpriteFromBundle(const std::string& spriteName, engine::Image& image);
  void MakeFolder();

  std::filesystem::path bundleDirectory_;
  std::filesystem::path localFilePath_;
  std::filesystem::path localSpriteBundlePath_;  // empty until the start-up step has run
  GameLists lists_;
  bool isDownloading_ = false;
  Operation<> archiveDownload_;
  // Its own, so that which game a slot shows next never changes what happens in a level.
  engine::Random random_{0x70726f6d6f};
  bool bundleOpen_ = false;
  // The game each slot has taken and the picture that shows it, so that two slots on screen together never show the
  // same game; a slot's claim ends with its picture.
  struct Taken {
    std::string name;
    Ref<engine::Image> picture;
  };
  std::map<Slot, Taken> taken_;
};

}  // namespace tolv::services
