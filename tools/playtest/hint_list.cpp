/*
 * Turns the lines of a walkthrough into hint records and prints them as text. WriteHintList sets
 * up a builder, has HintInitialized read the lines, moves one hint if asked, and writes the
 * records with the links after them as `#` lines. For each line, Read looks up a two-letter code
 * in kCodes, and ApplyParameters fills in what that code needs from the level. Nothing is written
 * to the level: what its steps and panels must be told goes into `links`. CurrentHintID and
 * InsertAtIndex advance with the lines, so their order matters.
 */
#include "playtest/hint_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::playtest {
namespace {

using level::HintClueObjects;
using level::HintType;
using level::kNoHint;

constexpr size_t kNowhere = std::string::npos;

struct Code {
  std::string_view letters;
  HintType type;
  bool isLast = false;
};
// ZS and CL give the same HintType, so the type alone does not tell them apart. ApplyParameters
// therefore goes by the letters.
constexpr Code kCodes[] = {{"BG", HintType::BG},
                           {"ZS", HintType::ZoomShot},
                           {"CL", HintType::ZoomShot, true},
                           {"IN", HintType::Inventory, true},
                           {"IP", HintType::InnerPanel},
                           {"DC", HintType::DirectCollect, true},
                           {"SG", HintType::Solving}};

// In the order of HintType.
constexpr std::string_view kTypeWords[] = {"Nothing",       "BG",      "ZoomShot", "Inventory", "InnerPanel",
                                           "DirectCollect", "Solving", "Custom"};

// Without the empty ones.
std::vector<std::string> Pieces(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size();) {
    // With no separator left, `min` makes the text's end the piece's end, and the next start lies
    // past it, which ends the loop. "a,,b" gives "a" and "b".
    const size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::optional<int> Number(std::string_view text) { return engine::ParseInt(engine::Trim(text)); }

// Empty unless there are exactly so many.
std::vector<int> Numbers(std::string_view text, size_t count) {
  std::vector<int> numbers;
  for (const std::string& piece : Pieces(text, ",")) {
    const std::optional<int> number = Number(piece);
    // One piece that is no number voids the whole list, so callers need only test for empty.
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers.size() == count ? numbers : std::vector<int>();
}

// The code must stand directly before the first comma or period, or at the very end if there is
// none: "Drawer dc, 4" gives "DC". The test for `separator > 1` keeps the subtraction from
// wrapping below zero.
std::string CodeOf(const std::string& line) {
  const size_t separator = line.find_first_of(",.");
  if (separator != kNowhere && separator > 1) return engine::ToUpper(line.substr(separator - 2, 2));
  return line.size() < 2 ? "" : engine::ToUpper(line.substr(line.size() - 2));
}

// Takes the numbers between the first comma and the next period: "Hall BG, 5, 7." redirects to 5
// and 7. Unlike Numbers, it skips a piece that is no number and keeps the rest.
void ReadRedirects(const std::string& line, HintClueObjects& hint) {
  const size_t comma = line.find(',');
  if (comma == kNowhere) return;
  const std::string rest = line.substr(comma + 1);
  for (const std::string& piece : Pieces(rest.substr(0, rest.find('.')), ",")) {
    if (const std::optional<int> id = Number(piece)) hint.RedirectHints.push_back({*id, true});
  }
}

std::string Written(const HintClueObjects& hint) {
  // A quote in the name is doubled so that it does not end the quoted string. Doubled braces are
  // how fmt writes a single one.
  std::string text =
      fmt::format("- {{Name: '{}', UniqueID: {}, hintType: {}, NextHintID: {}, OrderIDs: [{}]",
                  engine::ReplaceAll(hint.Name, "'", "''"), hint.UniqueID, kTypeWords[static_cast<int>(hint.hintType)],
                  hint.NextHintID, fmt::join(hint.OrderIDs, ", "));
  if (hint.button) text += ", button: " + hint.button->name;
  if (hint.IsLast) text += ", IsLast: true";
  if (hint.IsClose) text += ", IsClose: true";
  // Here and below, -1 counts as unset, and the field is left out.
  if (hint.SolvingHintID != -1) text += fmt::format(", SolvingHintID: {}", hint.SolvingHintID);
  if (hint.InventoryObjectUniqueID != -1) {
    text += fmt::format(", InventoryObjectUniqueID: {}", hint.InventoryObjectUniqueID);
  }
  std::vector<std::string> redirects;
  for (const level::HintRedirectID& redirect : hint.RedirectHints) {
    redirects.push_back(fmt::format("{{HintID: {}, IsRedirect: {}}}", redirect.HintID, redirect.IsRedirect));
  }
  if (!redirects.empty()) text += fmt::format(", RedirectHints: [{}]", fmt::join(redirects, ", "));
  return text + "}\n";
}

}  // namespace

void HintListBuilder::HintInitialized(std::string_view text) {
  for (const std::string& line : Pieces(text, "\r\n")) {
    HintClueObjects hint = Read(line);
    // The index moves on with each insertion, so the lines keep their order: from index 2 in a
    // list of five, they land at 2, 3, 4. An insertion changes who follows whom, hence Renumber.
    // An appended hint keeps the id + 1 that Read gave it, which is the id of the next line's
    // hint.
    if (!grouped && InsertAtIndex >= 0 && InsertAtIndex < std::ssize(hints)) {
      hints.insert(hints.begin() + InsertAtIndex++, std::move(hint));
      Renumber();
    } else {
      hints.push_back(std::move(hint));
    }
    ++CurrentHintID;
  }
}

// With CurrentHintID 12 and no grouping, "Safe IN, 5. 3, 2" becomes "Safe IN_12", of type
// Inventory and last, with a redirect to 5 and the parameters "3, 2". A line without a known code
// still gives a record with its ids and redirects.
HintClueObjects HintListBuilder::Read(const std::string& line) {
  HintClueObjects hint;
  hint.UniqueID = CurrentHintID;
  hint.NextHintID = CurrentHintID + 1;
  hint.OrderIDs = {CurrentHintID};
  ReadRedirects(line, hint);

  const std::string letters = CodeOf(line);
  // When grouped, SG is looked up as ZS, so the record becomes a ZoomShot and its parameters are
  // not read, while its name keeps the letters SG.
  const Code* code = std::ranges::find(kCodes, grouped && letters == "SG" ? "ZS" : letters, &Code::letters);
  if (code == std::end(kCodes) || (grouped && letters == "CL")) {
    if (grouped) hint.Name = line;
    return hint;
  }
  const size_t end = engine::ToUpper(line).find(letters) + letters.size();
  hint.Name = fmt::format("{}_{}", engine::Trim(std::string_view(line).substr(0, end)), CurrentHintID);
  hint.hintType = code->type;
  hint.IsLast = code->isLast;
  const size_t stop = line.find('.', end);
  // ApplyParameters gets a view of a temporary string, which it may use during the call but must
  // not keep.
  ApplyParameters(hint, code->letters, stop == kNowhere ? "" : line.substr(stop + 1));
  return hint;
}

void HintListBuilder::ApplyParameters(HintClueObjects& hint, std::string_view code, std::string_view parameters) {
  if (code == "DC") {
    hint.IsFreeHint = hint.IsClose = true;
    // The hint then completes two: after BG hint 4 and ZS hint 5, pick-up 6 gets the OrderIDs [6,
    // 4].
    if (grouped) hint.OrderIDs.push_back(CheckBackwardsPutIsLast());
  } else if (code == "SG") {
    if (!engine::Trim(parameters).empty()) hint.SolvingHintID = Number(parameters).value_or(0);
  } else if (code == "IP") {
    const std::vector<int> id = Numbers(parameters, 1);
    const auto* panel = id.empty() ? nullptr : hub_.innerPanelManager->FindInnerPanel(id[0]);
    if (!panel) return;
    hint.InventoryObjectUniqueID = panel->InventoryObjectUniqueID;
    links.push_back(fmt::format("inner panel {} takes InnerPanelHintID: {}", id[0], hint.UniqueID));
  } else if (code == "CL" || code == "IN") {
    const std::vector<int> ids = Numbers(parameters, 2);
    // The two numbers name a step together. If they are malformed or the level has no such step,
    // the hint stays without these details and no link is noted.
    const auto* step = ids.empty() ? nullptr : hub_.animationManager->FindAnimationTypes(ids[0], ids[1]);
    if (!step) return;
    if (code == "IN") {
      hint.InventoryObjectUniqueID = step->InventoryUniqueID;
      links.push_back(fmt::format("step [{}, {}] takes HintUniqueID: {}", ids[0], ids[1], hint.UniqueID));
    } else if (step->TriggerButton) {
      hint.button = &step->TriggerButton->Self();
    }
  }
}

// Finds the nearest earlier room or panel hint and gives its id, not its index; kNoHint if there
// is none. Ids may start far above the list's size, so the start is capped: with three records and
// CurrentHintID 103, the search begins at index 2.
int HintListBuilder::CheckBackwardsPutIsLast() const {
  for (int i = std::min(CurrentHintID, static_cast<int>(hints.size())) - 1; i >= 0; --i) {
    if (hints[i].hintType == HintType::BG || hints[i].hintType == HintType::InnerPanel) return hints[i].UniqueID;
  }
  return kNoHint;
}

// The position counts in the list without the moved hint and is clamped to it: moving id 4 to 2 in
// 4, 5, 6, 7 gives 5, 6, 4, 7. An unknown id changes nothing.
void HintListBuilder::MoveHintByUniqueID(int id, int position) {
  const auto found = std::ranges::find(hints, id, &HintClueObjects::UniqueID);
  if (found == hints.end()) return;
  HintClueObjects hint = std::move(*found);
  hints.erase(found);
  hints.insert(hints.begin() + std::clamp(position, 0, static_cast<int>(hints.size())), std::move(hint));
  Renumber();
}

// Only the links to the next hint follow the new order; UniqueIDs stay, since OrderIDs and
// redirects refer to them. The order 4, 9, 5 gets the links 9, 5 and kNoHint.
void HintListBuilder::Renumber() {
  for (size_t i = 0; i < hints.size(); ++i) {
    hints[i].NextHintID = i + 1 < hints.size() ? hints[i + 1].UniqueID : kNoHint;
  }
}

std::string WriteHintList(level::BaseLevelManager& hub, std::string_view text, const HintListOptions& options) {
  HintListBuilder builder(hub);
  if (options.merge) builder.hints = hub.baseHintManager->hintClueObjects;
  // These must be set before HintInitialized, which numbers and places the hints by them. The move
  // comes last, so it can name a new hint too.
  builder.CurrentHintID = options.firstId;
  builder.InsertAtIndex = options.insertAt;
  builder.grouped = options.grouped;
  builder.HintInitialized(text);
  if (options.move) builder.MoveHintByUniqueID(options.move->first, options.move->second);

  std::string written;
  for (const HintClueObjects& hint : builder.hints) written += Written(hint);
  for (const std::string& link : builder.links) written += "# The " + link + "\n";
  return written;
}

}  // namespace tolv::playtest
