/*
 * Builds the zip packs and their catalogue incrementally from the content folder and the generated
 * sources. Each source is converted into a staging tree under its packed name, then the staged
 * files are grouped into packs and each pack is zipped from that tree. Stamps hold the hashes of
 * what went in, so both steps skip work whose inputs and outputs are still there unchanged.
 * Staging and zipping run in parallel, but each must finish without errors before the next step
 * starts. Fixed order, times and permissions keep the archives reproducible.
 */
#include "content/pack_build.h"

#include <fmt/format.h>
#include <utime.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "content/system.h"
#include "data/utility/content_keys.h"
#include "data/utility_data.h"
#include "engine/assets/svg_document.h"
#include "platform/core/digest.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;
using platform::Sha256;

constexpr std::string_view kBuiltIn = "builtin";
// Raise this when the same source should give a different packed file.
constexpr int kFormat = 1;
// The same for pictures alone, which spares rendering every sound again.
constexpr char kPictureFormat[] = "4";
// Every packed file bears this time (1 January 2000), so that packs do not depend on when they were made.
constexpr utimbuf kPackedTime{946684800, 946684800};

// One file as it is packed.
struct Entry {
  fs::path source;
  std::string name;
  std::string hash;  // of everything that went into it
};

struct Pack {
  std::string name;
  std::vector<Entry> entries;
  // Set by Zip when it really made the archive, and read by Build for its result.
  bool written = false;
};

bool IsSound(const fs::path& file) { return file.extension() == ".sfx" || file.extension() == ".abc"; }

// The N of "levels/N/...".
std::optional<int> LevelOf(std::string_view name) {
  // Nine digits at most always fit an int. "levels/961/text.csv" gives 961 and '/', while
  // "levels/index.txt" fails at the number and so belongs to no level.
  int level = 0;
  char after = 0;
  if (std::sscanf(std::string(name).c_str(), "levels/%9d%c", &level, &after) == 2 && after == '/') return level;
  return std::nullopt;
}

// A level's English texts and their translations, one sheet a language, which travel in the level's text pack.
bool IsLevelText(std::string_view name, int level) {
  const std::string folder = fmt::format("levels/{}/text.", level);
  if (!name.starts_with(folder) || !name.ends_with(".csv")) return false;
  // For level 961, "levels/961/text.de.csv" leaves "de.csv", which counts.
  // "levels/961/text.old/a.csv" leaves "old/a.csv", whose slash rules it out.
  name.remove_prefix(folder.size());
  return name == "csv" || name.find('/') == std::string_view::npos;
}

