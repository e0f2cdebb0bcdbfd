/*
 * Picks a promoted game for each picture slot, fetches its picture and moves the slot's rotation
 * on. A few seconds after the start the host's promotion id is compared with the saved one; a
 * greater id empties the cache folder before the game lists are loaded. A slot's request runs
 * through Load and Loading, which wait first for LoadGameLists and then for LoadOrDownloadSprite.
 * The rotations live in the saved game data, while the lists, the open archive and the slots'
 * claims are shared by all requests of the run. Results travel through Operations, so every path
 * of a routine has to complete its own.
 */
#include "services/promotion.h"

#include <pugixml.hpp>

#include <algorithm>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "engine/assets/content.h"
#include "engine/assets/picture.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"

namespace tolv::services {
namespace {

namespace fs = std::filesystem;
using data::DataManager;
using data::FullPromotionType;
using data::GamePromotion;
using engine::Log;
using platform::Platform;
using platform::WebReply;

constexpr char kFolder[] = "AdvancedCustomSprites";
constexpr char kListFile[] = "game_lists.xml";
constexpr char kIdFile[] = "promotion_data.xml";
// The archive's name on the device and its name at the host differ in one capital letter; each is
// used on its own side only.
constexpr char kArchiveFile[] = "fullpromotionImages";
constexpr char kArchiveRemote[] = "fullpromotionimages";
// Where the open archive's pictures appear among the content, and nowhere else.
constexpr char kArchiveMount[] = "promotion_archive";
constexpr float kStartDelay = 3;

data::GameData& Game() { return DataManager::Get().gameData; }

std::string Address(const char* base, const char* file) {
  std::string address = Settings::Get(base);
  // A base with or without its final slash gives the same address. An empty setting gives the bare
  // file name.
  if (!address.empty() && !address.ends_with('/')) address += '/';
  return address + file;
}

std::vector<GameEntry> ReadCategory(pugi::xml_node root, const char* name) {
  std::vector<GameEntry> games;
  // pugixml gives an empty node for a missing child and empty text for a missing field, so an
  // absent category becomes an empty list and an absent Title an empty string.
  for (pugi::xml_node game : root.child(name).children("Game")) {
    games.push_back(
        {game.child("Name").text().get(), game.child("Link").text().get(), game.child("Title").text().get()});
  }
  return games;
}

// Names are plain words: a name that could reach outside the archive shows nothing.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  }) && name.find("..") == std::string_view::npos;
}

// The first address, then the second; the reply that came, or none.
Operation<std::optional<std::string>> FetchWithFallback(const std::string& first, const std::string& second) {
  // The copies of this operation share one completion: the callbacks complete theirs while the
  // caller waits on the one returned. `second` is copied too, since the reply comes after this
  // function has returned.
  Operation<std::optional<std::string>> done;
  platform::WebClient& web = Platform::Get().GetWeb();
  web.Get(first).Then(&web, [&web, second, done](const WebReply& reply) {
    if (reply.Ok()) {
      Log::Info("Loaded from primary URL.");
      return done.Complete(reply.body);
    }
    Log::Warning("Primary URL failed: {}", reply.error);
    web.Get(second).Then(&web, [done](const WebReply& again) {
      if (!again.Ok()) {
        Log::Warning("Fallback URL also failed: {}", again.error);
        return done.Complete(std::nullopt);
      }
      Log::Info("Loaded from fallback URL.");
      done.Complete(again.body);
    });
  });
  return done;
}

}  // namespace

std::optional<GameLists> ParseGameLists(std::string_view xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
  const pugi::xml_node root = document.child("GameLists");
  // The root alone decides whether the text counts: a GameLists element with nothing in it gives
  // four empty lists, not a failure.
  if (!root) return std::nullopt;
  return GameLists{.LatestGames = ReadCategory(root, "LatestGames"),
                   .NewReleaseGames = ReadCategory(root, "NewReleaseGames"),
                   .RecommendedGames = ReadCategory(root, "RecommendedGames"),
                   .TrendingGames = ReadCategory(root, "TrendingGames")};
}

