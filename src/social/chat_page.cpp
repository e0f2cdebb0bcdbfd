// The chat page "ChatSystem": the rows of the partners with their tabs and search, the header, the conversation with
// its pooled presenters and the date shown while scrolling, and the input that sends.

#include "social/chat_page.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/time_text.h"
#include "engine/core/strings.h"
#include "social/pictures.h"

namespace tolv::social {
namespace {

using data::DataManager;
using data::LocalizationManager;

constexpr Color kBadgeTint{0, 1, 0, 1};
// Seconds between the last call of SearchLevelFriendsCompletedList and the pass over the rows.
// Each call restarts the wait, so a burst of typing ends in one pass.
constexpr float kSearchDelay = 0.01f;
constexpr float kDateSeconds = 1;

// Messages keep their time as text, so it is parsed again at each use. The result is empty when
// the text can't be read, and both callers then show an empty string.
std::optional<data::DateTime> SentAt(const Message& message) {
  return data::UtilityClass::stringtoDateTime(message.SendTime);
}

}  // namespace

TOLV_COMPONENT(MessagePresenter);
TOLV_COMPONENT(MessageContainer);
TOLV_COMPONENT(MessageVisibilityChecker);
TOLV_COMPONENT(FriendsButtonCreator);
TOLV_COMPONENT(ChatUIManager);
TOLV_COMPONENT(ChatSearchFriends);
TOLV_COMPONENT(CloudChatManager);

// ---- One message.

void MessagePresenter::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(Nickname, Content, SendTime, Tail, PortraitObject, PortraitImage, DeleteButton);
}

// The lambda reads message_ at the moment of the press. A pooled presenter therefore reports the
// message it shows now, not the one it had when the button was wired.
void MessagePresenter::OnCreate() {
  if (DeleteButton) DeleteButton->onClick.Set(this, [this] { OnMessageDelete.Raise(message_); });
}

// The container calls this for a fresh presenter and for one reused from a pool, so everything
// that depends on the message or on the page's mode has to be set again here.
void MessagePresenter::SetMessage(const Message& message) {
  message_ = message;
  // Its bin shows only in delete mode: out of it, the edge of the bin peeped in beside the message.
  if (DeleteButton) {
    // Looked up at each call, because delete mode may have been switched while this presenter lay
    // in a pool. With no DeleteMessageMode in the world the bin stays hidden.
    const DeleteMessageMode* mode = FindByType<DeleteMessageMode>();
    DeleteButton->Self().SetActive(mode && mode->IsOn());
  }
  UpdatePresenter();
}

// Content and SendTime are required, and without either of them nothing is drawn. The nickname and
// the portrait are optional parts of a template.
void MessagePresenter::UpdatePresenter() {
  if (!Content || !SendTime) return Log::Error("One or more UI elements are null in MessagePresenter!");
  if (Nickname) Nickname->SetText(message_.Sender);
  Content->SetText(message_.Content);
  const std::optional<data::DateTime> sent = SentAt(message_);
  SendTime->SetText(sent ? ChatManager::TimeText(*sent) : "");
  if (PortraitImage) {
    const ChatManager& chats = ChatManager::Get();
    const bool own = message_.Sender == chats.userId;
    // A message carries no avatar of its own. The partner's comes from selectedAvator, so
    // SelectedPlayerListener has to set that before it loads the conversation, or the bubbles
    // would show the previous partner's picture.
    const int avatar = own ? DataManager::Get().userData.PlayerUserImage : chats.selectedAvator;
    PortraitImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(avatar));
  }
}

// True marks the last message of a run by one sender. AddMessageUI draws each new message as the
// last and takes the mark off its predecessor if the sender is the same.
void MessagePresenter::Redraw(bool asLast) {
  if (Tail) Tail->SetActive(asLast);
  if (PortraitObject) PortraitObject->SetActive(asLast);
}

// ---- The conversation.

void MessageContainer::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ContainerObject, MessageTemplate, ChatOwnerMessageTemplate, ScrollView, earlierButton, messagesPerBatch);
  TOLV_OPERATIONS(LoadNextBatch);
}

