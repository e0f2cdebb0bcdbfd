/*
 * Fills one row of a social list from a player's record and passes the taps on it to the page that
 * can act on them. Friend and rank records go through InitFriendUserProfile, which keeps the
 * values and writes them to the parts the template has; a friend request starts from its ids alone
 * and is completed when the service replies. An Init call has to come first, as it gives the row
 * the manager and player id that the taps work with. Parts may be missing, so each is checked for
 * null before use.
 */
#include "social/player_row.h"
#include "data/text/localization_manager.h"

#include "engine/core/strings.h"
#include "platform/platform.h"
#include "social/challenge_hub.h"
#include "social/chat_page.h"
#include "social/chat_store.h"
#include "social/friend_requests_tab.h"
#include "social/gift_panel.h"
#include "social/pictures.h"
#include "social/user_profile_manager.h"

namespace tolv::social {

using platform::SocialReply;
using platform::SocialService;

TOLV_COMPONENT(PlayerRow);

int WholeNumber(const std::string& text) { return engine::ParseInt(text).value_or(0); }

void PlayerRow::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ProfileImage, CupImage, CountryImage, NameText, PlayerIDText, StarCountText, LevelCountText, RankText,
              CountryText, CountryImageParent, SendFriendRequestButton, SentRequestImageObject,
              AcceptFriendRequestButton, DeclineFriendRequestButton);
  TOLV_OPERATIONS(OpenOtherUserProfilePage, SendFriendRequest, AcceptFriendRequest, DeclineFriendRequest, GiveToFriend,
                  ChatWithFriend, ChallengeFriend, RemoveFriend);
}

// Keeps the values as well as showing them, because later taps work from the kept ones.
// ShowLocation comes last, as it reads the country, state and city stored here.
void PlayerRow::InitFriendUserProfile(TolvUserProfileManager& manager, int imageIndex, const std::string& userName,
                                      const std::string& playerId, const std::string& userId, int stars, int levels,
                                      const std::string& country, const std::string& state, const std::string& city,
                                      int pageIndex) {
  manager_ = &manager;
  ProfileImageIndex = imageIndex;
  PlayerUserName = userName;
  PlayerID = playerId;
  PlayerUserID = userId;
  PlayerStarCount = stars;
  PlayerLevelCount = levels;
  PlayerCountry = country;
  PlayerState = state;
  PlayerCity = city;
  if (ProfileImage) ProfileImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(imageIndex));
  // Names are other players' own, so they are never read as markup.
  if (NameText) NameText->SetText(data::LocalizationManager::PlayerName(userName));
  if (PlayerIDText) PlayerIDText->SetText(playerId);
  if (StarCountText) StarCountText->SetText(std::to_string(stars));
  if (LevelCountText) LevelCountText->SetText(std::to_string(levels));
  ShowLocation(pageIndex);
}

// Needs at least nine fields, as they are read without a check of the size. The record's order
// differs from the parameters': the id is field 0 and the name field 1.
void PlayerRow::InitFromFriendRecord(TolvUserProfileManager& manager, const std::vector<std::string>& fields,
                                     int pageIndex) {
  InitFriendUserProfile(manager, WholeNumber(fields[2]), fields[1], fields[0], fields[3], WholeNumber(fields[4]),
                        WholeNumber(fields[5]), fields[6], fields[7], fields[8], pageIndex);
  // With no finished story level there is nothing to race on: the row's Challenge is grey, and a tap says why here
  // rather than leading to a page that can only say the same.
  Object* way = Self().Find("challenge");
  if (Button* challenge = way ? way->Get<Button>() : nullptr) {
    challenge->SetClickable(ChallengeFriendsMainMenu::HasALevelToChallengeOn());
    // The handler reads manager_ when the tap comes; with none, SayWhyNoChallenge gets a null page
    // and does nothing.
    challenge->onRefused.Set(this, [this] { SayWhyNoChallenge(manager_ ? &manager_->Self() : nullptr); });
  }
}

void PlayerRow::SayWhyNoChallenge(Object* page) {
  Object* toast = page ? page->Find("why_challenge") : nullptr;
  if (!toast) return;
  toast->Hide();
  toast->Show();
}

// Needs at least ten fields: the rank sits at 6, so country, state and city are one place further
// on than in a friend record.
void PlayerRow::InitRankProfile(TolvUserProfileManager& manager, const std::vector<std::string>& fields,
                                int pageIndex) {
  InitFriendUserProfile(manager, WholeNumber(fields[2]), fields[1], fields[0], fields[3], WholeNumber(fields[4]),
                        WholeNumber(fields[5]), fields[7], fields[8], fields[9], pageIndex);
  PlayerRank = WholeNumber(fields[6]);
  // Rank 2 shows the picture kit/ui/cup_2 and hides the label; rank 4 shows "#4" and hides the
  // cup. Both parts are set in either case, so a row filled again does not keep the old one. An
  // unreadable rank is 0 and shows "#0".
  const bool cup = PlayerRank >= 1 && PlayerRank <= 3;
  if (RankText) {
    RankText->SetText("#" + std::to_string(PlayerRank));
    RankText->Self().SetActive(!cup);
  }
  if (CupImage) {
    CupImage->Self().SetActive(cup);
    if (cup) CupImage->SetPicture(PictureName(fmt::format("kit/ui/cup_{}", PlayerRank)));
  }
}

