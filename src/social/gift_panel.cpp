// The panel that gives to a friend or asks a friend, and the list of friends to choose from.

#include "social/gift_panel.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/run_state.h"
#include "data/text/localization_manager.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "social/gifts_page.h"
#include "social/pictures.h"
#include "social/profile_data.h"
#include "social/push_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::SocialService;

// Where the note stands while the store's button is beside it.
constexpr float kNoteBesideStoreX = -130;

const data::UserData& User() { return DataManager::Get().userData; }

int* BalanceOf(const std::string& type) {
  data::GameData& game = DataManager::Get().gameData;
  if (type == kGoldCoin) return &game.GoldCoinCount;
  if (type == kSilverCoin) return &game.SilverCoinCount;
  if (type == kKey) return &game.KeyCount;
  return nullptr;
}

void Deduct(const std::string& type, int amount) {
  DataManager& store = DataManager::Get();
  if (type == kGoldCoin) store.wallet.RemoveGoldCoinCount(amount, 0);
  if (type == kSilverCoin) store.wallet.RemoveSilverCoinCount(amount, 0);
  if (type == kKey) store.wallet.AddKeyCount(-amount, 0);
}

}  // namespace

// ---- PopUpDisplay

TOLV_COMPONENT(PopUpDisplay);

void PopUpDisplay::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(popUp, Successfullysend, AmountHeigherErrorForGold, AmountHeigherErrorForKey, MaxShare, NumbersOnly,
              ZeroAmount);
  TOLV_OPERATIONS(resetPopUp);
}

void PopUpDisplay::openpopup(const std::string& name) {
  const std::pair<const char*, Ref<Object>> messages[] = {{"Success", Successfullysend},
                                                          {"AmountHeigherGold", AmountHeigherErrorForGold},
                                                          {"AmountHeigherKey", AmountHeigherErrorForKey},
                                                          {"MaxShare", MaxShare},
                                                          {"NumbersOnly", NumbersOnly},
                                                          {"ZeroAmount", ZeroAmount}};
  for (const auto& [key, message] : messages) {
    if (message) message->SetActive(name == key);
  }
  if (popUp) popUp->Show();
}

void PopUpDisplay::resetPopUp() {
  for (const Ref<Object>& message :
       {Successfullysend, AmountHeigherErrorForGold, AmountHeigherErrorForKey, MaxShare, NumbersOnly, ZeroAmount}) {
    if (message) message->Hide();
  }
  if (popUp) popUp->Hide();
}

// ---- ValuePanel

TOLV_COMPONENT(ValuePanel);

void ValuePanel::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(panel, valueField, RequestButton, ShareButton, SharingType, sendTousernameText, GoldSelectButton,
              KeySelectButton, IncrementButton, DecrementButton, GoldButtonGlow, keyButtonGlow, requestItemList, Popup,
              incrementCountForGold, incrementCountForKey, stepNote, storeButton);
  TOLV_OPERATIONS(SelectGold, SelectKey, incrementValue, decreamentvalue, share, request, deActivateObject, OpenStore);
}

void ValuePanel::OnCreate() {
  SM = std::make_unique<SharingManager>(this);
  // What the store sold while it stood over the panel.
  const auto bought = [this] {
    if (!panel || !panel->IsActive()) return;
    if (Amount().value_or(0) == 0) SetStartAmount();
    ShowGiveState();
  };
  DataManager::Get().OnUIUpdate.Add(this, bought);
  DataManager::Get().OnStorePageClosed.Add(this, bought);
  if (Button* give = ShareButton ? ShareButton->Get<Button>() : nullptr) give->onRefused.Add(this, [this] { share(); });
  // The amount starts at 0, so what the player types after it would follow the 0: the number reads without it.
  if (valueField) {
    valueField->onChange.Add(this, [this](const std::string& text) {
      // The amount shown at the start is a suggestion: typing puts a number of the player's own in its place.
      if (const std::string start = std::exchange(startText_, {});
          !start.empty() && text.size() > start.size() && text.starts_with(start)) {
        valueField->SetTextSilently(text.substr(start.size()));
        return ShowGiveState();
      }
      const size_t digits = text.find_first_not_of('0');
      if (text.size() > 1 && digits != 0)
        valueField->SetTextSilently(digits == std::string::npos ? "0" : text.substr(digits));
      ShowGiveState();
    });
  }
}