// Makes a presenter and wires its delete button to this container. The handler is added once here,
// since presenters are reused: adding it when one leaves the pool would run it once more for each
// reuse.
MessagePresenter& MessageContainer::Made(const Blueprint& from) {
  ++made_;
  MessagePresenter& made = *from.Make(*ContainerObject).Get<MessagePresenter>();
  made.OnMessageDelete.Add(this, [this](const Message& message) {
    // A copy, because the reference points into the presenter, which DeleteMessage hands back to
    // the pool. The steps after it still need the message, whatever becomes of that presenter.
    const Message gone = message;
    DeleteMessage(gone);
    // Without this the message would return at the next ShowBatches, which draws from allMessages.
    // Id and sender together identify a message, as in DeleteMessage.
    std::erase_if(allMessages,
                  [&](const Message& kept) { return kept.MessageId == gone.MessageId && kept.Sender == gone.Sender; });
    // ShowBatches subtracts this count from the unsigned size of the list, so it must never exceed
    // that size. With 4 of 4 loaded and one deleted, it drops to 3.
    loadedMessageCount = std::min(loadedMessageCount, allMessages.size());
    onDeleted.Raise(gone);
  });
  return made;
}

// Fills both pools, as a batch may be all own messages or all the partner's. A count of 10 makes
// 20 presenters.
void MessageContainer::PreloadMessages(int count) {
  if (!ContainerObject) return;
  for (int i = 0; i < count; ++i) {
    for (const auto& [from, pool] :
         {std::pair{&ChatOwnerMessageTemplate, &_ownerMessagePool}, {&MessageTemplate, &_messagePool}}) {
      MessagePresenter& made = Made(*from);
      made.Self().Hide();
      pool->push_back(&made);
    }
  }
}

// Starts a conversation over: the archive is read from disk again and only the newest batch is
// shown. Older batches that were open before have to be loaded again.
void MessageContainer::LoadMessagesIntoContainerBatch(const std::filesystem::path& file, const std::string& userId) {
  userId_ = userId;
  allMessages = NewContainer::LoadMessages(file);
  // Must be zero before LoadNextBatch, which adds to it; a count left from the previous chat would
  // open too many messages.
  loadedMessageCount = 0;
  if (allMessages.empty()) Log::Info("No saved messages found.");
  LoadNextBatch();
}

// Widens the window at the end of the list and draws it anew. With 25 messages and batches of 10,
// the count goes 10, 20, 25 and drawing starts at index 15, 5, 0. A batch size below 1 counts as
// 1, so that each call still makes progress.
void MessageContainer::LoadNextBatch() {
  loadedMessageCount =
      std::min(allMessages.size(), loadedMessageCount + static_cast<size_t>(std::max(messagesPerBatch, 1)));
  ShowBatches();
  Log::Info("Loaded {} messages into chat.", loadedMessageCount);
}

// The batches loaded so far, oldest first, from pooled presenters.
void MessageContainer::ShowBatches() {
  // The older messages belong above those already shown, but AddMessageUI can only append. So the
  // list is emptied and built again from the oldest loaded message; the presenters come back out
  // of the pools.
  ClearMessages();
  for (size_t at = allMessages.size() - loadedMessageCount; at < allMessages.size(); ++at)
    AddMessageUI(allMessages[at], userId_);
  // Hidden once the window covers the whole archive, and for an empty chat too, where both counts
  // are zero.
  if (earlierButton) earlierButton->SetActive(HasEarlierMessages());
}

// Own and partner's messages have different templates, hence a pool for each. When the right pool
// is empty a new presenter is made, which joins that pool when it is returned.
MessagePresenter& MessageContainer::GetPooledPresenter(const Message& message, const std::string& userId) {
  std::deque<Ref<MessagePresenter>>& pool = message.Sender == userId ? _ownerMessagePool : _messagePool;
  while (!pool.empty() && !pool.front()) pool.pop_front();
  if (!pool.empty()) {
    MessagePresenter& reused = *pool.front();
    pool.pop_front();
    return reused;
  }
  return Made(message.Sender == userId ? ChatOwnerMessageTemplate : MessageTemplate);
}

