// The player's account on the social service: found by the installation, made when there is none, kept current, and
// deleted on request.

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "platform/device/device.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "social/add_by_id.h"
#include "social/find_players.h"
#include "social/friend_requests_tab.h"
#include "social/friends_search.h"
#include "social/new_player_page.h"
#include "social/other_profile_page.h"
#include "social/pictures.h"
#include "social/player_card.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/profile_page.h"
#include "social/push_manager.h"
#include "social/rank_page.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

// A reference into the data manager's own record, so an assignment through it is seen at once by
// other readers of that record; it is written out only with Save(). Both need the data manager to
// exist, which OnCreate and OnStart check first.
data::UserData& User() { return DataManager::Get().userData; }
void Save() { DataManager::Get().SaveUserData(); }
bool IsOnline() { return data::UtilityClass::IsConnectedToInternet(); }

const platform::SignIn& GameService() { return Platform::Get().GetSignIn(); }

}  // namespace

TOLV_COMPONENT(TolvUserProfileManager);

// Registers the fields and operations under the names by which they are found from outside. Many
// operations belong to sibling components; their names are registered here and passed on.
void TolvUserProfileManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(UserFriendsPage, FriendsPageLoadingAnimation, FriendsTabObjects, OpenFriendsTabButton,
              OpenFindFriendsTabButton, OpenRequestFriendsTabButton, OpenFriendsWorldTabButton,
              OpenFriendsCountryTabButton, OpenFriendsStateTabButton, OpenFriendsCityTabButton,
              OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText, UserFriendsProfileTemplate,
              UserFriendsListContent, UserFriendsNoFriendsText, UserFriendsScrollView, UserFriendsCountText,
              PlayerIDText, PlayerNameText);
  TOLV_FIELDS(UserFriendRequestSentResultAlphaObject);
  TOLV_OPERATIONS(CreateNewUser, OnClickUserAuthenticate, DeletePlayerAccount, ClickMainMenuRefresh,
                  ShowUserProfilePage, ShowUserRankPage, ShowUserFriendsPage, ShowUserFriendsRequestPage,
                  HideUserFriendsPage, OpenFriendsTabPanel, OpenFriendsWorldTabPanel, OpenFriendsCountryTabPanel,
                  OpenFriendsStateTabPanel, OpenFriendsCityTabPanel, ClickFriendsPageRefresh);
  // The friends' search, the add-by-id pop-up and the new player's page, likewise.
  d.Operation("SearchOurFriendsList", [this] {
    // The sibling is looked up when the operation is called, not when it is registered, so the
    // order in which the components are set up does not matter, and an object without this
    // component ignores the call.
    if (FriendsSearch* search = Self().Get<FriendsSearch>()) search->SearchOurFriendsList();
  });
  d.Operation("RemoveSearchFriendsList", [this] {
    if (FriendsSearch* search = Self().Get<FriendsSearch>()) search->RemoveSearchFriendsList();
  });
  using AddOperation = void (AddByIdPopUp::*)();
  const std::pair<const char*, AddOperation> addOperations[] = {
      {"ShowAddUserFriendPopUp", &AddByIdPopUp::ShowAddUserFriendPopUp},
      {"HideAddUserFriendPopUp", &AddByIdPopUp::HideAddUserFriendPopUp},
      {"UserAddFriendID", &AddByIdPopUp::UserAddFriendID}};
  for (const auto& [name, operation] : addOperations) {
    // The member pointer is captured by value because the table it comes from is local to Describe
    // and is gone when the operation runs.
    d.Operation(name, [this, operation] {
      if (AddByIdPopUp* add = Self().Get<AddByIdPopUp>()) (add->*operation)();
    });
  }
  // The own profile, likewise, with the operations that take a value.
  using ProfileOperation = void (ProfilePage::*)();
  const std::pair<const char*, ProfileOperation> profileOperations[] = {
      {"HideUserProfilePage", &ProfilePage::HideUserProfilePage},
      {"EditProfileUserName", &ProfilePage::EditProfileUserName},
      {"RejectEditProfileUserName", &ProfilePage::RejectEditProfileUserName},
      {"AcceptEditProfileName", &ProfilePage::AcceptEditProfileName},
      {"CopyUserIDToClipboard", &ProfilePage::CopyUserIDToClipboard},
      {"AskToDeleteAccount", &ProfilePage::AskToDeleteAccount}};
  for (const auto& [name, operation] : profileOperations) {
    d.Operation(name, [this, operation] {
      if (ProfilePage* profile = Self().Get<ProfilePage>()) (profile->*operation)();
    });
  }
  // Kept out of the table above because its signature takes an argument, which the table's pointer
  // type for functions without parameters cannot hold.
  d.Operation("ChangePlayerUserImage", [this](int index) {
    if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->ChangePlayerUserImage(index);
  });
  d.Operation("UpdatePlayerCountryVisibility", [this](bool on) {
    if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->UpdatePlayerCountryVisibility(on);
  });
  // Another player's profile, likewise.
  using OtherOperation = void (OtherProfilePage::*)();
  const std::pair<const char*, OtherOperation> otherOperations[] = {
      {"HideOtherUserProfilePage", &OtherProfilePage::HideOtherUserProfilePage},
      {"OtherUserProfilePageAddFriend", &OtherProfilePage::OtherUserProfilePageAddFriend},
      {"OtherUserProfilePageRemoveFriend", &OtherProfilePage::OtherUserProfilePageRemoveFriend},
      {"AskToRemoveFriend", &OtherProfilePage::AskToRemoveFriend},
      {"OtherUserGive", &OtherProfilePage::OtherUserGive},
      {"OtherUserChat", &OtherProfilePage::OtherUserChat},
      {"OtherUserChallenge", &OtherProfilePage::OtherUserChallenge}};
  for (const auto& [name, operation] : otherOperations) {
    d.Operation(name, [this, operation] {
      if (OtherProfilePage* other = Self().Get<OtherProfilePage>()) (other->*operation)();
    });
  }
  // The rank page is a component of its own beside this one; the names that scenes call keep working here.
  using RankOperation = void (RankPage::*)();
  const std::pair<const char*, RankOperation> rankOperations[] = {
      {"HideUserRankPage", &RankPage::HideUserRankPage},
      {"OpenRankWorldTabPanel", &RankPage::OpenRankWorldTabPanel},
      {"OpenRankCountryTabPanel", &RankPage::OpenRankCountryTabPanel},
      {"OpenRankStateTabPanel", &RankPage::OpenRankStateTabPanel},
      {"OpenRankCityTabPanel", &RankPage::OpenRankCityTabPanel},
      {"OpenRankFriendsTabPanel", &RankPage::OpenRankFriendsTabPanel},
      {"ClickRankPageRefresh", &RankPage::ClickRankPageRefresh}};
  for (const auto& [name, operation] : rankOperations) {
    d.Operation(name, [this, operation] {
      if (RankPage* ranks = Self().Get<RankPage>()) (ranks->*operation)();
    });
  }
  d.Operation("OpenRequestFriendsTabPanel", [this] {
    if (FriendRequestsTab* requests = Self().Get<FriendRequestsTab>()) requests->OpenRequestFriendsTabPanel();
  });
  // The find-players tab, likewise.
  using FindOperation = void (FindPlayersTab::*)();
  const std::pair<const char*, FindOperation> findOperations[] = {
      {"OpenFindFriendsTabPanel", &FindPlayersTab::OpenFindFriendsTabPanel},
      {"OpenFindFriendsWorldTabPanel", &FindPlayersTab::OpenFindFriendsWorldTabPanel},
      {"OpenFindFriendsCountryTabPanel", &FindPlayersTab::OpenFindFriendsCountryTabPanel},
      {"OpenFindFriendsStateTabPanel", &FindPlayersTab::OpenFindFriendsStateTabPanel},
      {"OpenFindFriendsCityTabPanel", &FindPlayersTab::OpenFindFriendsCityTabPanel},
      {"SearchFriends", &FindPlayersTab::SearchFriends},
      {"RemoveSearchFriendsField", &FindPlayersTab::RemoveSearchFriendsField}};
  for (const auto& [name, operation] : findOperations) {
    d.Operation(name, [this, operation] {
      if (FindPlayersTab* find = Self().Get<FindPlayersTab>()) (find->*operation)();
    });
  }
}