std::string ValuePanel::Currency() const { return SharingType ? SharingType->PlainText() : kGoldCoin; }

std::optional<int> ValuePanel::Amount() const {
  return engine::ParseInt(engine::Trim(valueField ? valueField->Text() : std::string()));
}

void ValuePanel::Open(const std::string& friendUserid, const std::string& username, Way way) {
  selectedFriend = friendUserid;
  selectedName_ = username;
  if (sendTousernameText) {
    const char* key = way == Way::kGive ? "Gifts_GiveTo" : way == Way::kAsk ? "Gifts_AskOf" : "Gifts_GiveToOrAsk";
    sendTousernameText->SetText(data::LocalizationManager::Localize(key, username));
  }
  // From a friend's row both ways are offered, side by side; from a list, the one that list is for.
  const bool both = way == Way::kEither;
  if (ShareButton) {
    ShareButton->SetActive(way != Way::kAsk);
    ShareButton->position.x = both ? -230 : 0;
  }
  if (RequestButton) {
    RequestButton->SetActive(way != Way::kGive);
    RequestButton->position.x = both ? 230 : 0;
  }
  if (!RequestedItemObjet) SetStartAmount();
  ShowGiveState();
  if (panel) panel->Show();
}

bool ValuePanel::GivingOnly() const {
  return ShareButton && ShareButton->IsActive() && !(RequestButton && RequestButton->IsActive()) && !RequestedItemObjet;
}

void ValuePanel::SetStartAmount() {
  if (!valueField || !valueField->clickable) return;
  int amount = Currency() == kGoldCoin ? incrementCountForGold : incrementCountForKey;
  if (const int* balance = BalanceOf(Currency()); balance && GivingOnly()) amount = std::clamp(*balance, 0, amount);
  startText_ = std::to_string(amount);
  valueField->SetTextSilently(startText_);
}

// Says why the number is what it is: the step of a tap, and what there is to give. Give is grey while there is nothing
// to give, or less than the amount; the note then says where more comes from, and the store's button leads there.
void ValuePanel::ShowGiveState() {
  const bool gold = Currency() == kGoldCoin;
  const int* balance = BalanceOf(Currency());
  const int have = balance ? std::max(*balance, 0) : 0;
  const bool giving = ShareButton && ShareButton->IsActive();
  const bool isShort = giving && (have == 0 || Amount().value_or(0) > have);
  if (Button* give = ShareButton ? ShareButton->Get<Button>() : nullptr) give->SetClickable(balance && !isShort);
  // Beside Ask, too little to give is no hindrance: the note stays the step's, and the way to the store waits for a
  // gift that must be given.
  const bool askToo = RequestButton && RequestButton->IsActive();
  if (storeButton) storeButton->SetActive(isShort && balance && !askToo);
  if (!stepNote) return;
  // The note keeps the middle, unless the store's button stands beside it.
  stepNote->Self().position.x = storeButton && storeButton->IsActive() ? kNoteBesideStoreX : 0;
  if (isShort && !askToo) {
    stepNote->arguments = {std::to_string(have)};
    stepNote->SetKey(gold ? "Gifts_ShortGold" : "Gifts_ShortKeys");
  } else if (RequestedItemObjet) {
    // An ask answered has its amount set: + and - do nothing then.
    stepNote->arguments = {std::to_string(have)};
    stepNote->SetKey(gold ? "Gifts_HaveGold" : "Gifts_HaveKeys");
  } else if (!giving) {
    // Asking alone, what the player has is beside the point.
    stepNote->arguments = {std::to_string(gold ? incrementCountForGold : incrementCountForKey)};
    stepNote->SetKey("Gifts_Step");
  } else {
    stepNote->arguments = {std::to_string(gold ? incrementCountForGold : incrementCountForKey), std::to_string(have)};
    stepNote->SetKey(gold ? "Gifts_StepGold" : "Gifts_StepKeys");
  }
}