std::optional<int> NewerPromotionId(std::string_view xml, int stored) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size()) || !document.child("apps")) {
    Log::Warning("XML deserialization failed: not a list of apps");
    return std::nullopt;
  }
  // Document order decides, not size: with 5 stored and the ids 4, 7, 9 the answer is 7. An empty
  // id is passed over silently and an unreadable one with a warning, so one bad entry does not
  // hide those after it.
  for (pugi::xml_node app : document.child("apps").children("app")) {
    const std::string text(engine::Trim(app.child("promotiongameid").text().get()));
    if (text.empty()) continue;
    const std::optional<int> id = engine::ParseInt(text);
    if (!id) {
      Log::Warning("Failed to parse PromotionGameId: {}", text);
      continue;
    }
    if (*id > stored) return id;
  }
  return std::nullopt;
}

bool OpenPromotionLink(const std::string& link) {
  // The lower-case copy serves the test only; the link is opened as written, because the path of
  // an address can depend on case. An empty link is refused here as well.
  const std::string lower = engine::ToLower(link);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) {
    Log::Warning("a promoted game's link is not a web page: '{}'", link);
    return false;
  }
  return Platform::Get().GetDevice().OpenAddress(link);
}

TOLV_COMPONENT(AllPromotionManager);

AllPromotionManager* AllPromotionManager::Instance() { return InstanceOf<AllPromotionManager>().Get(); }

void AllPromotionManager::OnCreate() {
  bundleDirectory_ = Platform::Get().DataFolder() / kFolder;
  localFilePath_ = bundleDirectory_ / kListFile;
  // All three slots start with the same link; Loading replaces each one when its slot first shows
  // a game.
  currentNewAdvancedFullPromotionLink = Settings::Get("promotion_link");
  CurrentNewAdvancedWithoutNewReleaseLinkGift = currentNewAdvancedFullPromotionLink;
  CurrentNewAdvancedNewReleaseLinkGift = currentNewAdvancedFullPromotionLink;
  data::RunState::Get().defaultPromotionImgUrl = Settings::Get("new_release_link");
}

void AllPromotionManager::OnStart() {
  // MakeFolder comes first because it sets localSpriteBundlePath_, without which every picture
  // request is turned down.
  After(kStartDelay, [this] {
    MakeFolder();
    UpdateNewRelease();
    StartRoutine(DownloadPromoOnly());
  });
}

// Can be called repeatedly: it creates the folder only if it is missing and sets the same archive
// path each time. ResetBundle and LoadGameLists rely on that.
void AllPromotionManager::MakeFolder() {
  std::error_code failed;
  if (!fs::is_directory(bundleDirectory_) && fs::create_directories(bundleDirectory_, failed)) {
    Log::Info("Created directory: {}", bundleDirectory_.string());
  }
  localSpriteBundlePath_ = bundleDirectory_ / kArchiveFile;
}

Routine AllPromotionManager::DownloadPromoOnly() {
  const std::optional<std::string> reply =
      co_await FetchWithFallback(Address("promotion_first", kIdFile), Address("promotion_second", kIdFile));
  // A failed fetch counts as no newer id, so the cache stays and the game goes on with the lists
  // it has.
  const std::optional<int> newer = reply ? NewerPromotionId(*reply, Game().newAdvancedGamePromotionID) : std::nullopt;
  if (newer) {
    Game().newAdvancedGamePromotionID = *newer;
    DataManager::Get().SaveGameData();
    // Must come before the load: LoadGameLists downloads only when the list file is missing.
    ResetBundle();
    StartLoadOnlyImagesBundle();
  } else {
    StartLoadOnlyImagesBundle();
    Log::Info("No new promotion available or failed to fetch XML.");
  }
}

void AllPromotionManager::ResetBundle() {
  std::error_code failed;
  if (fs::exists(bundleDirectory_, failed)) {
    // Takes the list file and the archive together. If the removal fails, whatever is left goes on
    // being used as the cache.
    fs::remove_all(bundleDirectory_, failed);
    if (failed)
      Log::Warning("Error resetting bundle: {}", failed.message());
    else
      Log::Info("Deleted directory: {}", bundleDirectory_.string());
  }
  MakeFolder();
}

void AllPromotionManager::StartLoadOnlyImagesBundle() {
  LoadGameLists().Then(this, [](bool loaded) {
    loaded ? Log::Info("Game list loaded and processed.") : Log::Warning("Failed to load game list.");
  });
}