// The offset is added to 100000, so the number has six digits: an offset of 0 gives "Player
// 100000", one of 23456 gives "Player 123456". Nothing here makes the name unique; the id from the
// service tells players apart.
std::string TolvUserProfileManager::GeneratedPlayerName() {
  return "Player " + std::to_string(100000 + Random::Get().Range(0, 999999 - 100000));
}

// Shared path for requests whose failure needs no more than a log line. The answered function may
// be empty and runs only when the request itself went through; a refusal written in the reply's
// text still reaches it, so callers compare the text themselves. The pointer in what is kept until
// the reply, so it has to outlive the call, as a string literal does.
void TolvUserProfileManager::Post(const char* link, const platform::Form& form, const char* what,
                                  std::function<void(const std::string&)> answered) {
  Platform::Get().GetSocial().Post(link, form).Then(this, [what, answered](const SocialReply& reply) {
    if (!reply.Ok()) return SocialService::LogFailure(reply, what);
    if (answered) answered(reply.text);
  });
}

// Settles who the player is as far as the save allows. With a created player the saved id is
// enough; without one, the service is asked when online. Offline, a name is generated once, saved
// and shown, but IsPlayerUserCreated stays false, so a later creation of this component with a
// connection still asks the service.
void TolvUserProfileManager::OnCreate() {
  if (!DataManager::Instance()) return;
  if (User().IsPlayerUserCreated) {
    // OnStart captures this member for its device check before UpdateUI copies the saved id. Left
    // empty here, it would no longer match PlayerID when the reply comes, and the reply would be
    // dropped.
    if (!User().PlayerID.empty()) PlayerID = User().PlayerID;
    return;
  }
  if (IsOnline()) return CheckPlayerExists();
  if (User().PlayerUserName.empty()) {
    User().PlayerUserName = GeneratedPlayerName();
    Save();
  }
  PlayerUserName = User().PlayerUserName;
  if (PlayerCard* card = Self().Get<PlayerCard>())
    card->ShowName(data::LocalizationManager::PlayerName(PlayerUserName));
}

