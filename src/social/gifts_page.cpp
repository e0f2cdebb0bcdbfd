// The gifts page: gifts to claim, asks to answer, and the badges that count them (docs/social.md).

#include "social/gifts_page.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "social/gift_panel.h"
#include "social/push_manager.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;

// Returns a reference to the live user data, so a wait that calls it again sees the id appear. An
// empty string means that there is no account yet.
const std::string& OwnId() { return DataManager::Get().userData.PlayerID; }

// Gold and keys fly to their counters; silver is only added.
// The counter reads the new balance at once; the coins' flight only shows where it went.
void Credit(const std::string& type, int value) {
  // Each branch changes the wallet with kNoRefresh, and the single InvokeUIUpdate at the end
  // covers them all. A type that matches no branch adds nothing.
  DataManager& store = DataManager::Get();
  if (type == kGoldCoin) {
    store.wallet.AddGoldCoinCount(value, data::Wallet::kNoRefresh);
    economy::CollectEffect::Get().ScaleAndMove(economy::Currency::kGold, value);
  } else if (type == kKey) {
    store.wallet.AddKeyCount(value, data::Wallet::kNoRefresh);
    economy::CollectEffect::Get().ScaleAndMove(economy::Currency::kKey, value);
  } else if (type == kSilverCoin) {
    store.wallet.AddSilverCoinCount(value, data::Wallet::kNoRefresh);
  }
  store.InvokeUIUpdate();
}

// A gift of silver matches neither test and so hides both objects. Either object may be unset.
void ShowCurrency(const std::string& type, const Ref<Object>& gold, const Ref<Object>& key) {
  if (gold) gold->SetActive(type == kGoldCoin);
  if (key) key->SetActive(type == kKey);
}

}  // namespace

void SendSharingNotification(const std::string& ReceiverPlayerID, int requestType, const std::string& requestCoinKey,
                             int Amount) {
  // Without a push client the notice is dropped with a warning; the gift or claim that led here is
  // not affected.
  if (!TolvPushManager::Exists()) return Log::Warning("Jor : SEND NOTIFICATION ERROR no push client");
  TolvPushManager::Get().SendNotification({.ReceiverPlayerID = ReceiverPlayerID,
                                           .SenderPlayerName = DataManager::Get().userData.PlayerUserName,
                                           .RequestType = static_cast<NotificationRequestType>(requestType),
                                           .RequestCoinKey = requestCoinKey,
                                           .Amount = Amount});
}

// ---- FriendSharingPage

TOLV_COMPONENT(FriendSharingPage);

void FriendSharingPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(page, tabPages, tabs);
  TOLV_OPERATIONS(Open, OpenClaimPage, OpenRequestPage, OpenFriendsPage, Close);
}

void FriendSharingPage::OpenOnline(std::function<void()> then) {
  // With no profile manager in the scene the action runs at once; otherwise it is handed over, and
  // that manager decides when it runs.
  if (TolvUserProfileManager* profile = FindByType<TolvUserProfileManager>()) {
    return profile->OpenWhenReady(std::move(then));
  }
  then();
}

// The gifts, unless none waits there while a friend's ask does: then the asks, where the badge points.
void FriendSharingPage::Open() {
  const GetShareAnRequestCount* counts = Self().Get<GetShareAnRequestCount>();
  // Both counts start at -1, so an unknown count of gifts is not taken for none. Claims 0 and
  // requests 2 open tab 1; claims 3 and requests 2, or claims still -1, open tab 0, as does an
  // object without the counter.
  OpenTab(counts && counts->claims == 0 && counts->requests > 0 ? 1 : 0);
}

void FriendSharingPage::OpenTab(int index) {
  // The body may run later than the call, so the page is tested inside it and not before.
  OpenOnline([this, index] {
    if (!page) return;
    page->Show();
    // Pages and tabs are walked separately because the two vectors may differ in length or hold
    // unset entries. Index 1 turns on the second entry of each and turns off the others.
    for (size_t each = 0; each < tabPages.size(); ++each) {
      if (tabPages[each]) tabPages[each]->SetActive(static_cast<int>(each) == index);
    }
    for (size_t each = 0; each < tabs.size(); ++each) {
      if (tabs[each]) tabs[each]->SetOnSilently(static_cast<int>(each) == index);
    }
  });
}

void FriendSharingPage::Close() {
  if (page) page->Hide();
  // Raised after the page is hidden, and also when no page is set, so whoever waits for the
  // closing is always told.
  closed.Raise();
}

// ---- SharingList

TOLV_COMPONENT(SharedItemList);

void SharingList::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(itemTemplate, itemParent, LodingStatus, LoadingAnimation);
  TOLV_OPERATIONS(RefreshList);
}

// Manager() dereferences this pointer without a test, so it has to exist before OnEnable starts
// the first load.
void SharingList::OnCreate() { sharingManager = std::make_unique<SharingManager>(this); }

void SharingList::OnEnable() { RefreshList(); }

void SharingList::setLoadingStatus() {
  if (LodingStatus) LodingStatus->Show();
}

