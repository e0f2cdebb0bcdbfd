/*
 * Turns a pack's address into one on a chosen server. For a level pack the level number is read
 * from the file name, the chapter found from the level, the chapter's folder taken from one of
 * four tables, and the file name put behind it. The tables are read on first use and then shared
 * through Held(). Mini-game packs use no table, only a prefix from the settings. Both families are
 * installed through the same SetLocationRewrite call of the same pack store.
 */
#include "data/utility/content_link.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "data/chapters.h"
#include "data/data_manager.h"
#include "data/utility/level_numbering.h"
#include "engine/assets/content.h"
#include "engine/core/settings.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::data {
namespace {

constexpr const char* kTablesFile = "servers.yaml";
constexpr std::string_view kLevelPackMark = "tolv1level";

// The values index kTableNames and AllTables, so both lists must keep the same order, and kTables
// must stay last because it is the count.
enum Table { kMaker, kAlternative, kMakerRegional, kAlternativeRegional, kTables };
constexpr std::array<const char*, kTables> kTableNames = {"maker", "alternative", "maker_regional",
                                                          "alternative_regional"};

using Folders = std::map<int, std::string>;  // by chapter number

using AllTables = std::array<Folders, kTables>;

// A table or an entry that the file leaves out is a fault of the installation, and the packs it would name are then
// asked of the host's first or second folder.
AllTables ReadTables(std::string_view text) {
  AllTables read;
  engine::Problems problems;
  const engine::Value file = engine::Value::ParseYaml(text, kTablesFile, problems);
  for (int table = 0; table < kTables; ++table) {
    for (const auto& [chapter, folder] : file[kTableNames[table]].Members()) {
      int number = 0;
      const auto [end, error] = std::from_chars(chapter.data(), chapter.data() + chapter.size(), number);
      // The whole key has to be a number: "7" is taken, "7a" is skipped, and so is an entry with
      // an empty folder.
      if (error != std::errc() || end != chapter.data() + chapter.size() || folder.Text().empty()) continue;
      // Trailing slashes are dropped because Lookup adds one itself.
      std::string address = folder.Text();
      while (address.ends_with('/')) address.pop_back();
      read[table][number] = address;
    }
  }
  return read;
}

// Empty until the first read and again after ForgetTables, which makes the next call of Tables()
// read the file anew.
std::optional<AllTables>& Held() {
  static std::optional<AllTables> tables;
  return tables;
}

// Read once, when first asked.
const AllTables& Tables() {
  if (!Held()) {
    const auto text = engine::Content::Read(kTablesFile);
    if (!text) Log::Warning("{} is missing", kTablesFile);
    // A missing file is held as four empty tables, so it is not looked for again and Lookup
    // answers from the settings.
    Held() = ReadTables(text.value_or(""));
  }
  return *Held();
}

// Either flag is enough, the one in the player's data or the one of this run.
bool InRegion() {
  const DataManager* store = DataManager::Instance();
  return (store && store->gameData.isInRussia) || RunState::Get().isInRussia;
}

// Turns a category value, which counts from 0, into the chapter number that keys the tables: 0
// gives 1, 45 gives 46, 48 gives 49 and 55 gives 56. Any other value, such as 46 or -1, gives 1.
int ChapterOfIndex(int index) {
  if (index >= 0 && index <= 45) return index + 1;
  if (index == 48) return 49;
  if (index == 55) return 56;
  return 1;
}

std::string Lookup(Table table, int index) {
  // Callers pass only kMaker or kAlternative; in the region each is exchanged for its own regional
  // table.
  if (InRegion()) table = table == kMaker ? kMakerRegional : kAlternativeRegional;
  const Folders& folders = Tables()[table];
  const auto found = folders.find(ChapterOfIndex(index));
  // Tested after the exchange, so both alternative tables have to be named for the fallback to
  // stay the same in the region.
  const bool first = table == kAlternative || table == kAlternativeRegional;
  const std::string fallback = engine::Settings::Get(first ? "packs_first" : "packs_second");
  return (found == folders.end() ? fallback : found->second) + "/";
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole id is returned.
std::string LastSegment(const std::string& id) { return id.substr(id.rfind('/') + 1); }

std::string RewriteLevel(const platform::PackLocation& location, bool alternative) {
  const std::string& id = location.internalId;
  const size_t mark = id.find(kLevelPackMark);
  // A location that is no pack, or whose id lacks the mark, keeps its address.
  if (!location.isPack || mark == std::string::npos) return id;
  const std::string file = LastSegment(id);
  int level = 0;
  const char* digits = id.data() + mark + kLevelPackMark.size();
  // Reading stops at the first character that is no digit: "tolv1level961_scenes.zip" gives 961.
  std::from_chars(digits, id.data() + id.size(), level);  // the content build names every level pack so
  const int chapter = static_cast<int>(UtilityClass::GetCategoryFromLevelNumber(level));
  const std::string address =
      (alternative ? ContentLink::GetTolvAlternateServer(chapter) : ContentLink::GetTolvQuenServer(chapter)) + file;
  Log::Info("Jor : {} : {}", file, address);
  return address;
}

// An address on the host, which starts with '/', is one too.
bool IsWebAddress(const std::string& id) {
  return id.starts_with("http://") || id.starts_with("https://") || id.starts_with('/');
}

std::string RewriteWithPrefix(const platform::PackLocation& location, const char* setting) {
  // A pack with any other kind of address, such as a relative path, stays where it is.
  if (!location.isPack || !IsWebAddress(location.internalId)) return location.internalId;
  std::string prefix = engine::Settings::Get(setting);
  if (!prefix.ends_with('/')) prefix += '/';
  return prefix + LastSegment(location.internalId);
}

}  // namespace

void ContentLink::UseTables(std::string_view yaml) { Held() = ReadTables(yaml); }
void ContentLink::ForgetTables() { Held().reset(); }

std::string ContentLink::GetTolvQuenServer(int Index) { return Lookup(kMaker, Index); }
std::string ContentLink::GetTolvAlternateServer(int Index) { return Lookup(kAlternative, Index); }

// The names run crosswise to the tables: this one takes the alternative table, and
// UseAlternateServerURL the maker's.
std::string ContentRewrite::UseQuenServerURL(const platform::PackLocation& location) {
  return RewriteLevel(location, true);
}
std::string ContentRewrite::UseAlternateServerURL(const platform::PackLocation& location) {
  return RewriteLevel(location, false);
}
std::string ContentRewrite::UseAlternativeServerEarnedCoinsURL(const platform::PackLocation& location) {
  return RewriteWithPrefix(location, "minigame_packs_first");
}
std::string ContentRewrite::UseQuenServerEarnedCoinsURL(const platform::PackLocation& location) {
  return RewriteWithPrefix(location, "minigame_packs_second");
}

// The argument tells a retry from a first try and does not name a table: false installs
// UseQuenServerURL, which reads the alternative table.
void ContentRewrite::ChangeContentLoadMethod(bool bUseAlternateServer) {
  platform::Platform::Get().GetPacks().SetLocationRewrite(bUseAlternateServer ? UseAlternateServerURL
                                                                              : UseQuenServerURL);
}

void ContentRewrite::ChangeContentEarndedCoinsLoadMethod(bool bUseAlternateServer) {
  platform::Platform::Get().GetPacks().SetLocationRewrite(bUseAlternateServer ? UseQuenServerEarnedCoinsURL
                                                                              : UseAlternativeServerEarnedCoinsURL);
}

}  // namespace tolv::data