// Appends one message at the end. The order of calls matters: the previous presenter is looked at
// before the new one joins _presenters, and the message is set before the presenter is shown, so
// that no text of its former use appears.
void MessageContainer::AddMessageUI(const Message& message, const std::string& userId) {
  if (!ContainerObject) return;
  userId_ = userId;
  // The same sender goes on, so the message before is no longer the last of its run and loses its
  // tail and portrait. For A, A, B, the second A and the B keep theirs.
  if (!_presenters.empty() && _presenters.back() && _presenters.back()->GetMessage().Sender == message.Sender) {
    _presenters.back()->Redraw(false);
  }
  MessagePresenter& presenter = GetPooledPresenter(message, userId);
  presenter.Redraw(true);
  presenter.SetMessage(message);
  presenter.Self().Show();
  // A reused presenter still has its old place among the siblings. Moving it to the end keeps
  // their order equal to that of _presenters.
  presenter.Self().BringToFront();
  _presenters.push_back(&presenter);
  if (ScrollView) ScrollView->SetVerticalPosition(0);
}

// The pool is chosen by the message the presenter still holds, so userId must be the one it was
// taken with; another would file it under the wrong template. It leaves the list of those shown
// first, and goes back with tail and portrait on.
void MessageContainer::ReturnToPool(MessagePresenter& presenter, const std::string& userId) {
  std::erase_if(_presenters, [&](const Ref<MessagePresenter>& shown) { return shown.Get() == &presenter; });
  presenter.Self().Hide();
  presenter.Redraw(true);
  (presenter.GetMessage().Sender == userId ? _ownerMessagePool : _messagePool).push_back(&presenter);
}

void MessageContainer::ClearMessages() {
  // A copy, since ReturnToPool erases from _presenters and would invalidate a loop over the list
  // itself.
  const std::vector<Ref<MessagePresenter>> shown = _presenters;
  for (const Ref<MessagePresenter>& presenter : shown) {
    if (presenter) ReturnToPool(*presenter, userId_);
  }
  // Drops the references whose presenter is gone, which the loop above passed over.
  _presenters.clear();
}

// Called while the message at this index is still in the list. If it closes its run, the one
// before it takes over tail and portrait; if the next message has the same sender, that one keeps
// the mark and nothing changes. For A1, A2, B, deleting A2 marks A1, while deleting A1 marks
// nothing.
void MessageContainer::RedrawPreviousIfNeeded(size_t index) {
  if (index == 0 || !_presenters[index - 1]) return;
  const bool nextOfAnother = index + 1 >= _presenters.size() || !_presenters[index + 1] ||
                             _presenters[index + 1]->GetMessage().Sender != _presenters[index]->GetMessage().Sender;
  if (nextOfAnother) _presenters[index - 1]->Redraw(true);
}

void MessageContainer::DeleteMessage(const Message& message) {
  const auto found = std::ranges::find_if(_presenters, [&](const Ref<MessagePresenter>& shown) {
    return shown && shown->GetMessage().MessageId == message.MessageId && shown->GetMessage().Sender == message.Sender;
  });
  // A message of a batch not loaded yet has no presenter, so there is nothing to take away.
  if (found == _presenters.end()) return;
  // Before ReturnToPool, because the index counts the message that is about to go and ReturnToPool
  // erases it, which invalidates the iterator too.
  RedrawPreviousIfNeeded(static_cast<size_t>(found - _presenters.begin()));
  ReturnToPool(**found, userId_);
}

// ---- Delete mode.

TOLV_COMPONENT(DeleteMessageMode);

void DeleteMessageMode::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(Container, DeleteMessageArea, SendMessageArea, TransitionTime);
  TOLV_OPERATIONS(SetActive);
}

void DeleteMessageMode::OnStart() {
  // A container assigned beforehand is kept; the search through the world is the fallback.
  if (!Container) Container = FindByType<MessageContainer>();
}

// Switches the presenters that exist now. Those filled later ask IsOn in SetMessage, which is why
// on_ is set first. Calling it with the current value sets the same state again and does no harm.
void DeleteMessageMode::SetActive(bool value) {
  on_ = value;
  if (Container && Container->ContainerObject) {
    for (MessagePresenter* shown : Container->ContainerObject->FindAllBelow<MessagePresenter>()) {
      if (shown->DeleteButton) shown->DeleteButton->Self().SetActive(value);
    }
  }
  if (Container && Container->ContainerObject)
    tween::MoveX(this, Container->ContainerObject.Get(), value ? -100.0f : 0.0f, TransitionTime);
  if (DeleteMessageArea) DeleteMessageArea->SetActive(value);
  if (SendMessageArea) SendMessageArea->SetActive(!value);
}