void SharingList::offLoadingStatus() {
  if (LodingStatus) LodingStatus->Hide();
}

// A failed or empty load, and no player id, leave the list empty, saying so.
void SharingList::RefreshList() {
  // The flag stays set from here until the reply arrives. Two overlapping loads would each add
  // their rows to the same parent and show every record twice.
  if (isRefersing) return;
  isRefersing = true;
  if (itemParent) itemParent->DestroyChildren();
  offLoadingStatus();
  if (LoadingAnimation) LoadingAnimation->Show();
  if (OwnId().empty()) {
    // This way out starts no load, so no reply will clear the flag; left set, it would make every
    // later refresh return at once.
    isRefersing = false;
    if (LoadingAnimation) LoadingAnimation->Hide();
    return setLoadingStatus();
  }
  // Load is supplied by the subclass, gifts in one and asks in the other; the rest of the refresh
  // is shared.
  Load(OwnId()).Then(this, [this](const platform::Result<std::vector<SharingData>>& loaded) {
    if (LoadingAnimation) LoadingAnimation->Hide();
    isRefersing = false;
    size_t rows = 0;
    // The parent is tested first because AddRow dereferences it. Only rows really made are
    // counted: asks for 50, 0 and 10 give 2, and a lone ask for 0 gives 0 and brings up the empty
    // status.
    for (const SharingData& record : loaded.value) rows += itemParent && AddRow(record) ? 1 : 0;
    if (rows == 0) setLoadingStatus();
  });
}

bool SharedItemList::AddRow(const SharingData& record) {
  // The template must carry a SharedItem, since the result of Get is used untested. A gift of 0
  // gets a row too, so it can still be claimed away.
  itemTemplate.Make(*itemParent).Get<SharedItem>()->initializeSharedItem(record);
  return true;
}

// ---- SharedItem

TOLV_COMPONENT(SharedItem);

void SharedItem::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(senderNameText, TypeanValueText, GoldText, KeyText);
  TOLV_OPERATIONS(Claim);
}

void SharedItem::initializeSharedItem(const SharingData& data) {
  // The whole record is kept, as Claim needs its SharingId, sender, type and value later.
  sharingData = data;
  if (senderNameText) senderNameText->SetText(data.senderName);
  if (TypeanValueText) TypeanValueText->SetText(std::to_string(data.value));
  ShowCurrency(data.type, GoldText, KeyText);
}

// The reply goes to the data store, which outlives the page, so that a claim under way ends even if the page goes.
void SharedItem::Claim() {
  if (isClaimed) return;
  // Set before the removal is sent and never cleared, so a second tap on this row does nothing. If
  // the removal fails, the gift comes back as a new row at the next refresh.
  isClaimed = true;
  // Must come before the search below, which counts visible rows: this row would otherwise count
  // itself and the list would never look empty.
  Self().Hide();
  // The last gift claimed leaves the list saying that it is empty, not a blank panel.
  for (Object* up = Self().Parent(); up; up = up->Parent()) {
    // The nearest ancestor with a list is the one that holds this row; the walk stops there.
    SharingList* list = up->Get<SharingList>();
    if (!list) continue;
    const Object* rows = list->itemParent;
    if (rows && std::ranges::none_of(rows->Children(), [](const Object* row) { return row->IsVisible(); }))
      list->setLoadingStatus();
    break;
  }
  // Copied because a refresh may destroy this row before the reply comes, and the reply must not
  // read its fields.
  const SharingData record = sharingData;
  // The callback holds a share of the manager, which keeps it alive until the reply has been
  // handled.
  auto manager = std::make_shared<SharingManager>(&DataManager::Get());
  manager->RemoveShare(OwnId(), record.SharingId)
      .Then(&DataManager::Get(), [manager, record](const platform::Result<bool>& removed) {
        if (!removed.Ok() || !removed.value) return;  // left for a later claim, or claimed already
        // Credit comes only after the removal is confirmed. A value below 1 pays nothing, though
        // the sender is still told of the claim.
        if (record.value >= 1) Credit(record.type, record.value);
        SendSharingNotification(record.senderId, static_cast<int>(NotificationRequestType::Claim), record.type,
                                record.value);
      });
}

// ---- RequestItemList

TOLV_COMPONENT(RequestItemList);

void RequestItemList::Describe(Description& d) {
  SharingList::Describe(d);
  TOLV_FIELDS(valuePanel);
}

// Nobody can give nothing.
bool RequestItemList::AddRow(const SharingData& record) {
  // A skipped ask does not count as a row, so a list with nothing else says that it is empty.
  if (record.value < 1) return false;
  itemTemplate.Make(*itemParent).Get<RequestItem>()->initializeSharedItem(record, *this);
  return true;
}

// ---- RequestItem

TOLV_COMPONENT(RequestItem);

void RequestItem::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(username, typeAnValue, GoldCoinText, KeyText);
  TOLV_OPERATIONS(selectuser, decline);
}