Operation<bool> AllPromotionManager::LoadGameLists() {
  Operation<bool> done;
  MakeFolder();
  // The file is looked for before the lists in memory. After ResetBundle the old lists are still
  // in lists_, and the missing file is what makes the new ones come.
  if (!fs::exists(localFilePath_)) {
    Log::Info("Downloading from primary or fallback URL.");
    StartRoutine(DownloadWithFallback(done));
    return done;
  }
  // LatestGames stands for the whole set: while it is empty, the file is read again at each call,
  // which also covers a list that has no latest games.
  if (!lists_.LatestGames.empty()) {
    done.Complete(true);
    return done;
  }
  const std::optional<std::string> text = engine::ReadFile(localFilePath_);
  done.Complete(text && LoadFromXmlText(*text));
  return done;
}

Routine AllPromotionManager::DownloadWithFallback(Operation<bool> done) {
  const std::optional<std::string> reply =
      co_await FetchWithFallback(Address("promotion_first", kListFile), Address("promotion_second", kListFile));
  if (!reply) {
    done.Complete(false);
    co_return;
  }
  const std::string text(engine::Trim(*reply));
  // Only a list that can be read is kept: one that cannot would fail again at every later start.
  if (!LoadFromXmlText(text)) {
    done.Complete(false);
    co_return;
  }
  // A failed write does not fail the load, since lists_ is already filled; with no file, the next
  // call downloads again.
  if (engine::ReplaceFile(localFilePath_, text)) Log::Info("XML saved at: {}", localFilePath_.string());
  done.Complete(true);
}

bool AllPromotionManager::LoadFromXmlText(const std::string& text) {
  std::optional<GameLists> lists = ParseGameLists(text);
  if (!lists) {
    Log::Warning("Failed to parse XML: not a list of games");
    return false;
  }
  // Replaced only after a successful parse, so unreadable text leaves the former lists in place.
  lists_ = std::move(*lists);
  Log::Info("XML loaded successfully. Latest games: {}", lists_.LatestGames.size());
  return true;
}

Operation<bool> AllPromotionManager::LoadOrDownloadSprite(const std::string& spriteName, Ref<engine::Image> image) {
  Operation<bool> done;
  StartRoutine(DownloadIfNeededAndLoad(spriteName, image, done));
  return done;
}

// The name is taken by value because the routine outlives the call that started it. A request
// either waits for a running download, starts one, or goes straight on; all then meet at the same
// mounting step.
Routine AllPromotionManager::DownloadIfNeededAndLoad(std::string spriteName, Ref<engine::Image> image,
                                                     Operation<bool> done) {
  if (localSpriteBundlePath_.empty()) {
    done.Complete(false);
    co_return;
  }
  if (isDownloading_) {
    // Every page that asks while the archive is on its way gets its picture once it is here.
    co_await archiveDownload_;
  } else if (!fs::exists(localSpriteBundlePath_) && !bundleOpen_) {
    // Reached only if the archive is neither on disk nor mounted. One that is already mounted is
    // not fetched again in this run, even if ResetBundle has removed its file.
    Log::Info("ContentPack not found locally! Downloading...");
    isDownloading_ = true;
    // A fresh operation for each attempt: the one completed by an earlier failed download would
    // let new requests through at once. It is set before the wait, so that requests arriving
    // meanwhile find it.
    archiveDownload_ = {};
    const std::optional<std::string> bytes = co_await FetchWithFallback(Address("promotion_first", kArchiveRemote),
                                                                        Address("promotion_second", kArchiveRemote));
    isDownloading_ = false;
    if (!bytes)
      Log::Warning("Both URLs failed to download the ContentPack.");
    else if (!engine::ReplaceFile(localSpriteBundlePath_, *bytes))
      Log::Warning("Error saving file: {}", spriteName);
    // Completed after a failure too, or the waiting requests would never end. They go on to the
    // checks below and fail there for lack of a file, and a later request can try the download
    // again.
    archiveDownload_.Complete();
  }
  // Several requests can arrive here after one download; the first mounts the archive and the
  // others find it open.
  if (!bundleOpen_) {
    if (!fs::exists(localSpriteBundlePath_)) {
      Log::Warning("ContentPack not found!");
      done.Complete(false);
      co_return;
    }
    std::string error;
    bundleOpen_ = engine::Content::MountAt(localSpriteBundlePath_, kArchiveMount, &error);
    if (!bundleOpen_) {
      Log::Warning("Failed to load ContentPack! {}", error);
      done.Complete(false);
      co_return;
    }
  }
  // The image is tested only now because it may have gone during the waits.
  done.Complete(image && LoadSpriteFromBundle(spriteName, *image));
}