// Hooks up the listeners, then brings a created player up to date. There are three cases: no id
// yet, so creation on the service is tried again; an id whose device is not registered, so that is
// tried again; or both present, so the service is asked whether it agrees.
void TolvUserProfileManager::OnStart() {
  // A friend who adds or removes this player changes the list at once, not at its next refresh.
  if (TolvPushManager::Exists()) {
    TolvPushManager::Get().pushArrived.Add(this, [this](const std::string& kind) {
      // Other kinds of push are ignored, and without an id there is no player whose list could be
      // fetched.
      if (PlayerID.empty() || (kind != "FriendAdded" && kind != "RemoveFriend")) return;
      GetFriendsList();
    });
  }
  if (DataManager* store = DataManager::Instance()) {
    store->OnUIUpdate.Add(this, [this] { CheckCountsChanged(); });
    // The region check may answer after the menu has started.
    Every(1, 1, [this, seen = RunState::Get().jsonResponseLocation]() mutable {
      const std::string& now = RunState::Get().jsonResponseLocation;
      if (PlayerID.empty() || now == seen) return;
      seen = now;
      UpdatePlayerLocation();
    });
    if (User().IsPlayerUserCreated) {
      // This state arises when the identity was saved but the creating request failed or gave no
      // id. CreateOnService posts the members, so they are filled from the save first.
      if (User().PlayerID.empty()) {
        PlayerUserName = User().PlayerUserName;
        PlayerUserID = User().PlayerUserID;
        CreateOnService();
      } else if (!User().IsPlayerDeviceRegistered) {
        RegisterDevice();
      } else {
        // A save brought from another host names a player this one has never had: every search, request and rank
        // would be refused or empty. This host is asked which player the device is; with none, the player joins it
        // under the same name and keeps the save's progress; with another, that one is taken up, as at a first start.
        CheckDevice([this, asked = PlayerID](std::optional<std::string> registered) {
          // Three replies change nothing: no usable answer, the id already held, and an answer
          // that comes after PlayerID has changed, since it was asked about a player who is no
          // longer the current one.
          if (!registered || *registered == asked || asked != PlayerID) return;
          Log::Info("Jor : THE PLAYER {} IS NOT THIS HOST'S", asked);
          if (!registered->empty()) {
            PlayerID = *registered;
            return LoadPlayer();
          }
          PlayerUserName = User().PlayerUserName;
          PlayerUserID = User().PlayerUserID;
          // Both copies have to go: UpdateUI overwrites the member with the saved id, so clearing
          // the member alone would bring the old one back. While they are empty, the updates that
          // check PlayerID send nothing.
          PlayerID.clear();
          User().PlayerID.clear();
          User().IsPlayerDeviceRegistered = false;
          // Saved before the request, so that if it fails the next OnStart finds a created player
          // without an id and tries again.
          Save();
          CreateOnService();
        });
      }
      // These steps do not wait for the requests above. UpdateUI goes first because it fills the
      // members from the save, and the following calls read PlayerID from there.
      UpdateUI();
      GetPlayerRank();
      SetFriendsList();
      GetOurFriendRequest();
      if (!PlayerID.empty()) {
        UpdatePlayerGoldCoinCount();
        UpdatePlayerLocation();
        SendAdBlock();
      }
      GetPlayerChallengeInfo();
      CheckAdmin();
    } else {
      UpdateUI();
    }
  }
  AddFriendRequestListener();
}

void TolvUserProfileManager::OnDestroy() {
  // The handler holds a pointer to this component, so it is taken out before the component goes.
  // The data manager may already be gone by then, hence Instance() and the check.
  if (DataManager* store = DataManager::Instance()) store->OnUIUpdate.Remove(this);
}