// Shows the next narrower place than the list's scope: the country with its flag in the world
// list, the state in a country's, the city in a state's. In a city's list, index 3, nothing
// narrower is left and the line is hidden.
void PlayerRow::ShowLocation(int pageIndex) {
  if (CountryImageParent) CountryImageParent->SetActive(pageIndex == 0);
  if (!CountryText) return;
  CountryText->Self().SetActive(pageIndex != 3);
  if (pageIndex == 0) CountryText->SetText(data::LocalizationManager::CountryName(PlayerCountry));
  if (pageIndex == 1) CountryText->SetText(data::LocalizationManager::RegionName(PlayerState));
  if (pageIndex == 2) CountryText->SetText(data::LocalizationManager::RegionName(PlayerCity));
  if (pageIndex == 0) SetCountryImage();
}

void PlayerRow::SetCountryImage() {
  if (!CountryImage || PlayerCountry.empty()) return;
  CountryImage->SetPicture(TolvWorldFlags::GetWorldFlag(PlayerCountry));
  CountryImage->Self().Show();
}

void PlayerRow::OpenOtherUserProfilePage() {
  if (!manager_ || PlayerID.empty()) return;
  manager_->ShowOtherUserProfilePage(ProfileImageIndex, PlayerUserName, PlayerID, "", PlayerStarCount, PlayerLevelCount,
                                     PlayerCountry);
}

void PlayerRow::GiveToFriend() {
  if (PlayerID.empty()) return;
  if (ValuePanel* panel = FindByType<ValuePanel>()) panel->OpenForFriend(PlayerID, PlayerUserName);
}

void PlayerRow::RemoveFriend() {
  if (!PlayerID.empty() && manager_) manager_->AskToRemove(PlayerID, PlayerUserName);
}

void PlayerRow::ChatWithFriend() {
  if (PlayerID.empty()) return;
  // Set before the page opens, since OpenChatPage takes no argument that could name the friend.
  ChatManager::Get().openWith = PlayerID;
  // The friends stay open under the chat, so that closing it goes back to them.
  OpenChatPage();
}

// The challenges' page of levels to challenge on, over which this friend can be picked.
void PlayerRow::ChallengeFriend() {
  if (PlayerID.empty()) return;
  // Checked here too, because only InitFromFriendRecord greys the button; a row filled another way
  // could reach this point without a level.
  if (!ChallengeFriendsMainMenu::HasALevelToChallengeOn())
    return SayWhyNoChallenge(manager_ ? &manager_->Self() : nullptr);
  if (manager_) manager_->HideUserFriendsPage();
  if (auto* challenges = FindByType<ChallengeFriendsMainMenu>()) challenges->OpenChallengeLevels();
}

void PlayerRow::SendFriendRequest() {
  // The button gives way to the sent mark at once, not when the service answers, so that a second
  // tap does not send the request again.
  if (SendFriendRequestButton) SendFriendRequestButton->Hide();
  if (SentRequestImageObject) SentRequestImageObject->Show();
  if (!manager_) return;
  manager_->SendFriendRequest(PlayerID).Then(this, [](const platform::Status& sent) {
    if (!sent.Ok()) engine::Log::Warning("Jor : {}", sent.error);
  });
}

void PlayerRow::InitFriendRequestProfile(TolvUserProfileManager& manager, const std::string& requestInfo) {
  manager_ = &manager;
  // "ABC|---|---|D1" has its separator at 3, so the sender is ABC and the request's id starts at 3
  // + 9 = 12, the separator being nine characters long. Without a separator the whole text is the
  // sender and RequestID is empty.
  const size_t separator = requestInfo.find("|---|---|");
  PlayerID = requestInfo.substr(0, separator);
  RequestID = separator == std::string::npos ? "" : requestInfo.substr(separator + 9);
  // Until the reply comes, the id stands in for the name, with avatar 0 and no country.
  if (PlayerIDText) PlayerIDText->SetText(PlayerID);
  if (NameText) NameText->SetText(PlayerID);
  if (ProfileImage) ProfileImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(0));
  if (CountryText) CountryText->SetText("");
  GetPlayerInfo();
}

void PlayerRow::GetPlayerInfo() {
  platform::Platform::Get()
      .GetSocial()
      .Post(platform::DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        // A failed call hides the row; an unknown player or a record too short to reach the
        // country in field 7 leaves it standing with its id for a name.
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "GET PLAYER FROM BD FETCHING PLAYER FROM DB");
          return Self().Hide();
        }
        if (reply.text == "Player does not exist") return;
        const auto records = SocialService::ReadRecords(reply.text);
        if (records.empty() || records[0].size() < 8) return;
        const std::vector<std::string>& fields = records[0];
        ProfileImageIndex = WholeNumber(fields[2]);
        PlayerUserName = fields[1];
        PlayerCountry = fields[7];
        if (ProfileImage) ProfileImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(ProfileImageIndex));
        if (NameText) NameText->SetText(data::LocalizationManager::PlayerName(PlayerUserName));
        if (CountryText) CountryText->SetText(data::LocalizationManager::CountryName(PlayerCountry));
        SetCountryImage();
      });
}

void PlayerRow::AcceptFriendRequest() {
  // Both buttons are locked before the answer is passed on, so that quick taps cannot both accept
  // and decline one request.
  if (AcceptFriendRequestButton) AcceptFriendRequestButton->SetClickable(false);
  if (DeclineFriendRequestButton) DeclineFriendRequestButton->SetClickable(false);
  if (FriendRequestsTab* requests = manager_ ? manager_->Self().Get<FriendRequestsTab>() : nullptr)
    requests->AcceptFriendRequest(PlayerID, RequestID);
}

void PlayerRow::DeclineFriendRequest() {
  if (AcceptFriendRequestButton) AcceptFriendRequestButton->SetClickable(false);
  if (DeclineFriendRequestButton) DeclineFriendRequestButton->SetClickable(false);
  if (FriendRequestsTab* requests = manager_ ? manager_->Self().Get<FriendRequestsTab>() : nullptr)
    requests->DeclineFriendRequest(PlayerID, RequestID);
}

}  // namespace tolv::social