// The store opens over the panel at what is short; the panel reads the new balance once something is bought.
void ValuePanel::OpenStore() {
  data::RunState::Get().storePageID = Currency() == kKey ? data::StorePageID::Key : data::StorePageID::Coin;
  DataManager::Get().OpenStorePage.Raise();
}

void ValuePanel::OpenForShareItems(const std::string& friendUserid, const std::string& username) {
  Open(friendUserid, username, Way::kGive);
}

void ValuePanel::OpenForRequestItems(const std::string& friendUserid, const std::string& username) {
  Open(friendUserid, username, Way::kAsk);
}

void ValuePanel::OpenForFriend(const std::string& friendUserid, const std::string& username) {
  Open(friendUserid, username, Way::kEither);
}

void ValuePanel::setNotInteractable(const std::string& type) {
  if (SharingType) SharingType->SetText(type);
  buttonGlow(type);
  if (type == kGoldCoin) {
    if (KeySelectButton) KeySelectButton->SetClickable(false);
  } else if (GoldSelectButton) {
    GoldSelectButton->SetClickable(false);
  }
  for (const Ref<Button>& step : {IncrementButton, DecrementButton}) {
    if (step) step->SetClickable(false);
  }
}

void ValuePanel::OpenForAcceptRequest(int value, const std::string& type, const std::string& friendUserid,
                                      const std::string& username, RequestItem* row) {
  setNotInteractable(type);
  if (valueField) {
    valueField->SetTextSilently(std::to_string(value));
    valueField->SetClickable(false);
  }
  // The row goes first: opening reads it, to say the amount is the ask's and not a step of + and -.
  RequestedItemObjet = row;
  Open(friendUserid, username, Way::kGive);
}

void ValuePanel::resetValuePanel() {
  if (valueField) {
    valueField->SetClickable(true);
    valueField->SetTextSilently("0");
  }
  setsharingType(kGoldCoin);
  for (const Ref<Button>& button : {GoldSelectButton, KeySelectButton, IncrementButton, DecrementButton}) {
    if (button) button->SetClickable(true);
  }
  RequestedItemObjet = nullptr;
}

void ValuePanel::setsharingType(const std::string& type) {
  if (Currency() == type && SharingType && !SharingType->PlainText().empty()) return;
  if (SharingType) SharingType->SetText(type);
  buttonGlow(type);
  // Gold and keys go in steps of their own, so the amount starts again at one step of the new one, and the note
  // under it says so.
  if (valueField) valueField->SetTextSilently("0");
  if (panel && panel->IsActive()) SetStartAmount();
  ShowGiveState();
}

// The chosen currency is plain to see: its glow, a ring and a tick beside it, and the ask button shows it too.
void ValuePanel::buttonGlow(const std::string& type) {
  if (type != kGoldCoin && type != kKey) return;
  if (GoldButtonGlow) GoldButtonGlow->SetActive(type == kGoldCoin);
  if (keyButtonGlow) keyButtonGlow->SetActive(type == kKey);
  for (const auto& [glow, chosen] : {std::pair{GoldButtonGlow, type == kGoldCoin}, {keyButtonGlow, type == kKey}}) {
    if (!glow || !glow->Parent()) continue;
    for (const char* mark : {"ring", "tick"}) {
      if (Object* shown = glow->Parent()->Find(mark)) shown->SetActive(chosen);
    }
  }
  if (RequestButton) {
    if (Object* icon = RequestButton->Find("icon"); icon && icon->Get<Image>())
      icon->Get<Image>()->SetPicture(type == kKey ? "kit/ui/icons/key" : "kit/ui/icons/coins_gold");
  }
}

void ValuePanel::incrementValue() {
  startText_.clear();
  const int step = Currency() == kGoldCoin ? incrementCountForGold : incrementCountForKey;
  const std::int64_t amount = std::max(Amount().value_or(0), 0);
  std::int64_t most = INT32_MAX;
  // A gift cannot be more than the player has, so + stops there; an ask has no such bound.
  const bool asking = RequestButton && RequestButton->IsActive();
  if (ShareButton && ShareButton->IsActive() && !asking && !RequestedItemObjet) {
    if (const int* balance = BalanceOf(Currency())) most = std::max(*balance, 0);
  }
  if (valueField) valueField->SetTextSilently(std::to_string(std::min<std::int64_t>(amount + step, most)));
  ShowGiveState();
}