// Asks the service which player this device belongs to and passes on one of three results: nullopt
// when there is no usable answer, an empty string when the device is unknown, or the player's id.
// Callers must keep the first two apart, because only the empty string permits making a new
// player.
void TolvUserProfileManager::CheckDevice(std::function<void(std::optional<std::string>)> answered) {
  IsFetchingPlayerInfo = true;
  const platform::Form form = {{"DeviceID", Platform::Get().GetDevice().UniqueId()}};
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLCheckPlayerDeviceIDIsInDBLink, form)
      .Then(this, [this, answered](const SocialReply& reply) {
        // Cleared before answered runs, since the continuation may start LoadPlayer or
        // CreateOnService, which set the flag again for their own request. Clearing it afterwards
        // would undo that.
        IsFetchingPlayerInfo = false;
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "CHECKING PLAYER DEVICE ID");
          TellIfUnreachable(reply);
          return answered(std::nullopt);
        }
        Log::Info("Jor : CHECK PLAYER DEVICE ID RESPONSE TEXT {}", reply.text);
        if (reply.text == "ID Does Not Exist") return answered("");
        // Anything but an id is no answer: taking it would make a second account or a broken one.
        if (!SocialService::IsPlayerId(reply.text)) return answered(std::nullopt);
        answered(reply.text);
      });
}

// First contact for a save without a player. A known device loads its player; an unknown one takes
// the signed-in identity, or else opens the page where the player picks a name. The flag check
// keeps two lookups from running side by side, which could end in two creations.
void TolvUserProfileManager::CheckPlayerExists() {
  if (IsFetchingPlayerInfo) return Log::Info("Jor : ALREADY FETCHING PLAYER INFO");
  CheckDevice([this](std::optional<std::string> registered) {
    if (!registered) return;  // tried again at the next visit to the menu
    if (!registered->empty()) {
      PlayerID = *registered;
      return LoadPlayer();
    }
    if (GameService().IsAuthenticated()) return AdoptSignedInIdentity();
    NewPlayerPage* page = Self().Get<NewPlayerPage>();
    if (!page || !page->CreateUserPage) return;
    // The generated name is kept in the member as well as offered on the page, so CreateNewUser
    // can fall back on it when the field is left empty.
    PlayerUserName = GeneratedPlayerName();
    page->Open(PlayerUserName);
  });
}

// Confirms the new player's page. Typed text replaces the offered name, and empty text keeps it. A
// name that is not acceptable ends the call before Close, so the page stays open for another try.
void TolvUserProfileManager::CreateNewUser() {
  NewPlayerPage* page = Self().Get<NewPlayerPage>();
  const std::string typed = page ? page->Typed() : "";
  if (!typed.empty()) PlayerUserName = typed;
  if (!SocialService::IsAcceptableName(PlayerUserName)) return;
  if (page) page->Close();
  KeepIdentityAndCreate();
}

// A failed or cancelled sign-in leaves the page as it is, so the player can still go on with a
// typed name.
void TolvUserProfileManager::OnClickUserAuthenticate() {
  Platform::Get().GetSignIn().Authenticate().Then(this, [this](const platform::Result<platform::Player>& user) {
    if (!user.Ok()) return;
    if (NewPlayerPage* page = Self().Get<NewPlayerPage>()) page->Close();
    AdoptSignedInIdentity();
  });
}

// Takes id and name from the game service. The name may break the social service's rules; it is
// then replaced by a generated one, while the id is kept. Call it only once the sign-in is
// authenticated, as its two callers do.
void TolvUserProfileManager::AdoptSignedInIdentity() {
  PlayerUserID = GameService().User().id;
  PlayerUserName = GameService().User().name;
  if (!SocialService::IsAcceptableName(PlayerUserName)) PlayerUserName = GeneratedPlayerName();
  KeepIdentityAndCreate();
}

// The identity is written to the save before the service is asked. If the request fails, OnStart
// finds IsPlayerUserCreated set with an empty PlayerID and repeats it. UpdateUI has to follow the
// assignments, because it copies the save back into the members.
void TolvUserProfileManager::KeepIdentityAndCreate() {
  User().PlayerUserID = PlayerUserID;
  User().PlayerUserName = PlayerUserName;
  User().IsPlayerUserCreated = true;
  Save();
  UpdateUI();
  CreateOnService();
}

// Posts the identity held in the members and receives the new PlayerID. Two ids are in play:
// PlayerUserID comes from the game service's sign-in and may be empty, while PlayerID is given out
// by the social service and names the player in the later requests.
void TolvUserProfileManager::CreateOnService() {
  IsFetchingPlayerInfo = true;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLAddNewPlayerToDBLink, {{"PlayerUserID", PlayerUserID}, {"PlayerUserName", PlayerUserName}})
      .Then(this, [this](const SocialReply& reply) {
        IsFetchingPlayerInfo = false;
        if (!reply.Ok()) return SocialService::LogFailure(reply, "ADDING USER TO DB");
        // A reply can go through and still carry an error text. Storing that as the id would make
        // later starts treat it as a real player, so nothing is saved and creation stays open.
        if (!SocialService::IsPlayerId(reply.text)) {
          return Log::Warning("Jor : ERROR ADDING USER TO DB : the reply is no player id");
        }
        PlayerID = User().PlayerID = reply.text;
        User().PlayerUserID = PlayerUserID;
        User().PlayerUserName = PlayerUserName;
        // From here on the steps depend on the id: they start once it is in both the member and
        // the save.
        User().IsPlayerUserCreated = true;
        // A face of its own, by the new id, so that two new players do not look alike; the player may choose another.
        if (User().PlayerUserImage == 0) {
          size_t hash = 0;
          // A running hash over the id's characters, reduced to a valid picture index by the
          // remainder. The characters "12" have the codes 49 and 50, so they give 49, then 49 * 31
          // + 50 = 1569. The cast keeps the result the same whether char is signed or not. Image 0
          // counts as not chosen, so an image picked earlier is left alone.
          for (const char c : PlayerID) hash = hash * 31 + static_cast<unsigned char>(c);
          PlayerUserImageIndex = User().PlayerUserImage = static_cast<int>(hash % TolvUserProfileImages::kCount);
        }
        Save();
        UpdateUI();
        // The creating request carried only the id and name of the identity, so picture, stars and
        // levels follow in this one. It comes after UpdateUI, which has brought the counts in the
        // members up to date.
        SendPlayerUpdate();
        RegisterDevice();
        GetPlayerRank();
        ShowFriendCount(0);  // a new player has none
        UpdatePlayerGoldCoinCount();
        UpdatePlayerLocation();
        SendAdBlock();
        AddFriendRequestListener();
      });
}

