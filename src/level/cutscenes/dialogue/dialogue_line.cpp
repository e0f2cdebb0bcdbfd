/*
 * Turns a dialogue line as content writes it into a DialogueLine, and tells how long such a line
 * lasts. Read brings the short form to a map of fields, completes the text key and reads the
 * fields, and then looks at the speaker. By then a narrator's line has lost its speaker, so it
 * needs no entry in the cast.
 */
#include "level/cutscenes/dialogue/dialogue_line.h"

#include <algorithm>

#include "data/text/localization_manager.h"

namespace tolv::level {
namespace {

constexpr float kSecondsToNotice = 1;
constexpr float kSecondsPerCharacter = 0.06f;

// `juno worried: wake` in the long form.
Value Longhand(const Value& line) {
  // A lone member other than `text` is the short form, with the words in its key and the text in
  // its value. `juno worried point: wake` becomes who juno, expression worried, pose point and
  // text wake.
  if (line.Members().size() != 1 || line.Has("text")) return line;
  const auto& [head, text] = line.Members()[0];
  const std::vector<std::string> words = Split(head, " ");
  Value fields = Value::Map({{"who", words[0]}, {"text", text}});
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "big") {
      fields.Set("big", true);
    } else {
      fields.Set(IsPose(words[i]) ? "pose" : "expression", words[i]);
    }
  }
  return fields.Locate(line.where.file.empty() ? text.where : line.where);
}

}  // namespace

float DialogueLine::Seconds() const {
  if (!voice.empty()) return Audio::Get().Length(voice);
  return ReadingSeconds(data::LocalizationManager::Localize(text));
}

float ReadingSeconds(std::string_view shown) {
  return kSecondsToNotice + kSecondsPerCharacter * static_cast<float>(CountCodePoints(shown));
}

bool IsPose(const std::string& word) {
  // `neutral` is a word of both enums and counts as an expression here, so `juno neutral: wake`
  // leaves the pose unset.
  return word != "neutral" && std::ranges::count(Split(EnumWords(Pose{}), " "), word) > 0;
}

Value FullLineKey(const Value& key) {
  const std::vector<std::string> path = Split(key.where.file, "/");
  // In levels/961/ and below, `wake` becomes Tolv_L961_Dia_wake. A full key, or one from a file
  // elsewhere, stays as it is.
  if (path.size() < 3 || path[0] != "levels" || key.Text().empty() || key.Text().starts_with("Tolv_")) return key;
  return Value(fmt::format("Tolv_L{}_Dia_{}", path[1], key.Text())).Locate(key.where);
}

}  // namespace tolv::level

namespace tolv::engine {

void Codec<level::DialogueLine>::Read(const Value& value, level::DialogueLine& target, Reader& reader) {
  Value fields = level::Longhand(value);
  if (fields["text"].Text().empty()) return reader.Expected("a line such as 'juno: wake'", value);
  fields.Set("text", level::FullLineKey(fields["text"]));
  Described(target).Read(fields, reader);
  if (target.who == level::kNarrator) target.who.clear();
  if (target.who.empty()) return;
  if (!level::Person::Exists(target.who)) return reader.Expected("one of the cast", fields["who"]);
  reader.CheckName(NameKind::kTextKey, Value(level::Person::NameKey(target.who)).Locate(fields.where));
}

Value Codec<level::DialogueLine>::Write(const level::DialogueLine& source) { return source.text; }

}  // namespace tolv::engine