// ---- The date while scrolling.

void MessageVisibilityChecker::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(ScrollView, Container, Datetext, targetObject);
}

void MessageVisibilityChecker::OnStart() {
  // Starts from the real position, so that opening the page doesn't count as a scroll and bring up
  // a date.
  if (ScrollView) lastScrollPosition = ScrollView->VerticalPosition();
}

void MessageVisibilityChecker::OnUpdate() {
  // The timer runs down before the position is looked at, so a pause that ends in this frame
  // already lets the scroll through.
  if (debounceTimer > 0) debounceTimer -= Time::Delta();
  if (ScrollView) OnScroll(ScrollView->VerticalPosition());
}

// Acts on a move of at least the threshold, and not again until the pause is over. The last
// position changes only when a move is accepted, so slow scrolling adds up: from 0.50, a step to
// 0.55 is passed over and one to 0.61 counts.
void MessageVisibilityChecker::OnScroll(float position) {
  if (debounceTimer > 0 || std::abs(position - lastScrollPosition) < SCROLL_THRESHOLD) return;
  lastScrollPosition = position;
  debounceTimer = DEBOUNCE_DELAY;
  const std::string date = GetLastVisibleMessageDate();
  // Within one day's messages the date stays the same, so the label isn't brought up again until
  // another date comes into view.
  if (date == lastLoggedMessageDate) return;
  lastLoggedMessageDate = date;
  if (Datetext) Datetext->SetText(date);
  if (!targetObject) return;
  targetObject->Show();
  // The hiding set for the previous date would otherwise cut the new one short. Each new date gets
  // its full second.
  hide_.Stop();
  hide_ = After(kDateSeconds, [this] {
    if (targetObject) targetObject->Hide();
  });
}

// Shown gives the presenters from oldest to newest, and the loop runs to the end without a break,
// so the newest message that touches the view wins.
std::string MessageVisibilityChecker::GetLastVisibleMessageDate() const {
  const Message* last = nullptr;
  if (ScrollView && Container) {
    const Rect view = ScrollView->Self().WorldBounds();
    for (const Ref<MessagePresenter>& shown : Container->Shown()) {
      if (shown && shown->Self().IsActive() && view.Overlaps(shown->Self().WorldBounds())) last = &shown->GetMessage();
    }
  }
  if (!last) return LocalizationManager::Localize("Chat_NoneVisible");
  const std::optional<data::DateTime> sent = SentAt(*last);
  return sent ? data::FormatDateTime(*sent, "yyyy-MM-dd") : "";
}

// ---- A partner's row.

void FriendsButtonCreator::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(FriendName, messgaeCount, lastMessageTimeText, messageObj, messageImg, SelectedImg, ProfileImg);
}

void FriendsButtonCreator::EnableMessageCount(int count) {
  if (messageObj) messageObj->Show();
  if (messgaeCount) messgaeCount->SetText(std::to_string(count));
  if (messageImg) messageImg->color = kBadgeTint;
  // The row with unseen messages goes to the first place among its siblings; a row without a
  // parent has no such place.
  if (Self().Parent()) Self().SetSiblingIndex(0);
}

void FriendsButtonCreator::DisableMessageCount() {
  if (messageObj) messageObj->Hide();
  if (messageImg) messageImg->color = kWhite;
}

void FriendsButtonCreator::SetSelected() {
  if (SelectedImg) SelectedImg->SetPicture(PictureName("kit/ui/row_selected"));
}

void FriendsButtonCreator::SetDefault() {
  if (SelectedImg) SelectedImg->SetPicture(PictureName("kit/ui/row"));
}

void FriendsButtonCreator::UpdateLastMessageTime(const std::string& time) {
  if (lastMessageTimeText) lastMessageTimeText->SetText(time);
}

void FriendsButtonCreator::SetProfileImg() {
  if (ProfileImg) ProfileImg->SetPicture(TolvUserProfileImages::GetUserProfileImages(playerAvatarId));
}

// ---- The header.

void ChatUIManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(SelectedPlayerText, SelectedPlayerImg);
}

void ChatUIManager::SetUI() {
  const ChatManager& chats = ChatManager::Get();
  if (SelectedPlayerText)
    SelectedPlayerText->SetText(LocalizationManager::PlayerName(chats.GetPlayerName(chats.selectedId)));
  if (SelectedPlayerImg) {
    SelectedPlayerImg->SetPicture(TolvUserProfileImages::GetUserProfileImages(chats.GetPlayerAvator(chats.selectedId)));
  }
}