// Makes a player without showing the name page, for a visitor who opens a social page before
// having an account. A device that is already known loads its player instead. The name comes from
// the sign-in if there is one, else from the member, else from the save, else it is generated; the
// result is checked once more before use.
void TolvUserProfileManager::CheckOnPlayerNotCreated(std::function<void()> callback) {
  if (IsFetchingPlayerInfo) return Log::Info("Jor : ALREADY FETCHING PLAYER INFO");
  CheckDevice([this](std::optional<std::string> registered) {
    if (!registered) return;
    if (!registered->empty()) {
      PlayerID = *registered;
      return LoadPlayer();
    }
    if (GameService().IsAuthenticated()) {
      PlayerUserID = GameService().User().id;
      PlayerUserName = GameService().User().name;
    } else if (PlayerUserName.empty()) {
      PlayerUserName = !User().PlayerUserName.empty() ? User().PlayerUserName : GeneratedPlayerName();
    }
    if (!SocialService::IsAcceptableName(PlayerUserName)) PlayerUserName = GeneratedPlayerName();
    KeepIdentityAndCreate();
  });
  if (callback) callback();
}

// Gate in front of the social pages: offline raises the pop-up and drops the page, a created
// player gets the page directly, and anyone else goes through CheckOnPlayerNotCreated, which
// receives the page as its callback.
void TolvUserProfileManager::OpenWhenReady(std::function<void()> page) {
  if (!IsOnline()) return DataManager::Get().NoInternetPopUp.Raise();
  if (User().IsPlayerUserCreated) return page();
  CheckOnPlayerNotCreated(std::move(page));
}

// Ties the device to the player, so that a later CheckDevice, for example after the save was lost,
// finds the same id.
void TolvUserProfileManager::RegisterDevice() {
  Post(DatabaseLink::URLAddPlayerDeviceIDInDBLink,
       {{"PlayerID", User().PlayerID}, {"DeviceID", Platform::Get().GetDevice().UniqueId()}}, "ADDING PLAYER DEVICE ID",
       [](const std::string& reply) {
         Log::Info("Jor : ADD PLAYER DEVICE ID RESPONSE TEXT {}", reply);
         // The saved flag is set on this exact reply only. Otherwise it stays false and the next
         // OnStart registers the device again.
         if (reply != "Successful") return;
         User().IsPlayerDeviceRegistered = true;
         Save();
       });
}

// Takes over the player named by PlayerID, which the caller must have set. The service's record
// replaces the saved name, ids, picture and counts, and the save is marked as created and
// registered, since the id was found through this very device.
void TolvUserProfileManager::LoadPlayer() {
  IsFetchingPlayerInfo = true;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        IsFetchingPlayerInfo = false;
        if (!reply.Ok()) return SocialService::LogFailure(reply, "GETTING PLAYER FROM DB");
        Log::Info("Jor : GET PLAYER FROM BD RESPONSE TEXT {}", reply.text);
        const auto records = SocialService::ReadRecords(reply.text);
        // Indexes 1 to 6 are read below. A record with fewer than 8 fields is dropped whole, so a
        // truncated reply cannot leave the save half replaced.
        if (reply.text == "Player does not exist" || records.empty() || records[0].size() < 8) return;
        const std::vector<std::string>& fields = records[0];
        PlayerUserName = fields[1];
        PlayerUserImageIndex = WholeNumber(fields[2]);
        PlayerUserID = fields[3];
        PlayerStarCount = WholeNumber(fields[4]);
        PlayerLevelCount = WholeNumber(fields[5]);
        RunState::Get().bIsAdmin = WholeNumber(fields[6]);
        // The save must be filled before UpdateUI, which copies it back into the members; the
        // other way round, the old values would overwrite what was just read. UpdateUI then
        // compares these counts with the game's own and sends the game's if they differ.
        data::UserData& user = User();
        user.PlayerUserName = PlayerUserName;
        user.PlayerUserID = PlayerUserID;
        user.PlayerID = PlayerID;
        user.PlayerUserImage = PlayerUserImageIndex;
        user.PlayerStarCount = PlayerStarCount;
        user.PlayerLevelCount = PlayerLevelCount;
        user.IsPlayerUserCreated = user.IsPlayerDeviceRegistered = true;
        Save();
        UpdateUI();
        GetPlayerRank();
        GetFriendsList();
        GetOurFriendRequest();
        UpdatePlayerGoldCoinCount();
        UpdatePlayerLocation();
        SendAdBlock();
        AddFriendRequestListener();
      });
}

