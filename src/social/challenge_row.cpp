/*
 * Fills a list row in one of four ways and passes its button presses on to the hub, handing over
 * the row itself so that the hub can read what the row stands for. One of the Init methods has to
 * run first, since it sets the hub and the ids that the presses use. Templates differ, so each
 * widget is tested before it is touched. SetState keeps the sent mark, which SendChallenge reads
 * to ignore another press.
 */
#include "social/challenge_row.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/text/localization_manager.h"
#include "data/utility/level_numbering.h"
#include "data/utility/time_text.h"
#include "engine/core/strings.h"
#include "social/challenge_hub.h"
#include "social/pictures.h"
#include "social/player_row.h"

namespace tolv::social {
namespace {

using data::LocalizationManager;

constexpr Color kWon{0, 1, 0, 1};
constexpr Color kLost{1, 0, 0, 1};

// The label of a status of the history, which is the receiver's: a defeat there is the player's win.
struct ResultLook {
  std::string_view status;
  std::string_view key;
  Color color;
};
constexpr ResultLook kResults[] = {
    {"Victory", "Tolv_C_B50", kLost}, {"Defeat", "Tolv_C_B10", kWon},     {"Pending", "Tolv_C_B339", kWhite},
    {"Quit", "Tolv_C_B340", kLost},   {"Declined", "Tolv_C_B341", kLost},
};

}  // namespace

TOLV_COMPONENT(ChallengeRow);

void ChallengeRow::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(NameText, LevelNameText, TimeText, ResultText, StatusText, StarCountText, LevelCountText, UserImage,
              CountryImage, AcceptButton, DeclineButton, ChallengeButton, ChooseButton, WinButton, LoseButton,
              CountryImageParent);
  TOLV_OPERATIONS(AcceptChallenge, DeclineChallenge, WinChallenge, LoseChallenge, SelectLevel, SendChallenge,
                  OpenOtherUserProfilePage);
}

// Gives the rows in child order; children without a row component are skipped, and a null list
// gives an empty result.
std::vector<ChallengeRow*> ChallengeRow::RowsOf(const Object* list) {
  std::vector<ChallengeRow*> rows;
  if (!list) return rows;
  for (Object* child : list->Children()) {
    if (ChallengeRow* row = child->Get<ChallengeRow>()) rows.push_back(row);
  }
  return rows;
}

// The vector is a copy, so sorting and erasing here change only the order of work; a row leaves
// its place on screen only when its object is moved.
void ChallengeRow::ArrangeFriends(std::vector<ChallengeRow*> rows, const std::string& search) {
  if (search.empty()) {
    // Descending and case-sensitive: Ann, Bob and Cid get the indexes 2, 1 and 0. Equal names keep
    // the order they came in.
    std::ranges::stable_sort(rows, std::greater<>(), &ChallengeRow::UserName);
    for (size_t index = 0; index < rows.size(); ++index) rows[index]->Self().SetSiblingIndex(static_cast<int>(index));
    return;
  }
  const std::string part = engine::ToLower(search);
  std::erase_if(
      rows, [&](const ChallengeRow* row) { return engine::ToLower(row->UserName).find(part) == std::string::npos; });
  // Best match first: names that start with the text, then those that merely contain it, each
  // group by name. For "an", the rows Dan, Anna and Andy become Andy, Anna, Dan.
  std::ranges::stable_sort(rows, [&](const ChallengeRow* a, const ChallengeRow* b) {
    const bool aStarts = engine::ToLower(a->UserName).starts_with(part);
    const bool bStarts = engine::ToLower(b->UserName).starts_with(part);
    return aStarts != bStarts ? aStarts : a->UserName < b->UserName;
  });
  // Each row brought to the front passes those moved before it, so the best match has to be moved
  // last. Without the reversal Dan, not Andy, would end as the last child.
  std::ranges::reverse(rows);
  for (ChallengeRow* row : rows) row->Self().BringToFront();
}

// The level stays in the challenge copy; the row's own LevelNo is not set here. The time loses its
// fraction, so 75.9 shows as 75 seconds.
void ChallengeRow::InitIncoming(ChallengeFriendsMainMenu& hub, const ChallengeFriends& incoming) {
  hub_ = &hub;
  challenge = incoming;
  PlayerID = incoming.ChallengerID;
  SetCharacterName(incoming.ChallengerName);
  if (LevelNameText) {
    LevelNameText->SetText(ChallengeFriendsManager::TargetTitleOf(incoming.LevelNo, incoming.TargetName));
  }
  if (TimeText) TimeText->SetText(data::UtilityClass::SecondsToHoursFormat(static_cast<int>(incoming.TargetTimer)));
  Self().name = "Challenge " + incoming.ChallengerName;
}

void ChallengeRow::InitLevel(ChallengeFriendsMainMenu& hub, int level, int seconds) {
  namespace numbering = data::UtilityClass;
  hub_ = &hub;
  LevelNo = level;
  LevelTimer = seconds;
  ChapterName = numbering::GetLevelCategoryProperName(numbering::GetCategoryFromLevelNumber(level));
  const std::string name = ChallengeFriendsManager::TargetTitleOf(level, ChallengeFriendsManager::TargetNameOf(level));
  if (LevelNameText) LevelNameText->SetText(name);
  if (TimeText) TimeText->SetText(numbering::SecondsToHoursFormat(seconds));
  Self().name = fmt::format("level_{}", level);
}

