// Any bytes as a save file of each kind: it is either read and can be saved again, or kept aside untouched.

#include "data/data_manager.h"
#include "data/record_file.h"
#include "data/save_cipher.h"
#include "engine/core/files.h"
#include "fuzz/fuzzer.h"
#include "level/core/save/level_records.h"
#include "platform/device/preferences.h"

namespace tolv::fuzz {
namespace {

using data::RecordFile;

// The file's own path plus ".damaged" must hold exactly the given bytes. The copy is removed
// afterwards, so that one left by this input cannot satisfy the check for a later one.
void RequireKeptAside(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path aside = file.string() + ".damaged";
  Require(ReadFile(aside) == bytes, "a damaged file is kept as it was");
  std::filesystem::remove(aside);
}

template <class Record>
void LoadBytes(const std::string& bytes) {
  const RecordFile file(Scratch() / "record.json");
  ReplaceFile(file.Path(), bytes);
  Record record;
  // A refusal is a valid outcome, but only with the input kept beside the file; whatever does load
  // must pass the round trip below.
  if (file.Load(record) != RecordFile::LoadResult::kLoaded) return RequireKeptAside(file.Path(), bytes);

  Record again;
  Require(file.Save(record) && file.Load(again) == RecordFile::LoadResult::kLoaded, "what was read can be saved");
  // Compared with the record that was read, not with the input, which may have spelled the same
  // values differently.
  Require(ToJson(again) == ToJson(record), "saving and loading change nothing");
}

// Encrypts the input first, so that mutations change the JSON itself; LoadBytes alone takes the
// input as the stored bytes.
template <class Record>
void Load(const std::string& json) {
  LoadBytes<Record>(data::SaveCipher::FromSettings().Encrypt(json));
}

void LoadPreferences(const std::string& bytes) {
  const std::filesystem::path file = Scratch() / "preferences.json";
  ReplaceFile(file, bytes);
  platform::Preferences preferences(file);
  // A missing file after construction means that it was moved aside. This has to be asked before
  // SetInt, which writes the file anew.
  if (!std::filesystem::exists(file)) RequireKeptAside(file, bytes);
  preferences.GetFloat("volume");
  preferences.SetInt("count", 7);
  // A second object on the same path has to find the 7 on disk, whether or not the input was
  // readable.
  Require(platform::Preferences(file).GetInt("count") == 7, "a preference is kept");
}

// With its long lists cut, so that mutations fall on all fields alike.
template <class Record>
std::string Fresh() {
  // The lambda is handed itself, as it has no name to call within its own body, and the stated
  // return type is what allows that call. A list of 5 keeps 2 items; an object of 251 members
  // keeps 20, while one of 250 stays whole.
  const auto shorten = [](const auto& self, Value& value) -> void {
    if (value.Items().size() > 2) value.Items().resize(2);
    if (value.Members().size() > 250) value.Members().resize(20);
    for (Value::Member& member : value.Members()) self(self, member.second);
  };
  Value record = Value::ParseJson(ToJson(Record())).value();
  shorten(shorten, record);
  return record.ToJson();
}

struct Kind {
  void (*load)(const std::string&);
  std::string seed;
};

const std::vector<Kind>& Kinds() {
  // Built once, on the first call, as each input needs the list. An entry's position is its number
  // for both Seeds and Run, so a new entry in the middle shifts the meaning of stored inputs.
  static const std::vector<Kind> kinds = {
      {Load<data::GameData>, Fresh<data::GameData>()},
      {Load<data::LevelData>, Fresh<data::LevelData>()},
      {Load<data::VersionData>, Fresh<data::VersionData>()},
      {Load<data::UserData>, Fresh<data::UserData>()},
      {Load<data::ChatData>, Fresh<data::ChatData>()},
      {Load<level::LevelData>, Fresh<level::LevelData>()},
      {Load<level::LevelTimerData>, R"({"JSONLevelTimer":[{"key":"a","value":3.4028234e38}]})"},
      {Load<level::LevelHintData>, R"({"JSONShownHint":[{"key":"\u00e9","values":[1,2]}]})"},
      {Load<level::LevelHiddenGameHintData>, R"({"JSONShownHint":[{"key":"a","listValues":[{"key":1}]}]})"},
      {Load<level::LevelSilverManagerData>, R"({"JSONCoins":[{"key":"a","values":[1]}],"JSONKeys":null})"},
      {Load<level::LevelSpotDifference>, R"({"JSONSpotDifference":["a"]})"},
      {LoadBytes<level::LevelData>, data::SaveCipher::FromSettings().Encrypt(R"({"currentBGIndex":1})")},
      {LoadPreferences, R"({"count":1,"volume":0.5,"name":"a"})"},
  };
  return kinds;
}

}  // namespace

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  // The size before the push is the index of the kind at hand: 0 for the first.
  for (const Kind& kind : Kinds()) seeds.push_back(Chosen(seeds.size(), kind.seed));
  return seeds;
}

void Run(std::string_view input) {
  // Choose takes its choice off the front of the input, so load gets only what is left.
  const Kind& kind = Kinds()[Choose(input, Kinds().size())];
  kind.load(std::string(input));
}

}  // namespace tolv::fuzz