// Refreshes the admin flag for a player who is already known, because OnStart does not call
// LoadPlayer for one whose id the service confirms. It reads the same record but touches nothing
// else of it.
void TolvUserProfileManager::CheckAdmin() {
  if (PlayerID.empty()) return;
  Post(DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", PlayerID}}, "GETTING PLAYER FROM DB",
       [](const std::string& reply) {
         const auto records = SocialService::ReadRecords(reply);
         // Index 6 is read, so at least 7 fields are needed; with fewer, the flag keeps its value.
         if (reply == "Player does not exist" || records.empty() || records[0].size() < 7) return;
         RunState::Get().bIsAdmin = WholeNumber(records[0][6]);
       });
}

// Completed levels against the total number in the game: 12 of 300 reads "12 / 300".
std::string TolvUserProfileManager::LevelText(int levels) const {
  return fmt::format("{} / {}", levels, DataManager::Get().levels.GetTotalLevelsCount());
}

// Copies the save into the members and shows them on whichever of the card, the profile and the
// rank page are present. The save is the source: a value set only in a member that is copied here
// is lost at the next call, so changes go to both or to the save first.
void TolvUserProfileManager::UpdateUI() {
  data::UserData& user = User();
  // A player who signs in after the account was made gets the service's user id added here; an id
  // already saved is not replaced.
  if (user.PlayerUserID.empty() && GameService().IsAuthenticated()) {
    user.PlayerUserID = PlayerUserID = GameService().User().id;
    Save();
  }
  if (user.PlayerUserName.empty()) user.PlayerUserName = GeneratedPlayerName();
  PlayerID = user.PlayerID;
  PlayerUserName = user.PlayerUserName;
  PlayerUserID = user.PlayerUserID;
  PlayerUserImageIndex = user.PlayerUserImage;
  PlayerStarCount = user.PlayerStarCount;
  PlayerLevelCount = user.PlayerLevelCount;
  // Called after the copies and before the display: it compares the copied counts with the game's
  // and corrects the members, so the pages below show the current numbers.
  CheckCountsChanged();

  const PictureName avatar = TolvUserProfileImages::GetUserProfileImages(PlayerUserImageIndex);
  const std::string shownName = data::LocalizationManager::PlayerName(PlayerUserName);
  if (PlayerNameText) PlayerNameText->SetText(shownName);
  if (PlayerCard* card = Self().Get<PlayerCard>()) {
    card->ShowName(shownName);
    card->ShowCounts(PlayerStarCount, LevelText(PlayerLevelCount));
    card->ShowAvatar(avatar);
  }
  if (PlayerIDText) PlayerIDText->SetText(PlayerID);
  if (ProfilePage* profile = Self().Get<ProfilePage>()) {
    profile->ShowOwn(shownName, PlayerStarCount, LevelText(PlayerLevelCount), avatar, PlayerUserImageIndex, PlayerID,
                     PlayerCountry.empty() ? "-" : data::LocalizationManager::CountryName(PlayerCountry));
  }
  if (RankPage* ranks = Self().Get<RankPage>()) {
    ranks->ShowOwnRow(fmt::format("{} ({})", data::LocalizationManager::PlayerName(PlayerUserName),
                                  data::LocalizationManager::Localize("Tolv_C_B313")),
                      PlayerStarCount, PlayerLevelCount, avatar);
  }
}

// Any difference is sent; the gold coins only while the service knows the player.
void TolvUserProfileManager::CheckCountsChanged() {
  DataManager& store = DataManager::Get();
  // Checked apart from stars and levels because it has a request of its own, and before them
  // because the comparison below may end the function.
  if (!PlayerID.empty() && store.gameData.GoldCoinCount != PlayerGoldCoinCount) UpdatePlayerGoldCoinCount();
  const int stars = store.gameData.TotalStarCount;
  const int levels = store.levels.GetTotalLevelsCompleted();
  // With 40 stars saved and 42 in the game, 42 is stored and sent, and the next call finds them
  // equal and stops here. That keeps this cheap enough to run at each UI update.
  if (stars == PlayerStarCount && levels == PlayerLevelCount) return;
  PlayerStarCount = User().PlayerStarCount = stars;
  PlayerLevelCount = User().PlayerLevelCount = levels;
  Save();
  SendPlayerUpdate();
  if (PlayerCard* card = Self().Get<PlayerCard>()) card->ShowCounts(stars, LevelText(levels));
  if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->ShowCounts(stars, LevelText(levels));
}