void ValuePanel::decreamentvalue() {
  startText_.clear();
  const int step = Currency() == kGoldCoin ? incrementCountForGold : incrementCountForKey;
  const int amount = Amount().value_or(0);
  if (amount > 0 && valueField) valueField->SetTextSilently(std::to_string(std::max(amount - step, 0)));
  ShowGiveState();
}

// Nothing is taken from the balance, and nothing said or sent, unless the gift was written.
void ValuePanel::share() {
  if (isProcessing || selectedFriend.empty()) return;
  isProcessing = true;
  const std::optional<int> amount = Amount();
  const std::string type = Currency();
  if (!amount) {
    if (Popup) Popup->openpopup("NumbersOnly");
    isProcessing = false;
    return;
  }
  // With none of it to give, that is the reason, whatever the amount.
  const int* balance = BalanceOf(type);
  const bool none = !balance || *balance <= 0;
  if (*amount < 1 && !none) {
    if (Popup) Popup->openpopup("ZeroAmount");
    isProcessing = false;
    return;
  }
  if (none || *amount > *balance) {
    if (Popup) Popup->openpopup(type == kGoldCoin ? "AmountHeigherGold" : type == kKey ? "AmountHeigherKey" : "");
    isProcessing = false;
    return;
  }
  const std::string receiver = selectedFriend;
  const SharingData record{
      .value = *amount, .senderId = User().PlayerID, .senderName = User().PlayerUserName, .type = type};
  // The host pays a gift from the balances that the game reported, so they go first.
  const data::GameData& game = DataManager::Get().gameData;
  platform::Platform::Get()
      .GetSocial()
      .Post(platform::DatabaseLink::URLUpdatePlayerGoldCoinCountInDBLink,
            {{"PlayerID", User().PlayerID},
             {"PlayerGoldCoinCount", std::to_string(std::max(game.GoldCoinCount, 0))},
             {"PlayerKeyCount", std::to_string(std::max(game.KeyCount, 0))}})
      .Then(this, [this, receiver, record](const platform::SocialReply& reported) {
        if (!reported.Ok() || reported.text != "Successful") {
          isProcessing = false;
          if (!reported.Ok()) SocialService::LogFailure(reported, "UPDATING PLAYER GOLD COIN COUNT");
          return DataManager::Get().NoInternetPopUp.Raise();
        }
        SM->CreateShare(receiver, record).Then(this, [this, receiver, record](const platform::Status& written) {
          isProcessing = false;
          if (!written.Ok()) return DataManager::Get().NoInternetPopUp.Raise();
          Deduct(record.type, record.value);
          if (Popup) Popup->openpopup("Success");
          checkIsinRequest();
          // Done: the panel goes, so that a second tap cannot give again by mistake; the toast stays a moment.
          deActivateObject();
          data::analytics::AnalyticsDonate();
          SendSharingNotification(receiver, static_cast<int>(NotificationRequestType::Donate), record.type,
                                  record.value);
        });
      });
}

void ValuePanel::checkIsinRequest() {
  const Ref<RequestItem> row = std::exchange(RequestedItemObjet, nullptr);
  if (!row) return;
  row->Complete();
  const Ref<RequestItemList> list = requestItemList;
  SM->RemoveRequest(User().PlayerID, row->sharingData.SharingId).Then(this, [list](const platform::Result<bool>&) {
    if (list) list->RefreshList();
  });
}