// The record needs at least seven fields, as the country is read from index 6; IsFriendRecord asks
// for nine. The hub may be null, and then a press on send does something only if sendWith is set.
void ChallengeRow::InitFriend(ChallengeFriendsMainMenu* hub, const std::vector<std::string>& fields, int tab) {
  hub_ = hub;
  if (ChallengeButton) {
    // Both conditions are tested at the press, not now, because the row may be marked as sent
    // later. A sent row stays silent, since its label already gives the reason.
    ChallengeButton->onRefused.Set(this, [this] {
      if (hub_ && !IsSent) hub_->SayWhyNoChallenge();
    });
  }
  PlayerID = fields[0];
  UserName = fields[1];
  if (NameText) NameText->SetText(LocalizationManager::PlayerName(UserName));
  if (StarCountText) StarCountText->SetText(std::to_string(WholeNumber(fields[4])));
  if (LevelCountText) LevelCountText->SetText(std::to_string(WholeNumber(fields[5])));
  SetUserImage(WholeNumber(fields[2]));
  if (CountryImageParent) CountryImageParent->SetActive(tab == 0);
  if (tab == 0) SetCountryImage(fields[6]);
  Self().name = "Friend " + UserName;
}

// The name label shows the bare id until SetCharacterName puts a name there.
void ChallengeRow::InitHistory(ChallengeFriendsMainMenu& hub, const std::string& playerId, const std::string& target,
                               int seconds, const std::string& status) {
  hub_ = &hub;
  PlayerID = playerId;
  if (NameText) NameText->SetText(playerId);
  if (LevelNameText) LevelNameText->SetText(ChallengeFriendsManager::TargetTitleOf(target));
  if (TimeText) TimeText->SetText(data::UtilityClass::SecondsToHoursFormat(seconds));
  if (!ResultText) return;
  // The stored word goes in first, so a status that the table lacks still shows, in the label's
  // own colour. "Victory" is found in the table and turns red, because the receiver beat the
  // player's time.
  ResultText->SetText(status);
  for (const ResultLook& look : kResults) {
    if (look.status != status) continue;
    ResultText->SetText(LocalizationManager::Localize(look.key));
    ResultText->color = look.color;
  }
}

void ChallengeRow::SetUserImage(int avatar) {
  challenge.ChallengerImage = avatar;
  if (UserImage) UserImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(avatar));
}

// UserName is left alone, so a name set here does not change where ArrangeFriends puts the row.
void ChallengeRow::SetCharacterName(const std::string& name) {
  challenge.ChallengerName = name;
  if (NameText) NameText->SetText(LocalizationManager::PlayerName(name));
}

void ChallengeRow::SetCountryImage(const std::string& country) {
  if (!CountryImage || country.empty()) return;
  CountryImage->SetPicture(TolvWorldFlags::GetWorldFlag(country));
  CountryImage->Self().Show();
}

// Only kReady takes presses. kInactive and kSent both switch the button off, and IsSent tells them
// apart; any state but kSent also clears that mark.
void ChallengeRow::SetState(State state) {
  IsSent = state == State::kSent;
  if (ChallengeButton) ChallengeButton->SetClickable(state == State::kReady);
  if (StatusText) StatusText->SetKey(IsSent ? "Tolv_C_Sent" : "Tolv_C_Challenge");
}

void ChallengeRow::ChangeState(bool chosen) {
  if (Image* look = Self().Get<Image>()) {
    look->SetPicture(PictureName(chosen ? "kit/ui/row_selected" : "kit/ui/row"));
  }
}

void ChallengeRow::ShowCheat() {
  if (WinButton) WinButton->Show();
  if (LoseButton) LoseButton->Show();
}

// Until the hub has answered, the row takes no second answer.
void ChallengeRow::Lock() {
  for (const Ref<Button>& button : {AcceptButton, DeclineButton}) {
    if (button) button->SetClickable(false);
  }
}

void ChallengeRow::AcceptChallenge() {
  if (hub_) hub_->AcceptChallenge(*this);
}

// The buttons go off before the hub is called, so they are already locked while it works.
void ChallengeRow::DeclineChallenge() {
  Lock();
  if (hub_) hub_->DeclineChallenge(*this);
}

void ChallengeRow::WinChallenge() {
  Lock();
  if (hub_) hub_->SkipWinChallenge(*this);
}

void ChallengeRow::LoseChallenge() {
  Lock();
  if (hub_) hub_->SkipLoseChallenge(*this);
}

void ChallengeRow::SelectLevel() {
  if (hub_) hub_->ShowFriendsListForLevelChallenge(*this);
}

// A sendWith handler replaces the hub's send altogether. The row is not marked as sent here; that
// takes a call to SetState.
void ChallengeRow::SendChallenge() {
  if (IsSent) return;
  if (sendWith) return sendWith(*this);
  if (hub_) hub_->AddNewChallenge(*this);
}

void ChallengeRow::OpenOtherUserProfilePage() {
  if (hub_) hub_->OpenProfile(PlayerID);
}

}  // namespace tolv::social
