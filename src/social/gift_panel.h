#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "social/sharing_manager.h"

namespace tolv::social {

class RequestItem;
class RequestItemList;

// A small pop-up with one of five messages.
class PopUpDisplay : public Component {
 public:
  void Describe(Description& d) override;

  // "Success", "AmountHeigherGold", "AmountHeigherKey", "MaxShare" or "NumbersOnly"; any other shows no message.
  void openpopup(const std::string& name);
  void resetPopUp();

  Ref<Object> popUp, Successfullysend, AmountHeigherErrorForGold, AmountHeigherErrorForKey, MaxShare, NumbersOnly;
  Ref<Object> ZeroAmount;  // Optional: a give or an ask of nothing.

 protected:
  void OnDisable() override { resetPopUp(); }
};

// Picks a currency and an amount, and gives it to a friend or asks the friend for it. Opened on an ask, it is locked
// to what was asked, and answering takes the ask away.
class ValuePanel : public Component {
 public:
  static constexpr int MAX_SHARE = 20000;

  void Describe(Description& d) override;

  void OpenForShareItems(const std::string& friendUserid, const std::string& username);
  void OpenForRequestItems(const std::string& friendUserid, const std::string& username);
  // Give or ask, both offered.
  void OpenForFriend(const std::string& friendUserid, const std::string& username);
  void OpenForAcceptRequest(int value, const std::string& type, const std::string& friendUserid,
                            const std::string& username, RequestItem* RequestedItemObjet);
  void setsharingType(const std::string& type);
  void SelectGold() { setsharingType(kGoldCoin); }
  void SelectKey() { setsharingType(kKey); }
  void incrementValue();
  void decreamentvalue();
  void share();
  void request();
  void deActivateObject();
  void OpenStore();
  void resetValuePanel();

  Ref<Object> panel;
  Ref<InputField> valueField;
  Ref<Object> RequestButton, ShareButton;
  Ref<Label> SharingType;  // holds the currency's name; hidden
  Ref<Label> sendTousernameText;
  Ref<Button> GoldSelectButton, KeySelectButton, IncrementButton, DecrementButton;
  Ref<Object> GoldButtonGlow, keyButtonGlow;
  Ref<RequestItemList> requestItemList;
  Ref<PopUpDisplay> Popup;
  int incrementCountForGold = 10;
  int incrementCountForKey = 2;
  // Optional: what a tap on + or - does and how much the player has of the chosen currency.
  Ref<Label> stepNote;
  // Optional: leads to the store while there is too little to give.
  Ref<Object> storeButton;

  std::string selectedFriend;

 protected:
  void OnCreate() override;
  void OnDisable() override { resetValuePanel(); }

 private:
  enum class Way { kGive, kAsk, kEither };
  void Open(const std::string& friendUserid, const std::string& username, Way way);
  void buttonGlow(const std::string& type);
  // The amount a panel opens with, or a switch of currency sets: one step, no more than the balance when giving.
  void SetStartAmount();
  void ShowGiveState();
  bool GivingOnly() const;
  void setNotInteractable(const std::string& type);
  std::string Currency() const;
  std::optional<int> Amount() const;
  void checkIsinRequest();

  std::unique_ptr<SharingManager> SM;
  Ref<RequestItem> RequestedItemObjet;
  std::string startText_;     // The amount the panel opened with, which the first digit typed replaces.
  std::string selectedName_;  // The friend's name, as a gift of theirs that answers an ask will name them.
  bool isProcessing = false;
};

// The friends to give to or ask, from the friends that the social pages have loaded, or loaded here.
class FriendItemForSharing;

class FriendsListForSharing : public Component {
 public:
  void Describe(Description& d) override;

  void SetFriends();
  void FetchFriends();
  void selectFriend(const std::string& userId, const std::string& username, bool isForRequest);
  // The search field's change and its clear button: the rows whose names hold the text come first, those that start
  // with it before the others, and the list scrolls to its top; an empty text puts every row back in name order.
  void searchFriends();
  void removeField();
  void SearchFriends(const std::string& searchString);
  void ResetFriendOrder();

  Blueprint itemTemplate;
  Ref<Object> FriendItemParent, LoadingStatus, LoadingAnimation;
  Ref<ValuePanel> valuePanel;
  Ref<InputField> searchField;  // Optional, with the next two.
  Ref<Object> SearchfieldClearButton;
  Ref<engine::ScrollView> scrollView;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill();
  std::vector<FriendItemForSharing*> Rows() const;
  bool isRefreshing = false;
  engine::Lifetime whileEnabled_;
};

// One friend, with a button to give and one to ask.
class FriendItemForSharing : public Component {
 public:
  void Describe(Description& d) override;

  void InitializeFriendItem(const std::string& senderName, const std::string& senderId, FriendsListForSharing& list,
                            int ImageIndex);
  void selectFriend();
  void selectFriendForRequest();

  std::string username, userId;
  Ref<FriendsListForSharing> friendsListForSharing;
  Ref<Label> usernameText;
  Ref<Image> profilePicture;
};

}  // namespace tolv::social
