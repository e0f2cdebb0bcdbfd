#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "social/sharing_manager.h"

namespace tolv::social {

class RequestItemList;
class ValuePanel;

// The page of gifts between friends: the gifts that wait to be claimed, what friends ask for, and the friends to give
// to or ask. The menu opens it from the player card, and at start when something waits (MainMenuOpenPageOrder).
class FriendSharingPage : public Component {
 public:
  void Describe(Description& d) override;

  void Open();
  void OpenClaimPage() { OpenTab(0); }
  void OpenRequestPage() { OpenTab(1); }
  void OpenFriendsPage() { OpenTab(2); }
  void Close();

  Ref<Object> page;
  std::vector<Ref<Object>> tabPages;  // gifts, asks, friends
  std::vector<Ref<Toggle>> tabs;
  Event<> closed;

 private:
  void OpenTab(int index);
  void OpenOnline(std::function<void()> then);
};

// A list of the gifts or the asks that wait, rebuilt from the documents whenever it is shown.
class SharingList : public Component {
 public:
  void Describe(Description& d) override;

  // A second refresh while one runs is dropped.
  void RefreshList();
  void setLoadingStatus();
  void offLoadingStatus();
  SharingManager& Manager() { return *sharingManager; }

  Blueprint itemTemplate;
  Ref<Object> itemParent, LodingStatus, LoadingAnimation;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  virtual platform::Pending<std::vector<SharingData>> Load(const std::string& player) = 0;
  // Makes the row of a record; false for a record that gets none.
  virtual bool AddRow(const SharingData& record) = 0;

 private:
  std::unique_ptr<SharingManager> sharingManager;
  bool isRefersing = false;
};

// The gifts that wait to be claimed.
class SharedItemList : public SharingList {
 protected:
  platform::Pending<std::vector<SharingData>> Load(const std::string& player) override {
    return Manager().LoadShares(player);
  }
  bool AddRow(const SharingData& record) override;
};

// One gift. Claiming takes the document away first and pays only if it was this claim that took it, so a gift pays
// once however often it is claimed, on however many machines, and a claim cut off at any moment pays once or never.
class SharedItem : public Component {
 public:
  void Describe(Description& d) override;

  void initializeSharedItem(const SharingData& data);
  void Claim();

  SharingData sharingData;
  Ref<Label> senderNameText, TypeanValueText;
  Ref<Object> GoldText, KeyText;
  bool isClaimed = false;
};

// What friends ask for.
class RequestItemList : public SharingList {
 public:
  void Describe(Description& d) override;

  Ref<ValuePanel> valuePanel;

 protected:
  platform::Pending<std::vector<SharingData>> Load(const std::string& player) override {
    return Manager().LoadRequest(player);
  }
  bool AddRow(const SharingData& record) override;
};

// One ask: giving opens the value panel on it, locked to what was asked.
class RequestItem : public Component {
 public:
  void Describe(Description& d) override;

  void initializeSharedItem(const SharingData& data, RequestItemList& list);
  void selectuser();
  void decline();
  // Hides the row for good, once the ask is answered.
  void Complete();

  SharingData sharingData;
  Ref<RequestItemList> requestItemList;
  Ref<Label> username, typeAnValue;
  Ref<Object> GoldCoinText, KeyText;
  bool isCompleted = false;
};

// A badge with the number of gifts and asks together, hidden at 0.
class ShareAnRequestSum : public Component {
 public:
  void Describe(Description& d) override;
  void notificationListener();

  Ref<Object> NotificationParent;
  Ref<Label> NotificationText;

 protected:
  void OnEnable() override;

 private:
  std::unique_ptr<SharingManager> SM;
};

// Badges with the number of gifts and the number of asks, each hidden at 0.
class GetShareAnRequestCount : public Component {
 public:
  void Describe(Description& d) override;
  void notificationListener();

  std::vector<Ref<Object>> ClaimCountObject, RequestCountObject;
  std::vector<Ref<Label>> ClaimCountText, RequestCountText;
  // The gifts to collect and the asks to answer as last counted; -1 before the first count.
  int claims = -1, requests = -1;

 protected:
  void OnStart() override;

 private:
  static void Show(const std::vector<Ref<Object>>& objects, const std::vector<Ref<Label>>& texts, int n);
  std::unique_ptr<SharingManager> SM;
};

// The push that a gift, an ask or a claim sends to the friend.
void SendSharingNotification(const std::string& ReceiverPlayerID, int requestType, const std::string& requestCoinKey,
                             int Amount);

}  // namespace tolv::social
