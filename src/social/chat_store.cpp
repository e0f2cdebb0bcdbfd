// The chats: archives on disk, one listener a partner for the whole run, unseen counts, marking seen and deleting
// what both have seen, the recent partners, and the write and push of a message.

#include "social/chat_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/time_text.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/shown_text.h"
#include "engine/core/strings.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "social/challenge_store.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/push_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::Platform;
using platform::Result;
using platform::SocialService;

constexpr std::string_view kChats = "TolvChat/";

platform::Documents& Store() { return Platform::Get().GetDocuments(); }

// Both players reach the same collection, since GetChatId gives one name for the pair: the chat
// \"a_b\" lies at \"TolvChat/a_b/messages\".
std::string MessagesOf(const std::string& chatId) { return std::string(kChats) + chatId + "/messages"; }

// Turns seconds since the epoch into the device's local time. The C library counts years from 1900
// and months from 0, hence the two additions.
data::DateTime LocalOf(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return data::FromCivil(
             {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec})
      .value_or(data::kNoDateTime);
}

// UTC with zero-padded fields, such as \"2024-03-05T07:08:09Z\", so that comparing two of them as
// text also compares their times.
std::string UtcNow() {
  const auto now = static_cast<std::time_t>(engine::Clock::Now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Which partners of the player have seen a message, from its "seenBy".
bool SeenBy(const engine::Value& seenBy, const std::string& player) { return seenBy[player].AsBool(); }

}  // namespace

// Without a sent time, the device's present time stands in. SendTime is what the page later parses
// and shows; Timestamp is the moment this object was made, which Take clears for messages from the
// store.
Message::Message(std::string id, std::string sender, std::string content, std::optional<data::DateTime> sent)
    : MessageId(std::move(id)),
      Sender(std::move(sender)),
      Content(std::move(content)),
      SendTime(data::UtilityClass::datetimeToString(sent.value_or(data::DeviceNow()))),
      Timestamp(UtcNow()) {}

// ---- The archive of one chat.

std::filesystem::path NewContainer::FileOf(const std::string& chatId) {
  return Platform::Get().DataFolder() / (std::string(fileName) + chatId + ".json");
}

// The hashes are built from the file, so that AddMessage also refuses what an earlier run has
// saved. The listener delivers the whole chat again, and its messages would otherwise be doubled.
NewContainer::NewContainer(const std::string& chatId) : filePath(FileOf(chatId)) {
  messages = LoadMessages(filePath);
  for (const Message& message : messages) messageHashes.insert(GetMessageHash(message));
}

// A missing file is an empty chat. One that can't be parsed is moved aside first, because the next
// save writes to the same path and would replace it.
std::vector<Message> NewContainer::LoadMessages(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::ReadFile(file);
  if (!text) return {};
  MessageList list;
  if (!engine::FromJson(*text, list)) {
    const auto aside = engine::MoveAside(file);
    Log::Warning("Jor : The chat archive {} could not be read; it is kept as {}", file.filename().string(),
                 aside ? aside->filename().string() : "it was");
    return {};
  }
  return list.messages;
}

// False means either a duplicate or a failed write. After a failed write the message stays in
// memory and goes out with the next save, which writes the whole list.
bool NewContainer::AddMessage(const Message& message) {
  if (!messageHashes.insert(GetMessageHash(message)).second) return false;
  messages.push_back(message);
  return SaveMessages(messages);
}

bool NewContainer::SaveMessages(const std::vector<Message>& list) const {
  std::string json;
  engine::AppendJson(MessageList{list}, json);
  return engine::ReplaceFile(filePath, json);
}

// Nothing is written when no message matches. The hash stays in messageHashes, so the same message
// delivered again during this run isn't added back.
bool NewContainer::RemoveMessage(const Message& message) {
  const auto removed = std::erase_if(messages, [&](const Message& kept) {
    return kept.MessageId == message.MessageId && kept.Sender == message.Sender;
  });
  return removed > 0 && SaveMessages(messages);
}

void NewContainer::DeleteMessages() {
  std::error_code failed;
  // The error code keeps a failure from throwing. The lists in memory are emptied only after the
  // file is gone, so the two don't drift apart.
  if (!std::filesystem::remove(filePath, failed)) return Log::Warning("No messages file found to delete.");
  messages.clear();
  messageHashes.clear();
}

// ---- The chats of the run.

TOLV_COMPONENT(ChatManager);

void ChatManager::Describe(Description& d) { Component::Describe(d); }

// The smaller id goes first, so both devices and both argument orders give one name: \"B2\" with
// \"A1\" is \"A1_B2\", as is \"A1\" with \"B2\".
std::string ChatManager::GetChatId(const std::string& user1, const std::string& user2) {
  return user1 < user2 ? user1 + "_" + user2 : user2 + "_" + user1;
}

// As the reader's language reads a clock (its "Chat_Hours"): "14:05" on a 24-hour clock, "2:05 PM" on a 12-hour one.
std::string ChatManager::TimeText(data::DateTime time) {
  const data::CivilTime civil = data::ToCivil(time);
  if (data::LocalizationManager::Localize("Chat_Hours") == "24") {
    return fmt::format("{:02}:{:02}", civil.hour, civil.minute);
  }
  // Hours 0 and 12 both read as 12, and 13 reads as 1. So 0:05 gives \"12:05\" with the morning
  // text, and 12:30 gives \"12:30\" with the afternoon one.
  const int hour = civil.hour % 12 == 0 ? 12 : civil.hour % 12;
  return data::LocalizationManager::Localize(civil.hour < 12 ? "Chat_AM" : "Chat_PM",
                                             fmt::format("{}:{:02}", hour, civil.minute));
}

// The friends come with the account; until both are there, and whenever a friend is added, this looks again.
void ChatManager::OnUpdate() {
  const size_t friends = TolvUserProfileData::Get().PlayerFriends.Size();
  // Comparing the sizes keeps the frames without a change cheap; Initialize then stores the new
  // size.
  if (friends != friendsSeen_ && !DataManager::Get().userData.PlayerID.empty()) Initialize();
}

// May be called again at any time: partners already known are skipped and new ones appended. Ids,
// names, avatars and archives are parallel lists, so an entry must be added to all four together
// and never reordered, as the page keeps indices into them.
void ChatManager::Initialize() {
  userId = DataManager::Get().userData.PlayerID;
  if (!SocialService::IsPlayerId(userId)) return;
  const RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
  friendsSeen_ = friends.Size();
  for (const auto& [id, record] : friends.Entries()) {
    const std::vector<std::string> fields = engine::Split(record, "|--|--|");
    // An id becomes part of a file name and of a path, so nothing but an id may pass.
    if (!IsFriendRecord(fields) || id == userId || std::ranges::count(otherUserIds, id)) continue;
    otherUserIds.push_back(id);
    playerNames.push_back(fields[1]);
    playerAvator.push_back(WholeNumber(fields[2]));
    messages.push_back(std::make_unique<NewContainer>(GetChatId(userId, id)));
    // Last, because what the listener delivers is put into the archive, which ArchiveOf must be
    // able to find.
    StartListeningForMessages(id);
  }
}

void ChatManager::StartListeningForMessages(const std::string& receiverId) {
  const std::string chat = GetChatId(userId, receiverId);
  // One listener a chat; a second would deliver each snapshot twice.
  if (chatListeners.contains(chat)) return;
  chatListeners[chat] =
      Store().Listen(this, MessagesOf(chat), [this, receiverId](const Result<platform::Snapshot>& got) {
        if (got.Ok()) Take(receiverId, got.value);
      });
}

// Null for anyone who isn't a partner, which Send uses as its test. The archives are held by
// unique_ptr, so the pointer stays valid when the list grows.
NewContainer* ChatManager::ArchiveOf(const std::string& partnerId) {
  const auto found = std::ranges::find(otherUserIds, partnerId);
  return found == otherUserIds.end() ? nullptr : messages[found - otherUserIds.begin()].get();
}

// The snapshot is the whole chat, in the order of its server times. Only the two players' messages to each other count.
void ChatManager::Take(const std::string& partner, const platform::Snapshot& snapshot) {
  std::vector<const platform::Document*> ordered;
  for (const platform::Document& document : snapshot) ordered.push_back(&document);
  std::ranges::stable_sort(ordered, {}, [](const platform::Document* document) {
    // A message whose server time isn't there yet sorts after all the others. Among several of
    // these, the stable sort keeps the order of the snapshot.
    return document->fields["timestamp"].ToInteger().value_or(std::numeric_limits<std::int64_t>::max());
  });
  std::vector<std::string>& unseen = unseenMessageIds[partner];
  int fresh = 0;
  for (const platform::Document* document : ordered) {
    // Each snapshot repeats the whole chat, so what was taken before is passed over, and just the
    // new messages raise events.
    if (receivedMessages.contains(document->id)) continue;
    const engine::Value& fields = document->fields;
    const std::string& sender = fields["senderId"].Text();
    const std::string& receiver = fields["receiverId"].Text();
    const bool between = (sender == userId && receiver == partner) || (sender == partner && receiver == userId);
    if (!between || !fields["message"].IsString()) continue;
    data::DateTime sent = data::DeviceNow();
    if (const std::optional<std::int64_t> millis = fields["timestamp"].ToInteger()) {
      // The store counts milliseconds and LocalOf seconds: 1700000000500 becomes 1700000000. As
      // the messages are in rising order, the last one assigned is the newest of the snapshot.
      sent = LocalOf(static_cast<std::time_t>(*millis / 1000));
      lastMessageTime[partner] = sent;
      OnLastMessageTimeUpdated.Raise(partner, sent);
    }
    receivedMessages.insert(document->id);
    Message message(document->id, sender, fields["message"].Text(), sent);
    // It holds the moment of this call, which differs each time the same document is read, and has
    // no place in the archive.
    message.Timestamp.clear();
    // Before the events below: the page answers LoadCurrentUserMessages by reading the archive
    // file, and would miss the message if it weren't saved yet.
    if (NewContainer* archive = ArchiveOf(partner)) archive->AddMessage(message);
    AddRecentFriends.Raise(partner);
    if (selectedId >= 0 && selectedId < std::ssize(otherUserIds)) {
      LoadCurrentUserMessages.Raise(GetChatId(userId, otherUserIds[selectedId]));
    }
    // Only the partner's messages can be unseen, and only while the player's own mark is missing
    // in the document.
    if (!SeenBy(fields["seenBy"], userId) && sender != userId && !std::ranges::count(unseen, document->id)) {
      unseen.push_back(document->id);
      ++fresh;
      const auto index = std::ranges::find(otherUserIds, partner) - otherUserIds.begin();
      lastArrival_ = Arrival{.partner = partner,
                             .name = index < std::ssize(playerNames) ? playerNames[index] : std::string(),
                             .text = message.Content,
                             .at = engine::Clock::Now()};
    }
    if (selectedUserId == partner) MarkMessagesAsSeen(partner);
  }
  unseenMessagesCount[partner] = fresh;
  UpdateUnseenMessages.Raise();
}

void ChatManager::MarkMessagesAsSeen(const std::string& receiverId) {
  // selectedUserId keeps its value when the page closes, and Take still calls this for that
  // partner. InsideChat prevents a message that arrives then from being marked as seen.
  if (!InsideChat || !SocialService::IsPlayerId(receiverId)) return;
  const std::string path = MessagesOf(GetChatId(userId, receiverId));
  Store().Read(path).Then(this, [this, path, receiverId](const Result<platform::Snapshot>& read) {
    if (!read.Ok()) return;
    std::vector<std::string>& unseen = unseenMessageIds[receiverId];
    for (const platform::Document& document : read.value) {
      // A seenBy that is missing or of another kind is replaced by an empty map, to which the mark
      // can be added.
      engine::Value seenBy = document.fields["seenBy"].IsMap() ? document.fields["seenBy"] : engine::Value::Map();
      if (!SeenBy(seenBy, userId)) {
        seenBy.Set(userId, true);
        Store().Update(path, document.id, "seenBy", seenBy);
      }
      std::erase(unseen, document.id);
      // A document goes when both marks are on it. For a message of A, the pass on A's device sets
      // A's mark; the pass on B's adds the second, finds both and deletes it. The archive on the
      // device isn't touched.
      if (SeenBy(seenBy, userId) && SeenBy(seenBy, receiverId)) Store().Delete(path, document.id);
    }
    // The page and the badge count from unseenMessageIds, which has just changed, so they are told
    // to read it again.
    UpdateUnseenMessages.Raise();
  });
}

// Repeats the known time of the selected partner, so that the row shows it again; with no message
// yet, nothing is raised.
void ChatManager::AddLastSeen() {
  if (const auto found = lastMessageTime.find(selectedUserId); found != lastMessageTime.end()) {
    OnLastMessageTimeUpdated.Raise(selectedUserId, found->second);
  }
}

int ChatManager::GetUnseenMessageCount(const std::string& id) const {
  const auto found = unseenMessageIds.find(id);
  return found == unseenMessageIds.end() ? 0 : static_cast<int>(found->second.size());
}

int ChatManager::GetTotalUnseenMessages() const {
  // Counts partners, not messages: three unseen from one and two from another make 2.
  return static_cast<int>(
      std::ranges::count_if(unseenMessageIds, [](const auto& entry) { return !entry.second.empty(); }));
}

void ChatManager::AddRecentFriendsInChat(const std::string& id) {
  std::vector<std::string>& recent = DataManager::Get().chatData.RecentFriends;
  // Removed before it is put in front, so an id stands in the list once: with a, b, c, a message
  // to c gives c, a, b.
  std::erase(recent, id);
  recent.insert(recent.begin(), id);
  DataManager::Get().SaveChatData();
}

std::string ChatManager::GetPlayerName(int index) const {
  return index >= 0 && index < std::ssize(playerNames) ? playerNames[index] : "";
}

int ChatManager::GetPlayerAvator(int index) const {
  // The bound is taken from playerNames, which has the same length as playerAvator.
  return index >= 0 && index < std::ssize(playerNames) ? playerAvator[index] : 0;
}

// What hides or turns the text around it is left out, as the host would refuse it.
platform::Pending<std::string> ChatManager::Send(const std::string& receiverId, const std::string& written) {
  platform::Pending<std::string> sent;
  const std::string text = text::WithoutHiddenCharacters(written);
  // Tested after the cleaning, so a text of nothing but hidden characters is refused too. A
  // refusal is completed before it is returned.
  if (text.empty() || !SocialService::IsPlayerId(userId) || !ArchiveOf(receiverId)) {
    sent.Complete(platform::Status{platform::Failure::kUnavailable, "no such chat"});
    return sent;
  }
  // The server sets the time, so the order of the chat doesn't depend on the clocks of the two
  // devices. seenBy starts empty, even for the sender, whose mark comes with MarkMessagesAsSeen.
  const engine::Value fields = engine::Value::Map({{"message", text},
                                                   {"senderId", userId},
                                                   {"receiverId", receiverId},
                                                   {"timestamp", platform::Documents::ServerTime()},
                                                   {"seenBy", engine::Value::Map()}});
  Store()
      .Add(MessagesOf(GetChatId(userId, receiverId)), fields)
      .Then(this, [this, sent, receiverId](const Result<std::string>& added) {
        if (added.Ok()) {
          if (TolvPushManager::Exists()) {
            TolvPushManager::Get().SendPush(receiverId, DataManager::Get().userData.PlayerUserName + " Sent a message",
                                            NotificationRequestType::Chat);
          }
          AddRecentFriendsInChat(receiverId);
        }
        sent.Complete(added);
      });
  return sent;
}

void ChatManager::StopListening() {
  // Each listener is ended at the store before the handles are dropped, as they are needed to name
  // it.
  for (const auto& [chat, listener] : chatListeners) Store().StopListening(listener);
  chatListeners.clear();
}

void ChatManager::OnDisable() { StopListening(); }

TOLV_COMPONENT(ChatBadge);

void ChatBadge::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(badge, count);
}

void ChatBadge::OnStart() {
  ChatManager::Get().UpdateUnseenMessages.Add(this, [this] { Show(); });
  // Shown once by hand, since messages may have arrived before this badge began to listen.
  Show();
}

void ChatBadge::Show() {
  const int partners = ChatManager::Get().GetTotalUnseenMessages();
  if (badge) badge->SetActive(partners > 0);
  if (count) count->SetText(std::to_string(partners));
}

}  // namespace tolv::social
