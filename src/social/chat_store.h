#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/date_time.h"
#include "engine/engine.h"
#include "engine/render/label.h"
#include "platform/online/documents.h"

namespace tolv::social {

// One message of a chat's archive.
struct Message {
  std::string MessageId;  // the id of its document
  std::string Sender;     // a player id
  std::string Content;
  std::string SendTime;   // local time, "2026-12-29T14:05:00" on every device
  std::string Timestamp;  // when it was made here, in UTC ("2026-12-29T13:05:00Z"); empty for one that came in
  TOLV_RECORD(MessageId, Sender, Content, SendTime, Timestamp)

  Message() = default;
  // At the device's time now unless a time is given.
  Message(std::string id, std::string sender, std::string content, std::optional<data::DateTime> sent = {});
};

// The archive file's record: "chatMessages" + the chat id + ".json" in the data folder, plain JSON.
struct MessageList {
  std::vector<Message> messages;
  TOLV_RECORD(messages)
};

// The archive of one chat. Every message that arrives is added once, by its id and sender, and the file is written
// whole each time, in one step. A file that cannot be read is moved aside, never written over.
class NewContainer {
 public:
  static constexpr std::string_view fileName = "chatMessages";
  static std::filesystem::path FileOf(const std::string& chatId);

  explicit NewContainer(const std::string& chatId);

  // What the file holds, or nothing for a missing or unreadable one.
  static std::vector<Message> LoadMessages(const std::filesystem::path& file);
  static std::string GetMessageHash(const Message& message) { return message.MessageId + "_" + message.Sender; }
  // False if the archive has it already, or it could not be written.
  bool AddMessage(const Message& message);
  bool SaveMessages(const std::vector<Message>& list) const;
  void DeleteMessages();
  // Takes one message out of the file; it stays known, so that the chat's listener does not bring it back this run.
  bool RemoveMessage(const Message& message);

  const std::vector<Message>& Messages() const { return messages; }
  const std::filesystem::path& Path() const { return filePath; }

 private:
  std::filesystem::path filePath;
  std::vector<Message> messages;
  std::set<std::string> messageHashes;
};

// The chats with every friend, for the whole run: one listener a chat from the moment the player and friends are
// known, an archive each, what is unseen, and the recent partners. It marks a chat seen while the chat page shows it,
// and deletes the messages that both players have seen. There is one, kept across scenes.
class ChatManager : public Component {
 public:
  static ChatManager& Get() { return *InstanceOf<ChatManager>(); }
  // The two ids joined by "_", the smaller first byte by byte, as the host insists: the same on every machine.
  static std::string GetChatId(const std::string& user1, const std::string& user2);
  // "hh:mm" and the designator of the player's language.
  static std::string TimeText(data::DateTime time);

  void Describe(Description& d) override;

  // Takes the player and any friends not yet partners, and listens to their chats.
  void Initialize();
  void MarkMessagesAsSeen(const std::string& receiverId);
  void AddLastSeen();
  int GetUnseenMessageCount(const std::string& userId) const;
  // The number of partners with a message not yet seen.
  int GetTotalUnseenMessages() const;
  void AddRecentFriendsInChat(const std::string& selectedUserId);
  std::string GetPlayerName(int index) const;
  int GetPlayerAvator(int index) const;
  // The archive of a partner, if there is one.
  NewContainer* ArchiveOf(const std::string& partnerId);
  // Writes a message to a partner. Gives whether it reached the host.
  platform::Pending<std::string> Send(const std::string& receiverId, const std::string& text);

  std::string userId;
  std::vector<std::string> otherUserIds, playerNames;
  std::vector<int> playerAvator;
  std::map<std::string, data::DateTime> lastMessageTime;
  int selectedId = 0;
  std::string selectedUserId;
  // The partner that the chat page opens with next, once; empty for the first.
  std::string openWith;
  int selectedAvator = 0;
  bool InsideChat = false;

  Event<const std::string&> LoadCurrentUserMessages;
  Event<> UpdateUnseenMessages;
  Event<const std::string&, data::DateTime> OnLastMessageTimeUpdated;
  Event<const std::string&> AddRecentFriends;

  // The newest message a friend sent that came in during this run, for the banner of a chat's push, which carries
  // no text of its own.
  struct Arrival {
    std::string partner, name, text;
    double at = 0;  // engine::Clock seconds
  };
  const std::optional<Arrival>& LastArrival() const { return lastArrival_; }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void StartListeningForMessages(const std::string& receiverId);
  void Take(const std::string& partner, const platform::Snapshot& snapshot);
  void StopListening();

  std::vector<std::unique_ptr<NewContainer>> messages;
  std::map<std::string, int> chatListeners;
  std::set<std::string> receivedMessages;
  std::map<std::string, std::vector<std::string>> unseenMessageIds;
  std::map<std::string, int> unseenMessagesCount;
  size_t friendsSeen_ = 0;
  std::optional<Arrival> lastArrival_;
};

// The count on the menu's chat button: how many partners have written what the player has not seen.
class ChatBadge : public Component {
 public:
  void Describe(Description& d) override;

  Ref<Object> badge;
  Ref<engine::Label> count;

 protected:
  void OnStart() override;

 private:
  void Show();
};

}  // namespace tolv::social