void ValuePanel::request() {
  if (isProcessing || selectedFriend.empty()) return;
  isProcessing = true;
  const std::optional<int> amount = Amount();
  const std::string type = Currency();
  if (!amount || *amount > MAX_SHARE || *amount < 1) {
    if (Popup && !amount) Popup->openpopup("NumbersOnly");
    if (Popup && amount && *amount > MAX_SHARE) Popup->openpopup("MaxShare");
    if (Popup && amount && *amount < 1) Popup->openpopup("ZeroAmount");
    isProcessing = false;
    return;
  }
  const std::string receiver = selectedFriend;
  const SharingData record{
      .value = *amount, .senderId = User().PlayerID, .senderName = User().PlayerUserName, .type = type};
  SM->CreateRequest(receiver, record)
      .Then(this, [this, receiver, record, name = selectedName_](const platform::Status& written) {
        isProcessing = false;
        if (!written.Ok()) return DataManager::Get().NoInternetPopUp.Raise();
        if (Popup) Popup->openpopup("Success");
        deActivateObject();
        data::analytics::AnalyticsBorrow();
        SendSharingNotification(receiver, static_cast<int>(NotificationRequestType::Borrow), record.type, record.value);
        if (TolvPushManager::Exists()) TolvPushManager::Get().NoteAskSent({name, record.value, record.type});
      });
}

void ValuePanel::deActivateObject() {
  if (panel) panel->Hide();
}

// ---- FriendsListForSharing

TOLV_COMPONENT(FriendsListForSharing);

void FriendsListForSharing::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(itemTemplate, FriendItemParent, LoadingStatus, LoadingAnimation, valuePanel, searchField,
              SearchfieldClearButton, scrollView);
  TOLV_OPERATIONS(FetchFriends, searchFriends, removeField);
}

std::vector<FriendItemForSharing*> FriendsListForSharing::Rows() const {
  std::vector<FriendItemForSharing*> rows;
  if (!FriendItemParent) return rows;
  for (Object* child : FriendItemParent->Children()) {
    FriendItemForSharing* row = child->IsActive() ? child->Get<FriendItemForSharing>() : nullptr;
    if (row) rows.push_back(row);
  }
  return rows;
}

void FriendsListForSharing::searchFriends() {
  if (isRefreshing) return;
  After(0.01f, [this] { SearchFriends(searchField ? searchField->Text() : std::string()); });
}

void FriendsListForSharing::removeField() {
  if (searchField) searchField->SetTextSilently("");
  searchFriends();
}

// The list runs from the top, so the matches go first, the best at the very top, and the others keep their order
// after them; nothing is hidden.
void FriendsListForSharing::SearchFriends(const std::string& searchString) {
  Log::Info("Search with: {}", searchString);
  if (searchString.empty()) {
    if (SearchfieldClearButton) SearchfieldClearButton->Hide();
    Log::Info("Search string is empty, resetting order.");
    return ResetFriendOrder();
  }
  if (SearchfieldClearButton) SearchfieldClearButton->Show();
  const std::string part = engine::ToLower(searchString);
  std::vector<FriendItemForSharing*> matches = Rows();
  std::erase_if(matches, [&](const FriendItemForSharing* row) {
    return engine::ToLower(row->username).find(part) == std::string::npos;
  });
  std::ranges::stable_sort(matches, [&](const FriendItemForSharing* a, const FriendItemForSharing* b) {
    const bool aStarts = engine::ToLower(a->username).starts_with(part);
    const bool bStarts = engine::ToLower(b->username).starts_with(part);
    return aStarts != bStarts ? aStarts : a->username < b->username;
  });
  for (int index = 0; index < std::ssize(matches); ++index) matches[index]->Self().SetSiblingIndex(index);
  Log::Info("Reordered {} friends based on search: {}", matches.size(), searchString);
  if (scrollView) scrollView->SetVerticalPosition(1);
}

void FriendsListForSharing::ResetFriendOrder() {
  std::vector<FriendItemForSharing*> rows = Rows();
  std::ranges::stable_sort(rows, {}, &FriendItemForSharing::username);
  for (int index = 0; index < std::ssize(rows); ++index) rows[index]->Self().SetSiblingIndex(index);
}

void FriendsListForSharing::OnEnable() {
  // A friendship ended or made while the list is open changes it at once: nobody is left here to give to who is no
  // friend any more.
  if (TolvPushManager::Exists()) {
    TolvPushManager::Get().pushArrived.Add(&whileEnabled_, [this](const std::string& kind) {
      if (kind == "FriendAdded" || kind == "RemoveFriend") FetchFriends();
    });
  }
  if (!FriendItemParent || FriendItemParent->Children().empty()) return SetFriends();
  if (LoadingStatus) LoadingStatus->Hide();
}