void TolvUserProfileManager::UpdatePlayerGoldCoinCount() {
  if (PlayerID.empty()) return;
  // Recorded before the reply arrives, so that UI updates in the meantime see no difference and do
  // not send the same count again.
  PlayerGoldCoinCount = DataManager::Get().gameData.GoldCoinCount;
  Post(DatabaseLink::URLUpdatePlayerGoldCoinCountInDBLink,
       {{"PlayerID", PlayerID}, {"PlayerGoldCoinCount", std::to_string(PlayerGoldCoinCount)}},
       "UPDATING PLAYER GOLD COIN COUNT");
}

// Sends the whole record from the members, not just what changed, so they must be current when it
// is called. Without an id it does nothing; CreateOnService calls it again once there is one.
void TolvUserProfileManager::SendPlayerUpdate() {
  if (PlayerID.empty()) return;
  Post(DatabaseLink::URLUpdatePlayerInDBLink,
       {{"PlayerID", PlayerID},
        {"PlayerUserID", PlayerUserID},
        {"PlayerUserName", PlayerUserName},
        {"PlayerAvatar", std::to_string(PlayerUserImageIndex)},
        {"PlayerStarCount", std::to_string(PlayerStarCount)},
        {"PlayerLevelCount", std::to_string(PlayerLevelCount)}},
       "UPDATING USER IN DB", [](const std::string& reply) {
         if (reply == "Successful") Log::Info("Jor : USER UPDATED IN DB");
       });
}

// The counterpart of CheckCountsChanged for places without this component: it works from the save
// and the game data alone. The new counts are saved before sending, so when UpdateUI later copies
// them, it finds no difference and does not send them again.
void SendOwnCounts() {
  data::UserData& user = User();
  if (user.PlayerID.empty()) return;
  DataManager& store = DataManager::Get();
  const int stars = store.gameData.TotalStarCount, levels = store.levels.GetTotalLevelsCompleted();
  if (stars == user.PlayerStarCount && levels == user.PlayerLevelCount) return;
  user.PlayerStarCount = stars;
  user.PlayerLevelCount = levels;
  store.SaveUserData();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLUpdatePlayerInDBLink, {{"PlayerID", user.PlayerID},
                                                    {"PlayerUserID", user.PlayerUserID},
                                                    {"PlayerUserName", user.PlayerUserName},
                                                    {"PlayerAvatar", std::to_string(user.PlayerUserImage)},
                                                    {"PlayerStarCount", std::to_string(stars)},
                                                    {"PlayerLevelCount", std::to_string(levels)}})
      .Then(&store, [](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "UPDATING USER IN DB");
      });
}

// Takes the location from the region check's reply if there is one, else from the save. It sends
// only when one of the three parts differs from the saved value, so it can be called repeatedly.
void TolvUserProfileManager::UpdatePlayerLocation() {
  if (PlayerID.empty()) return;
  data::UserData& user = User();
  const std::string& json = RunState::Get().jsonResponseLocation;
  if (!json.empty()) {
    const Value location = Value::ParseJson(json).value_or(Value());
    PlayerCountry = location["country"].Text();
    PlayerState = location["regionName"].Text();
    PlayerCity = location["city"].Text();
    bool changed = false;
    // Pairs of pointers, so that the assignment below writes into the save itself. If only the
    // city differs, the other two are skipped, yet SendLocation still posts the three parts
    // together.
    for (const auto& [now, stored] :
         {std::pair{&PlayerCountry, &user.PlayerCountry}, std::pair{&PlayerState, &user.PlayerState},
          std::pair{&PlayerCity, &user.PlayerCity}}) {
      if (*now == *stored) continue;
      *stored = *now;
      changed = true;
    }
    if (changed) {
      Save();
      SendLocation();
    }
  } else if (!user.PlayerCountry.empty() && !user.PlayerState.empty() && !user.PlayerCity.empty()) {
    PlayerCountry = user.PlayerCountry;
    PlayerState = user.PlayerState;
    PlayerCity = user.PlayerCity;
    PlayerCountryVisibility = user.PlayerCountryVisibility;
  }
  UpdatePlayerCountryText();
}

void TolvUserProfileManager::SendLocation() {
  Post(DatabaseLink::URLUpdatePlayerLocationInDBLink,
       {{"PlayerID", PlayerID},
        {"PlayerCountry", PlayerCountry},
        {"PlayerState", PlayerState},
        {"PlayerCity", PlayerCity},
        {"PlayerCountryVisibility", std::to_string(PlayerCountryVisibility)}},
       "UPDATING PLAYER LOCATION");
}