// Converts the sources into a staging tree, then zips parts of that tree. Both steps skip what is up to date.
// The pack of a downloaded mini game: "minigames/NAME/..." goes into the pack NAME.
std::optional<std::string> DownloadedGameOf(std::string_view name) {
  constexpr std::string_view kFolder = "minigames/";
  if (!name.starts_with(kFolder)) return std::nullopt;
  name.remove_prefix(kFolder.size());
  // A file directly in minigames/ has no folder to name a pack after, so it gets none here and
  // SortIntoPacks puts it in the built-in pack.
  const size_t slash = name.find('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  return std::string(name.substr(0, slash));
}

// Holds the state of one build. `entries_` is filled by FindSources, hashed by Stage and completed
// by StageLevelIndex, and only then can it be sorted into packs.
class PackBuild {
 public:
  // The output path is made absolute because zip runs inside the staging folder, where a relative
  // archive path would lead to the wrong place.
  explicit PackBuild(const BuildOptions& options)
      : options_(options),
        output_(fs::absolute(options.output)),
        work_(output_ / "content"),
        stage_(work_ / "stage"),
        sounds_(options.soundCache.empty() ? work_ / "sounds" : options.soundCache) {}

  BuildResult Build() {
    FindSources();
    BuildResult result;
    // Each call changes only its own entry, so no lock is needed as long as `entries_` does not
    // grow meanwhile.
    result.errors = ForEachInParallel(entries_.size(), [this](std::size_t index) { Stage(entries_[index]); });
    if (!result.errors.empty()) return result;
    StageLevelIndex();

    std::vector<Pack> packs = SortIntoPacks();
    result.errors = ForEachInParallel(packs.size(), [&](std::size_t index) { Zip(packs[index]); });
    if (!result.errors.empty()) return result;
    // The catalogue reads the finished archives, so it follows Zip. Writing it also makes sure
    // that the packs folder exists before RemoveOtherPacks lists it.
    WriteCatalogue(packs);
    RemoveOtherPacks(packs);
    for (const Pack& pack : packs) {
      if (pack.written) result.written.push_back(pack.name);
    }
    return result;
  }

 private:
  void FindSources() {
    std::set<std::string> names;
    for (const fs::path& root : {options_.source, options_.generated}) {
      if (root.empty()) continue;
      for (const fs::directory_entry& file : fs::recursive_directory_iterator(root)) {
        const fs::path& path = file.path();
        if (!file.is_regular_file() || path.extension() == ".md" || path.filename().string().starts_with('.')) continue;
        fs::path name = path.lexically_relative(root);
        // The host offers these; the game has no copy of its own.
        if (name.begin()->string() == "promotion") continue;
        // The name changes before the duplicate test, so that door.sfx and door.abc clash as
        // door.ogg instead of one silently replacing the other. A file in both roots clashes in
        // the same way.
        if (IsSound(name)) name.replace_extension(".ogg");
        if (!names.insert(name).second) throw std::runtime_error(fmt::format("{} has two sources", name.string()));
        entries_.push_back({path, name.generic_string()});
      }
    }
    // Directory order is not specified. Sorting fixes the order of the files in each archive and
    // of the lines in its stamp.
    std::ranges::sort(entries_, {}, &Entry::name);
    // The tool's bytes are part of every sound's hash, so a changed tool renders all sounds again.
    // The option must therefore be a readable file.
    soundToolHash_ = Sha256(ReadFile(options_.soundTool));
  }

  void Stage(Entry& entry) const {
    std::string bytes = ReadFile(entry.source);
    const bool sound = IsSound(entry.source);
    // The hash covers the source rather than the result, so it is known before any costly
    // conversion. Every file that is not a sound takes the picture format, even plain text.
    entry.hash = Sha256(fmt::format("{} {} {}", kFormat, sound ? soundToolHash_ : kPictureFormat, bytes));
    const fs::path stamp = work_ / "stamps" / entry.name;
    if (HasStamp(stamp, entry.hash) && fs::exists(stage_ / entry.name)) return;

    if (sound) {
      bytes = RenderSound(entry);
    } else if (entry.source.extension() == ".svg") {
      bytes = engine::SvgDocument(entry.source.string(), std::move(bytes)).WithMeasurements();
    }
    WriteStaged(entry.name, bytes);
    // The stamp comes last: if the work breaks off earlier, the next build stages the file again.
    WriteFile(stamp, entry.hash);
  }

  // The cache is keyed by the hash of format, tool and source, not by name, so equal sounds share
  // one rendering and checkouts can share the folder.
  std::string RenderSound(const Entry& entry) const {
    const fs::path cached = sounds_ / (entry.hash + ".ogg");
    if (!fs::exists(cached)) {
      fs::create_directories(sounds_);
      // The tool writes to a temporary name and the rename publishes the result, so a failed or
      // interrupted rendering never passes for a cached sound.
      const fs::path temporary = TemporaryBeside(cached);
      if (!Run({options_.soundTool, entry.source, temporary})) {
        fs::remove(temporary);
        throw std::runtime_error(fmt::format("{}: the sound could not be rendered", entry.source.string()));
      }
      fs::rename(temporary, cached);
    }
    return ReadFile(cached);
  }

  void StageLevelIndex() {
    // The set puts the numbers in numeric order, 2 before 10, where the sorted names would have
    // "levels/10" first.
    std::set<int> levels;
    for (const Entry& entry : entries_) {
      const std::optional<int> level = LevelOf(entry.name);
      // The name is compared in full, so a level counts only if it has a level.yaml and its folder
      // is spelled without leading zeros.
      if (level && entry.name == fmt::format("levels/{}/level.yaml", *level)) levels.insert(*level);
    }
    std::string index;
    for (const int level : levels) index += fmt::format("{}\n", level);
    // This entry has no source file, so it may be added only after the parallel staging, which
    // reads every source. It must be added before the sorting, or no pack would get it.
    entries_.push_back({{}, "levels/index.txt", Sha256(index)});
    WriteStaged(entries_.back().name, index);
  }

  void WriteStaged(const std::string& name, std::string_view bytes) const {
    const fs::path file = stage_ / name;
    WriteFile(file, bytes);
    // The archive records permissions and times, so both are fixed here and do not depend on the
    // umask or on the moment of the build.
    fs::permissions(file, fs::perms(0644));
    utime(file.c_str(), &kPackedTime);
  }

  // The first matching rule decides: a downloaded mini game, then files of no level or of an
  // offline level, then level texts, and the rest of a level last. The map orders the packs by
  // name, which keeps the catalogue stable.
  std::vector<Pack> SortIntoPacks() const {
    std::map<std::string, std::vector<Entry>> byPack;
    for (const Entry& entry : entries_) {
      const std::optional<int> level = LevelOf(entry.name);
      if (const std::optional<std::string> game = DownloadedGameOf(entry.name)) {
        byPack[*game].push_back(entry);
      } else if (!level || std::ranges::count(data::UtilityData::offlineLevels, *level) > 0) {
        byPack[std::string(kBuiltIn)].push_back(entry);
      } else if (IsLevelText(entry.name, *level)) {
        byPack[data::UtilityClass::TextPack(*level)].push_back(entry);
      } else {
        byPack[data::UtilityClass::LevelPack(*level)].push_back(entry);
      }
    }
    std::vector<Pack> packs;
    for (auto& [name, entries] : byPack) packs.push_back({name, std::move(entries)});
    return packs;
  }

  fs::path FileOf(const Pack& pack) const {
    return pack.name == kBuiltIn ? output_ / "share/tolv" / (pack.name + ".zip")
                                 : output_ / "packs" / data::UtilityClass::PackFile(pack.name);
  }

  void Zip(Pack& pack) const {
    // The names are zip's input. The hashes with names form the stamp, so a file that is added,
    // removed, renamed or changed makes the pack anew.
    std::string names;
    std::string contents;
    for (const Entry& entry : pack.entries) {
      names += entry.name + '\n';
      contents += fmt::format("{} {}\n", entry.hash, entry.name);
    }
    const fs::path file = FileOf(pack);
    const fs::path stamp = work_ / "packs" / (pack.name + ".contents");
    if (HasStamp(stamp, contents) && fs::exists(file)) return;

    const fs::path list = work_ / "packs" / (pack.name + ".names");
    WriteFile(list, names);
    fs::create_directories(file.parent_path());
    // A fresh name makes zip create an archive. Given the existing one, it would update it and
    // keep entries that no longer have a source.
    const fs::path temporary = TemporaryBeside(file);
    // -X leaves out owners and extra times; sounds and PNG pictures are compressed already.
    if (!Run({"env", "-C", stage_, "TZ=UTC", "zip", "-q", "-X", "-nw", "-n", ".ogg:.png", temporary, "-@"}, list)) {
      throw std::runtime_error(fmt::format("{}: zip failed", file.string()));
    }
    fs::rename(temporary, file);
    // Written after the rename, so the stamp never describes an archive that is not yet in place.
    WriteFile(stamp, contents);
    pack.written = true;
  }

  void WriteCatalogue(const std::vector<Pack>& packs) const {
    std::vector<std::string> rows;
    for (const Pack& pack : packs) {
      // The built-in pack lies outside the packs folder and is not listed.
      if (pack.name == kBuiltIn) continue;
      const std::string bytes = ReadFile(FileOf(pack));
      rows.push_back(fmt::format(R"(  "{0}": {{"file": "{1}", "size": {2}, "sha256": "{3}"}})", pack.name,
                                 FileOf(pack).filename().string(), bytes.size(), Sha256(bytes)));
    }
    WriteFile(output_ / "packs/catalogue.json", fmt::format("{{\"packs\": {{\n{}\n}}}}\n", fmt::join(rows, ",\n")));
  }

  // Deletes archives of packs that no longer exist. Only names ending in .zip qualify, which
  // spares catalogue.json and the newpromo folder.
  void RemoveOtherPacks(const std::vector<Pack>& packs) const {
    for (const fs::directory_entry& file : fs::directory_iterator(output_ / "packs")) {
      const bool current = std::ranges::any_of(packs, [&](const Pack& pack) { return FileOf(pack) == file.path(); });
      if (!current && file.path().extension() == ".zip") fs::remove(file);
    }
  }

  static bool HasStamp(const fs::path& stamp, std::string_view expected) {
    return fs::exists(stamp) && ReadFile(stamp) == expected;
  }

  // Only a reference, so the caller's options must outlive the build.
  const BuildOptions& options_;
  const fs::path output_;
  const fs::path work_;
  const fs::path stage_;
  const fs::path sounds_;
  std::string soundToolHash_;
  std::vector<Entry> entries_;
};

}  // namespace

// Failures outside the parallel steps, such as two sources for one name, arrive as exceptions and
// become a single error here.
BuildResult BuildPacks(const BuildOptions& options) {
  try {
    return PackBuild(options).Build();
  } catch (const std::exception& error) {
    return {.errors = {error.what()}};
  }
}

}  // namespace tolv::content