// ---- Tabs and search.

void ChatSearchFriends::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(inputField, clearButtonObj, recentImg, allPeopleImg, scrollView);
  TOLV_OPERATIONS(RecentChatPerson, AllFriends, SearchLevelFriendsCompletedList, RemoveSearchLevelFriendsCompletedList);
}

// Returned by value, so the callers may go through the rows while the page's own list changes.
// Outside a page the result is empty and the tabs and the search do nothing to rows.
std::vector<Ref<FriendsButtonCreator>> ChatSearchFriends::Rows() const {
  const CloudChatManager* page = Self().FindAbove<CloudChatManager>();
  return page ? page->FriendsButtonCreators : std::vector<Ref<FriendsButtonCreator>>{};
}

// Hides all rows, then shows those in RecentFriends. Each one found is moved behind those before
// it, so the rows end up in the order of that list, the most recent first. An id without a row is
// passed over.
void ChatSearchFriends::RecentChatPerson() {
  selectedTab = 0;
  const std::vector<Ref<FriendsButtonCreator>> rows = Rows();
  for (const Ref<FriendsButtonCreator>& row : rows) {
    if (row) row->Self().Hide();
  }
  for (const std::string& id : DataManager::Get().chatData.RecentFriends) {
    for (const Ref<FriendsButtonCreator>& row : rows) {
      if (!row || row->playerID != id) continue;
      row->Self().Show();
      row->Self().BringToFront();
      break;
    }
  }
  SetUIUpdate();
}

// Only makes the rows visible; their order stays as the last move left it.
void ChatSearchFriends::AllFriends() {
  selectedTab = 1;
  for (const Ref<FriendsButtonCreator>& row : Rows()) {
    if (row) row->Self().Show();
  }
  SetUIUpdate();
}

void ChatSearchFriends::SetUIUpdate() {
  if (recentImg) recentImg->SetPicture(PictureName(selectedTab == 0 ? "kit/ui/tab_on" : "kit/ui/tab_off"));
  if (allPeopleImg) allPeopleImg->SetPicture(PictureName(selectedTab == 1 ? "kit/ui/tab_on" : "kit/ui/tab_off"));
}

void ChatSearchFriends::AddRecentFriends(const std::string& selectedUserId) {
  ChatManager::Get().AddRecentFriendsInChat(selectedUserId);
}

// The search looks at every row, whichever tab is open.
void ChatSearchFriends::SearchLevelFriendsCompletedList() {
  search_.Stop();
  // The text is read when the wait is over, not when it began, so the pass works with what stands
  // in the field then. Both sides are lowered, so \"AN\" finds \"Hanna\", and a match may begin
  // anywhere in the name.
  search_ = After(kSearchDelay, [this] {
    const std::string text = engine::ToLower(inputField ? inputField->Text() : "");
    if (clearButtonObj) clearButtonObj->SetActive(!text.empty());
    for (const Ref<FriendsButtonCreator>& row : Rows()) {
      if (row) row->Self().SetActive(text.empty() || engine::ToLower(row->playerName).find(text) != std::string::npos);
    }
    if (!text.empty() && scrollView) scrollView->SetVerticalPosition(1);
  });
}

void ChatSearchFriends::RemoveSearchLevelFriendsCompletedList() {
  // The field is emptied silently, so the search is started by hand in the next line; that pass
  // also hides the clear button.
  if (inputField) inputField->SetTextSilently("");
  SearchLevelFriendsCompletedList();
}

// ---- The page.

void CloudChatManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(InputField, messageContainer, friendsButtonCreator, friendsButtonCreatorObj, noFriendsText,
              chatSearchFriends, chatUIManager);
  TOLV_OPERATIONS(SendChatMessage, UnloadChat);
}