// Turns on the tab at the given position, counted from 0, and the others off. A missing tab still
// takes up its position: with the second of three missing, selected = 2 turns on the third.
void TolvUserProfileManager::SelectTab(std::initializer_list<Ref<Toggle>> tabs, int selected) {
  int index = 0;
  for (const Ref<Toggle>& tab : tabs) {
    if (tab) tab->SetOnSilently(index == selected);
    ++index;
  }
}

void TolvUserProfileManager::SendAdBlock() {
  const int blocked = RunState::Get().bADBlockDetected;
  // A value of -1 is held back, because it stands for no result to report; other values are sent
  // as they are.
  if (blocked == -1 || PlayerID.empty()) return;
  Post(DatabaseLink::URLUpdateADBlockUserInDB, {{"PlayerID", PlayerID}, {"AdBlockUser", std::to_string(blocked)}},
       "UPDATING AD BLOCK USER");
}

void TolvUserProfileManager::GetPlayerRank() {
  if (PlayerID.empty()) return;
  // A rank already held is shown without a request. -1 marks that there is none, and since the
  // service can answer -1 too, an unranked player is asked about again at the next call.
  if (PlayerWorldRank != -1) return ShowWorldRank();
  ClickMainMenuRefresh();
}

// Asks the service regardless of the rank held, which makes it fit for a refresh button as well as
// for the first fetch.
void TolvUserProfileManager::ClickMainMenuRefresh() {
  platform::Form form = {{"PlayerID", PlayerID}, {"SearchBy", "00"}};
  for (auto& field : SocialService::Location(0, "", "", "")) form.push_back(field);
  Post(DatabaseLink::URLGetPlayerRankFromDBLink, form, "GETTING PLAYER RANK", [this](const std::string& reply) {
    if (reply == "ERROR") return;
    const auto rank = engine::ParseInt(reply);
    // A reply that is not a number leaves the previous rank in place and on display.
    if (!rank) return;
    PlayerWorldRank = *rank;  // the player's rank is the world's; it was kept twice
    ShowWorldRank();
  });
}

void TolvUserProfileManager::ShowWorldRank() {
  // The service answers -1 for a player it does not rank (yet): a dash, as the rank page shows, not "#-1".
  const std::string rank = PlayerWorldRank < 1 ? "-" : "#" + std::to_string(PlayerWorldRank);
  if (PlayerCard* card = Self().Get<PlayerCard>()) card->ShowRank(rank);
  if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->ShowRank(rank);
}

// Turns the request's name into its type and hands it to the push manager. An unknown name, or no
// push manager, means that nothing is sent and the caller is not told.
void TolvUserProfileManager::SendNotification(const std::string& ReceiverPlayerID, const std::string& requestType) {
  const std::optional<NotificationRequestType> type = NotificationRequestTypeNamed(requestType);
  if (!type || !TolvPushManager::Exists()) return;
  TolvPushManager::Get().SendNotification(
      {.ReceiverPlayerID = ReceiverPlayerID, .SenderPlayerName = User().PlayerUserName, .RequestType = *type});
}

// Asks the service first and clears the local data only after it answers "Successful", so a
// refused or failed deletion does not cost the player the save.
void TolvUserProfileManager::DeletePlayerAccount() {
  if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->HideDeleteQuestion();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLDeletePlayerInDBLink, {{"PlayerID", PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        const auto toIntro = [this](float seconds) {
          // Captures nothing, so the delayed call does not depend on this component's members.
          After(seconds, [] { World::Get().LoadScene(UtilityData::BraskAnimationPage); });
        };
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "DELETING PLAYER");
          return toIntro(1);
        }
        if (reply.text != "Successful") return;
        DataManager::Get().DeleteUserData();
        // These lists are held outside this component and would otherwise still show the deleted
        // player's friends and ranks after the scene change. Four scopes in two variants make
        // eight rank lists.
        TolvUserProfileData::Get().PlayerFriends.Clear();
        for (int scope = 0; scope < 4; ++scope) {
          TolvUserProfileData::Get().Ranks(scope, false).Clear();
          TolvUserProfileData::Get().Ranks(scope, true).Clear();
        }
        toIntro(2);
      });
}

// Raises the pop-up only for a lost connection or a timeout. Other failures come from a service
// that was reached, where a message about the internet would mislead the player.
void TolvUserProfileManager::TellIfUnreachable(const platform::Status& failure) {
  if (failure.failure == platform::Failure::kConnection || failure.failure == platform::Failure::kTimeout) {
    DataManager::Get().NoInternetPopUp.Raise();
  }
}

void TolvUserProfileManager::ShowLoadingAnimation() {
  if (FriendsPageLoadingAnimation) FriendsPageLoadingAnimation->Show();
}

void TolvUserProfileManager::HideLoadingAnimation() {
  if (FriendsPageLoadingAnimation) FriendsPageLoadingAnimation->Hide();
}

}  // namespace tolv::social
