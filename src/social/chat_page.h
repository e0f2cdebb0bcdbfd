#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "social/chat_store.h"

namespace tolv::social {

class CloudChatManager;

// One message on the chat page. Only the last of a run of one sender's messages shows its tail and portrait.
class MessagePresenter : public Component {
 public:
  void Describe(Description& d) override;

  void SetMessage(const Message& message);
  const Message& GetMessage() const { return message_; }
  void UpdatePresenter();
  void Redraw(bool asLast);

  Ref<Label> Nickname, Content, SendTime;
  Ref<Object> Tail, PortraitObject;
  Ref<Image> PortraitImage;
  Ref<Button> DeleteButton;  // Optional: raises OnMessageDelete with the message.
  Event<const Message&> OnMessageDelete;

 protected:
  void OnCreate() override;

 private:
  Message message_;
};

// The conversation: one presenter a message shown, taken from a pool of each kind, own and the partner's.
class MessageContainer : public Component {
 public:
  void Describe(Description& d) override;

  void AddMessageUI(const Message& message, const std::string& userId);
  void ClearMessages();
  // Takes that message's presenter off the list; the archive keeps it.
  void DeleteMessage(const Message& message);
  size_t PresenterCount() const { return made_; }
  const std::vector<Ref<MessagePresenter>>& Shown() const { return _presenters; }
  // Makes `count` hidden presenters of each kind, so that the first batches make none.
  void PreloadMessages(int count);
  // A chat's archive, in batches: the newest messagesPerBatch first, and each LoadNextBatch the batch before them
  // above, so that a long chat opens at its end and never all at once.
  void LoadMessagesIntoContainerBatch(const std::filesystem::path& file, const std::string& userId);
  void LoadNextBatch();
  bool HasEarlierMessages() const { return loadedMessageCount < allMessages.size(); }

  Ref<Object> ContainerObject;
  Blueprint MessageTemplate, ChatOwnerMessageTemplate;
  Ref<engine::ScrollView> ScrollView;
  Ref<Object> earlierButton;  // Optional: shown while older messages wait.
  int messagesPerBatch = 10;
  // Raised for a message taken off the list by its delete button.
  Event<const Message&> onDeleted;

 private:
  MessagePresenter& GetPooledPresenter(const Message& message, const std::string& userId);
  void ReturnToPool(MessagePresenter& presenter, const std::string& userId);
  void RedrawPreviousIfNeeded(size_t index);

  MessagePresenter& Made(const Blueprint& from);
  void ShowBatches();

  std::vector<Ref<MessagePresenter>> _presenters;
  std::deque<Ref<MessagePresenter>> _messagePool, _ownerMessagePool;
  std::vector<Message> allMessages;
  size_t loadedMessageCount = 0;
  std::string userId_;
  size_t made_ = 0;
};

// Delete mode: the messages slide aside to show each one's delete button, and the send area gives way to the delete
// area, whose button ends the mode.
class DeleteMessageMode : public Component {
 public:
  void Describe(Description& d) override;
  void SetActive(bool value);
  bool IsOn() const { return on_; }

  Ref<MessageContainer> Container;
  Ref<Object> DeleteMessageArea, SendMessageArea;
  float TransitionTime = 0.25f;

 protected:
  void OnStart() override;

 private:
  bool on_ = false;
};

// Shows, for a second, the date of the last message in view while the player scrolls the conversation.
class MessageVisibilityChecker : public Component {
 public:
  static constexpr float SCROLL_THRESHOLD = 0.1f;
  static constexpr float DEBOUNCE_DELAY = 0.2f;

  void Describe(Description& d) override;
  void OnScroll(float position);
  std::string GetLastVisibleMessageDate() const;

  Ref<engine::ScrollView> ScrollView;
  Ref<MessageContainer> Container;
  Ref<Label> Datetext;
  Ref<Object> targetObject;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::string lastLoggedMessageDate;
  float lastScrollPosition = 1;
  float debounceTimer = 0;
  TaskHandle hide_;
};

// A partner's row: avatar, name, the time of the last message and the count of unseen ones.
class FriendsButtonCreator : public Component {
 public:
  void Describe(Description& d) override;

  void EnableMessageCount(int count);
  void DisableMessageCount();
  void SetSelected();
  void SetDefault();
  void UpdateLastMessageTime(const std::string& time);
  void SetProfileImg();

  Ref<Label> FriendName, messgaeCount, lastMessageTimeText;
  Ref<Object> messageObj;
  Ref<Image> messageImg, SelectedImg, ProfileImg;
  std::string playerName, playerID;
  int playerAvatarId = 0;
};

// The header: the selected partner's name and avatar.
class ChatUIManager : public Component {
 public:
  void Describe(Description& d) override;
  void SetUI();

  Ref<Label> SelectedPlayerText;
  Ref<Image> SelectedPlayerImg;
};

// The Recent and All tabs and the search over the rows.
class ChatSearchFriends : public Component {
 public:
  void Describe(Description& d) override;

  void RecentChatPerson();
  void AllFriends();
  void SearchLevelFriendsCompletedList();
  void RemoveSearchLevelFriendsCompletedList();
  void SetUIUpdate();
  void AddRecentFriends(const std::string& selectedUserId);

  Ref<InputField> inputField;
  Ref<Object> clearButtonObj;
  Ref<Image> recentImg, allPeopleImg;
  Ref<engine::ScrollView> scrollView;
  int selectedTab = 0;

 private:
  // The rows of the page that this belongs to.
  std::vector<Ref<FriendsButtonCreator>> Rows() const;

  TaskHandle search_;
};

// Loads the chat page over the menu; false, and nothing, while there is no friend to chat with.
bool OpenChatPage();

// The chat page, "ChatSystem", over the main menu: the partners on the left, the selected conversation on the right.
// It renders what ChatManager reports; ChatManager keeps listening when the page is gone.
class CloudChatManager : public Component {
 public:
  static constexpr const char* kChatScene = "ChatSystem";

  void Describe(Description& d) override;

  void SelectedPlayerListener(int index);
  void LoadTheCurrentMessages(const std::string& chatId);
  void UpdateUnseenMessagesUI();
  void UpdateLastMessageTimeUI(const std::string& receiverId, data::DateTime sendTime);
  void AddRecentTimeFriends(const std::string& receiverId);
  // Sends the text of the input to the selected partner. A write that fails gives the text back.
  void SendChatMessage();
  void UnloadChat();
  std::string GetPlayerName(int index) const { return ChatManager::Get().GetPlayerName(index); }
  int GetPlayerAvator(int index) const { return ChatManager::Get().GetPlayerAvator(index); }

  std::vector<Ref<FriendsButtonCreator>> FriendsButtonCreators;
  Ref<engine::InputField> InputField;
  Ref<MessageContainer> messageContainer;
  Blueprint friendsButtonCreator;
  Ref<Object> friendsButtonCreatorObj, noFriendsText;
  Ref<ChatSearchFriends> chatSearchFriends;
  Ref<ChatUIManager> chatUIManager;
  std::filesystem::path filePath;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  Routine SetUp();
  engine::Lifetime whileEnabled_;
};

}  // namespace tolv::social