// The handlers are tied to whileEnabled_, so that they end together in OnDisable. ChatManager
// outlives the page and would otherwise call into one that is closed.
void CloudChatManager::OnEnable() {
  ChatManager& chats = ChatManager::Get();
  // MarkMessagesAsSeen does nothing while this is false, so it has to be set before a partner is
  // selected.
  chats.InsideChat = true;
  chats.LoadCurrentUserMessages.Add(&whileEnabled_, [this](const std::string& chat) { LoadTheCurrentMessages(chat); });
  chats.UpdateUnseenMessages.Add(&whileEnabled_, [this] { UpdateUnseenMessagesUI(); });
  chats.OnLastMessageTimeUpdated.Add(
      &whileEnabled_, [this](const std::string& id, data::DateTime time) { UpdateLastMessageTimeUI(id, time); });
  chats.AddRecentFriends.Add(&whileEnabled_, [this](const std::string& id) { AddRecentTimeFriends(id); });
}

void CloudChatManager::OnDisable() {
  ChatManager::Get().InsideChat = false;
  whileEnabled_.Expire();
}

void CloudChatManager::OnStart() {
  ChatManager& chats = ChatManager::Get();
  chats.Initialize();
  // The presenters are made before SetUp starts, because SetUp selects a partner and so draws the
  // first batch.
  if (messageContainer) {
    messageContainer->PreloadMessages(messageContainer->messagesPerBatch);
    // A message deleted goes from the device's archive too, not only from the list, or it would be back next time.
    messageContainer->onDeleted.Add(this, [](const Message& message) {
      ChatManager& chats = ChatManager::Get();
      if (NewContainer* archive = chats.ArchiveOf(chats.selectedUserId)) archive->RemoveMessage(message);
    });
  }
  Log::Info("Length : {}", chats.otherUserIds.size());
  StartRoutine(SetUp());
}

// Builds one row a partner, in the order of otherUserIds: the index links a row with the id, name
// and avatar in ChatManager's lists, and the other methods rely on it. Then it selects a partner,
// and last it applies the tab, when the rows exist.
Routine CloudChatManager::SetUp() {
  ChatManager& chats = ChatManager::Get();
  if (noFriendsText) noFriendsText->SetActive(chats.otherUserIds.empty());
  for (size_t index = 0; index < chats.otherUserIds.size(); ++index) {
    if (!friendsButtonCreatorObj) break;
    Object& made = friendsButtonCreator.Make(*friendsButtonCreatorObj);
    made.name = "Partner " + chats.playerNames[index];
    FriendsButtonCreator& row = *made.Get<FriendsButtonCreator>();
    FriendsButtonCreators.push_back(&row);
    if (Button* button = made.Get<Button>()) {
      // The index is captured by value. It stays right as friends are added, since ChatManager
      // appends to its lists.
      button->onClick.Add(this, [this, index] { SelectedPlayerListener(static_cast<int>(index)); });
    }
    row.playerName = chats.playerNames[index];
    row.playerID = chats.otherUserIds[index];
    row.playerAvatarId = chats.playerAvator[index];
    if (row.FriendName) row.FriendName->SetText(LocalizationManager::PlayerName(row.playerName));
    row.SetProfileImg();
    made.SetSiblingIndex(0);
    if (const auto time = chats.lastMessageTime.find(row.playerID); time != chats.lastMessageTime.end()) {
      row.UpdateLastMessageTime(ChatManager::TimeText(time->second));
    }
  }
  if (!chats.otherUserIds.empty()) {
    // The wished partner is taken out of openWith, so it counts for this opening alone. An empty
    // or unknown id selects the first partner.
    const auto wanted = std::ranges::find(chats.otherUserIds, std::exchange(chats.openWith, {}));
    SelectedPlayerListener(wanted == chats.otherUserIds.end() ? 0
                                                              : static_cast<int>(wanted - chats.otherUserIds.begin()));
  }
  if (chatSearchFriends) {
    DataManager::Get().chatData.RecentFriends.empty() ? chatSearchFriends->AllFriends()
                                                      : chatSearchFriends->RecentChatPerson();
  }
  // Nothing follows this wait. The co_await is what makes the function a coroutine, and without
  // one it would have no Routine to return.
  co_await WaitFrame();
}