void FriendsListForSharing::OnDisable() { whileEnabled_.Expire(); }

void FriendsListForSharing::SetFriends() {
  if (User().PlayerID.empty()) {
    if (LoadingStatus) LoadingStatus->Show();
    return;
  }
  if (TolvUserProfileData::Get().PlayerFriends.IsEmpty()) return FetchFriends();
  Fill();
}

// Rows for the friends in the cache. A record that names no player is skipped; an avatar that is not ours shows the
// first.
void FriendsListForSharing::Fill() {
  if (!FriendItemParent) return;
  FriendItemParent->DestroyChildren();
  size_t rows = 0;
  for (const auto& [id, record] : TolvUserProfileData::Get().PlayerFriends.Entries()) {
    const std::vector<std::string> fields = SocialService::ReadFields(record);
    if (fields.size() < 3 || !SocialService::IsPlayerId(fields[0])) continue;
    const int avatar = engine::ParseInt(fields[2]).value_or(0);
    itemTemplate.Make(*FriendItemParent)
        .Get<FriendItemForSharing>()
        ->InitializeFriendItem(fields[1], fields[0], *this,
                               avatar >= 0 && avatar < TolvUserProfileImages::kCount ? avatar : 0);
    ++rows;
  }
  if (LoadingStatus) LoadingStatus->SetActive(rows == 0);
  if (searchField && !searchField->Text().empty()) SearchFriends(searchField->Text());
}

void FriendsListForSharing::FetchFriends() {
  if (isRefreshing) return;
  isRefreshing = true;
  if (FriendItemParent) FriendItemParent->DestroyChildren();
  if (LoadingStatus) LoadingStatus->Hide();
  if (LoadingAnimation) LoadingAnimation->Show();
  if (User().PlayerID.empty()) {
    isRefreshing = false;
    if (LoadingStatus) LoadingStatus->Show();
    if (LoadingAnimation) LoadingAnimation->Hide();
    return;
  }
  platform::Platform::Get()
      .GetSocial()
      .Post(platform::DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", User().PlayerID}})
      .Then(this, [this](const platform::SocialReply& reply) {
        isRefreshing = false;
        if (LoadingAnimation) LoadingAnimation->Hide();
        // A failure is no answer: it leaves the friends that were known.
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "FETCHING FRIENDS LIST FROM DB");
          return Fill();
        }
        RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
        friends.Clear();
        if (reply.text != "You Have No Friends") {
          for (const std::string& record : engine::Split(reply.text, "|---|---|")) {
            const std::vector<std::string> fields = SocialService::ReadFields(record);
            if (fields.size() >= 3 && SocialService::IsPlayerId(fields[0])) friends.Put(fields[0], record);
          }
        }
        Fill();
      });
}

void FriendsListForSharing::selectFriend(const std::string& userId, const std::string& username, bool isForRequest) {
  if (!valuePanel) return;
  if (isForRequest) return valuePanel->OpenForRequestItems(userId, username);
  valuePanel->OpenForShareItems(userId, username);
}

// ---- FriendItemForSharing

TOLV_COMPONENT(FriendItemForSharing);

void FriendItemForSharing::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(usernameText, profilePicture);
  TOLV_OPERATIONS(selectFriend, selectFriendForRequest);
}

void FriendItemForSharing::InitializeFriendItem(const std::string& senderName, const std::string& senderId,
                                                FriendsListForSharing& list, int ImageIndex) {
  username = senderName;
  userId = senderId;
  friendsListForSharing = &list;
  if (usernameText) usernameText->SetText(senderName);
  if (profilePicture) profilePicture->SetPicture(TolvUserProfileImages::GetUserProfileImages(ImageIndex));
}

void FriendItemForSharing::selectFriend() {
  if (friendsListForSharing) friendsListForSharing->selectFriend(userId, username, false);
}

void FriendItemForSharing::selectFriendForRequest() {
  if (friendsListForSharing) friendsListForSharing->selectFriend(userId, username, true);
}

}  // namespace tolv::social