bool AllPromotionManager::LoadSpriteFromBundle(const std::string& spriteName, engine::Image& image) {
  const std::optional<std::string> bytes =
      IsPlainName(spriteName) ? engine::Content::Read(fmt::format("{}/{}", kArchiveMount, spriteName)) : std::nullopt;
  std::shared_ptr<const engine::Picture> picture = bytes ? engine::Picture::FromPng(*bytes) : nullptr;
  if (!picture) {
    Log::Warning("Failed to load sprite '{}' from ContentPack!", spriteName);
    return false;
  }
  // Reached only with a decoded picture in hand, so a refused name, a missing entry or a broken
  // PNG leaves the image as it was.
  image.picture = {};
  image.SetLoadedPicture(std::move(picture));
  return true;
}

const std::vector<GameEntry>& AllPromotionManager::ListOf(FullPromotionType type) const {
  switch (type) {
    case FullPromotionType::LatestGame: return lists_.LatestGames;
    case FullPromotionType::NewReleaseGame: return lists_.NewReleaseGames;
    case FullPromotionType::RecommendedGame: return lists_.RecommendedGames;
    // Takes TrendingGame and any value outside the enumeration, so a list is always returned.
    default: return lists_.TrendingGames;
  }
}

FullPromotionType AllPromotionManager::GetNextType(FullPromotionType type) {
  switch (type) {
    case FullPromotionType::LatestGame: return FullPromotionType::NewReleaseGame;
    case FullPromotionType::NewReleaseGame: return FullPromotionType::RecommendedGame;
    case FullPromotionType::RecommendedGame: return FullPromotionType::TrendingGame;
    // TrendingGame closes the circle: latest, new release, recommended, trending, then latest
    // again.
    default: return FullPromotionType::LatestGame;
  }
}

int AllPromotionManager::GetCurrentIndex(FullPromotionType type, const GamePromotion& record) {
  switch (type) {
    case FullPromotionType::LatestGame: return record.currentIndexLatestGame;
    case FullPromotionType::NewReleaseGame: return record.currentIndexNewReleaseGame;
    case FullPromotionType::RecommendedGame: return record.currentIndexRecommendedGame;
    case FullPromotionType::TrendingGame: return record.currentIndexTrendingGame;
  }
  // An unknown type reads as index 0, and SetCurrentIndex ignores it.
  return 0;
}

void AllPromotionManager::SetCurrentIndex(FullPromotionType type, int index, GamePromotion& record) {
  switch (type) {
    case FullPromotionType::LatestGame: record.currentIndexLatestGame = index; break;
    case FullPromotionType::NewReleaseGame: record.currentIndexNewReleaseGame = index; break;
    case FullPromotionType::RecommendedGame: record.currentIndexRecommendedGame = index; break;
    case FullPromotionType::TrendingGame: record.currentIndexTrendingGame = index; break;
  }
}

const char* AllPromotionManager::LabelOf(FullPromotionType type) {
  // Indexed by the enumerator's number, so the order of the keys must follow
  // data::FullPromotionType. A number outside 0 to 3 takes the last key, in line with the default
  // of ListOf.
  static constexpr const char* kKeys[] = {"Tolv_C_B400", "Tolv_C_B401", "Tolv_C_B402", "Tolv_C_B403"};
  const int index = static_cast<int>(type);
  return index >= 0 && index < 4 ? kKeys[index] : kKeys[3];
}

// Loading moves currentType on after each picture shown, so a record meant for new releases alone
// has to be set back by this call.
void AllPromotionManager::UpdateNewRelease() {
  GamePromotion& record = Game().newAdvancedGamePromotionOnlyNewReleaseDailyGift;
  if (record.currentType == FullPromotionType::NewReleaseGame) return;
  record.currentType = FullPromotionType::NewReleaseGame;
  DataManager::Get().SaveGameData();
}

// The opposite of UpdateNewRelease, for the other daily gift record: if its rotation has reached
// new releases, it steps on to the type that follows them.
void AllPromotionManager::UpdateWithoutNewRelease() {
  GamePromotion& record = Game().newAdvancedGamePromotionDailyGift;
  if (record.currentType != FullPromotionType::NewReleaseGame) return;
  record.currentType = FullPromotionType::RecommendedGame;
  DataManager::Get().SaveGameData();
}

std::string AllPromotionManager::LineOf(const GameEntry& game) {
  const std::string key = "Promotion_Line_" + game.Name;
  return data::LocalizationManager::HasKey(key) ? data::LocalizationManager::Localize(key) : "";
}