// Sets the three selection fields before anything else, since the loading, the marking, the rows
// and the header all read them from ChatManager. An index outside the list leaves the selection
// alone.
void CloudChatManager::SelectedPlayerListener(int index) {
  ChatManager& chats = ChatManager::Get();
  if (index < 0 || index >= std::ssize(chats.otherUserIds)) return;
  chats.selectedId = index;
  chats.selectedUserId = chats.otherUserIds[index];
  chats.selectedAvator = chats.GetPlayerAvator(index);
  // Shows what is on disk at once; marking as seen asks the document store and answers later,
  // through UpdateUnseenMessages.
  LoadTheCurrentMessages(ChatManager::GetChatId(chats.userId, chats.selectedUserId));
  chats.MarkMessagesAsSeen(chats.selectedUserId);
  UpdateUnseenMessagesUI();
  chats.AddLastSeen();
  if (chatUIManager) chatUIManager->SetUI();
}

void CloudChatManager::LoadTheCurrentMessages(const std::string& chatId) {
  if (!messageContainer) return;
  filePath = NewContainer::FileOf(chatId);
  messageContainer->LoadMessagesIntoContainerBatch(filePath, ChatManager::Get().userId);
}

void CloudChatManager::UpdateUnseenMessagesUI() {
  ChatManager& chats = ChatManager::Get();
  // Both limits are needed: otherUserIds can grow after SetUp has made the rows, and there are no
  // rows at all when their parent object is missing.
  for (size_t index = 0; index < FriendsButtonCreators.size() && index < chats.otherUserIds.size(); ++index) {
    FriendsButtonCreator* row = FriendsButtonCreators[index];
    if (!row) continue;
    const std::string& id = chats.otherUserIds[index];
    const int unseen = chats.GetUnseenMessageCount(id);
    if (unseen < 1) row->DisableMessageCount();
    // The open conversation gets no new badge. One it already has goes when MarkMessagesAsSeen has
    // cleared the ids and raised the update that leads back here.
    if (unseen >= 1 && id != chats.selectedUserId) {
      // Among the recent ones now, it shows on the recent tab too.
      row->Self().Show();
      row->EnableMessageCount(unseen);
      chats.AddRecentFriendsInChat(id);
    }
    static_cast<int>(index) == chats.selectedId ? row->SetSelected() : row->SetDefault();
  }
}

void CloudChatManager::UpdateLastMessageTimeUI(const std::string& receiverId, data::DateTime sendTime) {
  const std::vector<std::string>& ids = ChatManager::Get().otherUserIds;
  const auto found = std::ranges::find(ids, receiverId);
  const size_t index = static_cast<size_t>(found - ids.begin());
  // The iterator is tested before the row is used: for an unknown id the index equals the size of
  // the id list, which is no valid place in it.
  if (found == ids.end() || index >= FriendsButtonCreators.size() || !FriendsButtonCreators[index]) return;
  FriendsButtonCreators[index]->UpdateLastMessageTime(ChatManager::TimeText(sendTime));
}

void CloudChatManager::AddRecentTimeFriends(const std::string& receiverId) {
  if (receiverId != ChatManager::Get().userId) ChatManager::Get().AddRecentFriendsInChat(receiverId);
}

// Doesn't draw the message itself. It comes back through ChatManager's listener, is archived
// there, and the page then reloads the conversation.
void CloudChatManager::SendChatMessage() {
  if (!InputField || InputField->Text().empty()) return;
  const std::string text = InputField->Text();
  // Emptied before the write is answered, so a second press meanwhile finds no text and sends
  // nothing twice.
  InputField->SetTextSilently("");
  ChatManager::Get()
      .Send(ChatManager::Get().selectedUserId, text)
      .Then(this, [this, text](const platform::Result<std::string>& sent) {
        if (sent.Ok()) return;
        Log::Warning("Jor : Failed To Send Chat Message : {}", sent.error);
        // Nothing the player wrote is lost: unless something new was typed meanwhile, the text comes back.
        if (InputField && InputField->Text().empty()) InputField->SetTextSilently(text);
      });
}

// Initialize comes first, as it fills the partners that the next line asks for. A page already
// open isn't loaded a second time, and the answer is still true.
bool OpenChatPage() {
  ChatManager& chats = ChatManager::Get();
  chats.Initialize();
  if (chats.otherUserIds.empty()) return false;
  if (!World::Get().IsSceneLoaded(CloudChatManager::kChatScene)) {
    World::Get().LoadScene(CloudChatManager::kChatScene, World::Mode::kAdditive);
  }
  return true;
}

void CloudChatManager::UnloadChat() { World::Get().UnloadScene(kChatScene); }

}  // namespace tolv::social