void RequestItem::initializeSharedItem(const SharingData& data, RequestItemList& list) {
  sharingData = data;
  requestItemList = &list;
  if (username) username->SetText(data.senderName);
  if (typeAnValue) typeAnValue->SetText(std::to_string(data.value));
  ShowCurrency(data.type, GoldCoinText, KeyText);
}

void RequestItem::selectuser() {
  // Opening the panel does not answer the ask: the row stays, and can be opened again, until
  // Complete is called on it.
  if (isCompleted || !requestItemList || !requestItemList->valuePanel) return;
  requestItemList->valuePanel->OpenForAcceptRequest(sharingData.value, sharingData.type, sharingData.senderId,
                                                    sharingData.senderName, this);
}

void RequestItem::Complete() {
  // Both buttons test this flag, so neither acts on a row already answered. Only the row changes
  // here; the stored ask is not touched.
  isCompleted = true;
  Self().Hide();
}

// The ask goes, and the friend who asked is told, once it is gone.
void RequestItem::decline() {
  if (isCompleted || !requestItemList) return;
  Complete();
  // The refresh in the reply destroys the rows, this one included, so the reply works from its own
  // copies of the list reference and the record.
  const Ref<RequestItemList> list = requestItemList;
  const SharingData asked = sharingData;
  list->Manager()
      .RemoveRequest(OwnId(), sharingData.SharingId)
      .Then(list, [list, asked](const platform::Result<bool>& removed) {
        // The friend is told only if this call took the ask away; an ask that was already gone
        // sends no second notice.
        if (removed.Ok() && removed.value && TolvPushManager::Exists()) {
          TolvPushManager::Get().SendNotification({.ReceiverPlayerID = asked.senderId,
                                                   .SenderPlayerName = DataManager::Get().userData.PlayerUserName,
                                                   .RequestType = NotificationRequestType::DeclineBorrow,
                                                   .RequestCoinKey = asked.type,
                                                   .Amount = asked.value});
        }
        // Runs after a failure as well, so an ask that could not be removed reappears as a fresh
        // row.
        if (list) list->RefreshList();
      });
}

// ---- badges

TOLV_COMPONENT(ShareAnRequestSum);

void ShareAnRequestSum::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(NotificationParent, NotificationText);
  TOLV_OPERATIONS(notificationListener);
}

void ShareAnRequestSum::OnEnable() { notificationListener(); }

void ShareAnRequestSum::notificationListener() {
  // Once the id exists, the routine below calls this method again, and it then passes this test
  // and starts listening.
  if (OwnId().empty()) {
    if (NotificationParent) NotificationParent->Hide();
    // The account may come later in the run.
    StartRoutine([this]() -> Routine {
      co_await WaitUntil([] { return !OwnId().empty(); });
      notificationListener();
    });
    return;
  }
  // OnEnable can run many times, so the manager is made once and reused.
  if (!SM) SM = std::make_unique<SharingManager>(this);
  SM->ListenToSharesAndRequestsCount(OwnId(), [this](int sum) {
    if (!NotificationParent) return;
    // A sum of 0 hides the badge, and its text is still brought up to date.
    NotificationParent->SetActive(sum > 0);
    if (NotificationText) NotificationText->SetText(std::to_string(sum));
  });
}

TOLV_COMPONENT(GetShareAnRequestCount);

void GetShareAnRequestCount::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ClaimCountObject, ClaimCountText, RequestCountObject, RequestCountText);
  TOLV_OPERATIONS(notificationListener);
}

void GetShareAnRequestCount::OnStart() { notificationListener(); }

void GetShareAnRequestCount::Show(const std::vector<Ref<Object>>& objects, const std::vector<Ref<Label>>& texts,
                                  int n) {
  // Objects and texts are paired by index. With two objects and one text, the second badge is
  // shown or hidden without a number; a text beyond the last object is left alone.
  for (size_t index = 0; index < objects.size(); ++index) {
    if (index < texts.size() && texts[index]) texts[index]->SetText(std::to_string(std::max(n, 0)));
    if (objects[index]) objects[index]->SetActive(n > 0);
  }
  Log::Info("Updated Shares Count: {}", n);
}

void GetShareAnRequestCount::notificationListener() {
  if (!SM) SM = std::make_unique<SharingManager>(this);
  if (OwnId().empty()) {
    // Hides the badges while there is no account, but leaves claims and requests at -1, so that
    // FriendSharingPage::Open does not read this as a real count of none.
    Show(ClaimCountObject, ClaimCountText, 0);
    Show(RequestCountObject, RequestCountText, 0);
    StartRoutine([this]() -> Routine {
      co_await WaitUntil([] { return !OwnId().empty(); });
      notificationListener();
    });
    return;
  }
  // The two counts arrive independently, so one may be known while the other is still -1. Each is
  // stored for FriendSharingPage::Open as well as shown.
  SM->ListenToSharesCount(OwnId(), [this](int n) {
    claims = n;
    Show(ClaimCountObject, ClaimCountText, n);
  });
  SM->ListenToRequestCount(OwnId(), [this](int n) {
    requests = n;
    Show(RequestCountObject, RequestCountText, n);
  });
}

}  // namespace tolv::social