void AllPromotionManager::Caption(const GameEntry* game, engine::Label* title, engine::Label* line) {
  // A game without a Title is shown under its Name. Either label may be null.
  if (title) title->SetText(game ? (game->Title.empty() ? game->Name : game->Title) : "");
  if (line) line->SetText(game ? LineOf(*game) : "");
}

Operation<bool> AllPromotionManager::LoadGame(Ref<engine::Image> image, Record record) {
  return Load(image, record, Slot::kGeneral);
}
Operation<bool> AllPromotionManager::LoadGameWithoutNewRelease(Ref<engine::Image> image, Record record) {
  return Load(image, record, Slot::kOtherGames);
}
Operation<bool> AllPromotionManager::LoadGameNewRelease(Ref<engine::Image> image, Record record) {
  return Load(image, record, Slot::kNewRelease);
}

Operation<bool> AllPromotionManager::Load(Ref<engine::Image> image, Record record, Slot slot) {
  Operation<bool> done;
  StartRoutine(Loading(image, record, slot, done));
  return done;
}

// The record is a pointer to member, looked up in the game data anew after each wait, so no
// reference to it is held while the routine is suspended.
Routine AllPromotionManager::Loading(Ref<engine::Image> image, Record record, Slot slot, Operation<bool> done) {
  if (!co_await LoadGameLists()) {
    Log::Warning("Failed to load game list.");
    done.Complete(false);
    co_return;
  }
  const FullPromotionType type = (Game().*record).currentType;
  // A copy, because lists_ can be replaced while the picture is being fetched, and games[index] is
  // read again afterwards.
  const std::vector<GameEntry> games = ListOf(type);
  const int count = static_cast<int>(games.size());
  if (count == 0) {
    done.Complete(false);
    co_return;
  }
  int index = GetCurrentIndex(type, Game().*record);
  // The saved index may come from a longer list: 7 with 5 games left becomes 0, in the record as
  // well.
  if (index < 0 || index >= count) SetCurrentIndex(type, index = 0, Game().*record);
  // A slot never shows this game itself, nor a game that another slot of the same page shows.
  const auto unfit = [&](int at) {
    // The setting is compared with the picture's file name, so it has to hold the ending .png too.
    if (games[at].Name + ".png" == Settings::Get("promotion_game_name")) return true;
    return std::ranges::any_of(taken_, [&](const auto& other) {
      // The slot's own claim is left out, so it may show the same game again. A claim whose
      // picture is gone no longer counts.
      return other.first != slot && other.second.picture.IsAlive() && other.second.name == games[at].Name;
    });
  };
  const int first = index;
  // At most count - 1 steps, so the search ends even if nothing fits. With 3 games, starting at 2,
  // it tests 2 and 0 and then settles on 1 untested; a list of one game gives that game.
  for (int tries = 1; tries < count && unfit(index); ++tries) index = (index + 1) % count;
  if (index != first) SetCurrentIndex(type, index, Game().*record);
  // Claimed before the wait for the picture, so that another slot choosing meanwhile already sees
  // it.
  taken_[slot] = {games[index].Name, image};
  const std::string name = games[index].Name + ".png";
  Log::Info("Sprite : {}", name);
  DataManager::Get().SaveGameData();

  const bool shown = co_await LoadOrDownloadSprite(name, image);
  // Without a picture the links, the shown game and the rotation stay as they are, and the next
  // request begins at the same game.
  if (shown && fs::exists(localSpriteBundlePath_)) {
    const GameEntry& entry = games[index];
    if (slot == Slot::kGeneral) {
      currentNewAdvancedFullPromotionLink = entry.Link;
      defaultFullPromotionType = type;
      shownGame = entry;
    } else if (slot == Slot::kOtherGames) {
      CurrentNewAdvancedWithoutNewReleaseLinkGift = entry.Link;
      CurrentNewAdvancedWithoutNewReleaseLinkGiftDefault = type;
      shownOtherGame = entry;
    } else {
      CurrentNewAdvancedNewReleaseLinkGift = entry.Link;
      shownNewReleaseGame = entry;
    }
    GamePromotion& rotation = Game().*record;
    // Draws where this type will start when its turn comes round again, then passes the turn to
    // the next type. The range check above still applies to the drawn index if the list has
    // changed by then.
    SetCurrentIndex(type, random_.Range(0, count), rotation);
    rotation.currentType = GetNextType(type);
  }
  done.Complete(shown);
}

}  // namespace tolv::services
