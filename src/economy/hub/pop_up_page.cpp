/*
 * Turns a request for a pop-up into one row of the panel table and puts it on screen. The entry
 * points look a row up by id or by name and hand it to Show, which drops the former panel, works
 * out text, price and flags once, and makes an object from the template. The open panel is held in
 * shown_ and object_, and shown_ alone decides whether an answer still counts. Yes and No close
 * the panel first and raise the row's events afterwards, so whatever those start finds the hub
 * free.
 */
#include "economy/hub/pop_up_page.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "economy/hub/panels.h"
#include "level/core/meta_game.h"

namespace tolv::economy {
namespace {

using data::DataManager;
using data::StorePageID;

// The column is a member pointer used as the projection, so one search serves each kind of id. The
// id is wrapped in an optional, which an empty column never equals, so rows without that kind of
// id are passed over. The first match wins, and null means there is none.
template <class ID>
const Panel* FindPanel(ID id, std::optional<ID> Panel::*column) {
  const auto found = std::ranges::find(Panels(), std::optional(id), column);
  return found == Panels().end() ? nullptr : &*found;
}

// Several ids of the menus stand for a panel that has a row under another.
const Panel* FindPanel(POPUPID id) {
  using enum POPUPID;
  using Count = data::PopPageID;
  // These menu ids are translated to the id that help inside a level uses, so both ways of asking
  // end at the same row.
  static constexpr std::pair<POPUPID, Count> kHelpPanels[] = {
      {CONFIRMATION_PANEL_HINT, Count::CONFIRMATION_PANEL_HINT},
      {CONFIRMATION_PANEL_WALKTHROUGH, Count::CONFIRMATION_PANEL_WALKTHROUGH},
      {CONFIRMATION_PANEL_PUZZLE_WALKTHROUGH, Count::CONFIRMATION_PANEL_PUZZLE_VIDEO},
      {CONFIRMATION_PANEL_PUZZLE_SKIP, Count::CONFIRMATION_PANEL_PUZZLE_SKIP},
      {CONFIRMATION_PANEL_WALKTHROUGH_PAID, Count::CONFIRMATION_PANEL_WALKTHROUGH_PAY},
      {CONFIRMATION_PANEL_PUZZLE_WALKTHROUGH_PAID, Count::CONFIRMATION_PANEL_PUZZLE_VIDEO_PAY},
      {MINIGAME_SKIP_PANEL, Count::CONFIRMATION_PANEL_MINI_GAME_SKIP},
      {CONFIRMATION_PUZZLE_PAID_HINT_PANEL, Count::CONFIRMATION_PANEL_PUZZLE_PAID_HINT},
      {LEVEL_SKIP_PANEL, Count::CONFIRMATION_PANEL_LEVEL_SKIP},
      {LEVEL_SOLVING_SKIP, Count::CONFIRMATION_PANEL_SOLVING_SKIP},
      {HIDDEN_GAME_SKIP, Count::CONFIRMATION_PANEL_HIDDEN_GAME_SKIP},
      {HIDDEN_GAME_HINT, Count::CONFIRMATION_PANEL_HIDDEN_GAME_HINT},
  };
  for (const auto& [menuID, countID] : kHelpPanels) {
    if (menuID == id) return FindPanel(countID, &Panel::countID);
  }
  if (id == RATEUSPOPUP_2) id = RATEUSPOP_1;
  if (id == QUIT_LEVEL_POP_UP_PROGRESS_70) id = QUIT_LEVEL_POP_UP_PROGRESS;
  // The ids 12 to 17 name what could not be paid for and share the row of 11. The test relies on
  // the enum's values staying contiguous there: 15 becomes 11, while 18 was already handled by the
  // table above.
  if (id >= NOT_ENOUGH_COINS_HINT && id <= NOT_ENOUGH_COINS_PUZZLE_WALKTHROUGH) id = NOT_ENOUGH_COINS;
  return FindPanel(id, &Panel::menuID);
}

// What has run out is the tab that the store is going to open on.
std::string TextKeyOf(const Panel& panel) {
  // Leaving a level played for a challenge gives the challenge up, and the question says so.
  const std::string_view name = panel.name;
  // Only the text changes here; the title is still made from the panel's own name.
  if ((name == "quit_level" || name == "nearly_there") && level::MetaGame::Get().IsInChallenge)
    return "Hub_quit_challenge_Text";
  // An empty countID also differs from the value, so a row without one takes the usual key:
  // "quit_game" gives "Hub_quit_game_Text".
  if (panel.countID != data::PopPageID::NOT_ENOUGH_COINS) return fmt::format("Hub_{}_Text", panel.name);
  // The page is read once, while the panel is being made, so storePageID has to be set before the
  // panel is asked for.
  switch (data::RunState::Get().storePageID) {
      // clang-format off
    case StorePageID::Key: return "Tolv_C_B167";
    case StorePageID::Hint: return "Tolv_C_PopUp_Hint";
    case StorePageID::Skip: return "Tolv_C_PopUp_Skip";
    case StorePageID::Video: return "Tolv_C_PopUp_Video";
    default: return "Tolv_C_B166";
      // clang-format on
  }
}

// A goldPrice wins over a price function, and a row with neither has no price. That is not the
// same as a price of 0, which would still be shown.
std::optional<Panel::Price> PriceOf(const Panel& panel) {
  if (panel.goldPrice) return Panel::Price{Currency::kGold, DataManager::Get().wallet.GoldPrice(*panel.goldPrice)};
  return panel.price ? std::optional(panel.price()) : std::nullopt;
}

// The pause scene's side: it shows what the back key or a rate-us level asks for, and goes when that is answered.
class NewPopup : public Component {
  void OnEnable() override {
    // Uses the PopUpPage on this same object, not the lasting one from Get(). It also goes past
    // ShowPopup, so the level quit asked for here keeps its plain panel whatever the progress is.
    const auto on = [this](Event<>& request, POPUPID id) {
      request.Set(this, [this, id] { Self().Get<PopUpPage>()->Show(*FindPanel(id)); });
    };
    DataManager& store = DataManager::Get();
    on(store.popUpAddtiveGameQuit, POPUPID::EXITCONFORMATIONPANEL);
    on(store.popUpAddtiveLevelQuit, POPUPID::QUIT_LEVEL_POP_UP);
    on(store.popUpAdditiveRateUs, POPUPID::RATEUSPOP_1);
  }
};

}  // namespace

TOLV_COMPONENT(PopUpPage);
TOLV_COMPONENT(NewPopup);

void PopUpPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(panelTemplate, resumesFrames, onClosed);
  TOLV_OPERATIONS(ShowPopup, Yes, No, Close, ToggleCheckerForDontShowAgain);
}

void PopUpPage::OnCreate() {
  Get();  // The first to be made, which is the lasting one, is the one that is remembered.
  // Only a scene that replaces the others takes the panel away. Drop is used rather than Close, so
  // neither closing event is raised for a panel that nobody answered.
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode mode) {
    if (mode == World::Mode::kSingle) Drop();
  });
}

void PopUpPage::ShowPopup(POPUPID id) {
  // Exactly half counts as above: at 50 the id 6 becomes 7, at 49 it stays. Other ids are not
  // affected by progress.
  const bool aboveHalf = DataManager::Get().gameData.percentageOfPlayingLevel >= 50;
  if (id == POPUPID::QUIT_LEVEL_POP_UP && aboveHalf) id = POPUPID::QUIT_LEVEL_POP_UP_PROGRESS;
  const Panel* panel = FindPanel(id);
  // An id without a row leaves a panel that is already open as it is.
  panel ? Show(*panel) : Log::Warning("Unhandled POPUPID: {}", static_cast<int>(id));
}

// The level has stopped its frames for these two, so an id without a panel must still close.
void PopUpPage::CustomShowPopup(data::PopPageID id) {
  const Panel* panel = FindPanel(id, &Panel::countID);
  // Raised whatever resumesFrames says, since no panel opens whose closing could raise it later.
  panel ? Show(*panel) : DataManager::Get().OnPopUpPageClosed.Raise();
}

void PopUpPage::CustomShowGoldPopUp(data::PopUpPageID id) {
  const Panel* panel = FindPanel(id, &Panel::goldID);
  panel ? Show(*panel) : DataManager::Get().OnPopUpPageClosed.Raise();
}

void PopUpPage::Show(std::string_view name) {
  const auto found = std::ranges::find(Panels(), name, &Panel::name);
  found != Panels().end() ? Show(*found) : Log::Error("the hub has no panel '{}'", name);
}

// The quit panels promote the maker's other games, but not over the level end, which has promotion of its own.
static bool Promotes(const Panel& panel) {
  // As a string_view the name is compared by its characters; two const char pointers would be
  // compared by address.
  const std::string_view name = panel.name;
  return (name == "quit_game" || name == "quit_level" || name == "nearly_there") &&
         World::Get().SceneName() != data::UtilityData::congratulationPage;
}

void PopUpPage::Show(const Panel& panel) {
  // A panel that is replaced counts as unanswered: its declined event and onClosed are not raised.
  Drop();
  const std::optional<Panel::Price> price = PriceOf(panel);
  // A declined event alone does not make a panel ask; it takes something for Yes to do.
  const bool asks = panel.event || panel.action;
  // Every key gets a value even where it does not apply. A notice without a price gets asks false,
  // tells true, priced false, price 0 and the gold icon, and the flags tell the template which
  // parts matter.
  object_ = &panelTemplate.Make(Self(), Value::Map({{"title", fmt::format("Hub_{}", panel.name)},
                                                    {"text", TextKeyOf(panel)},
                                                    {"number", panel.number ? panel.number() : 0},
                                                    {"icon", panel.icon},
                                                    {"yes", panel.yesKey},
                                                    {"no", panel.noKey},
                                                    {"asks", asks},
                                                    {"tells", !asks},
                                                    {"priced", price.has_value()},
                                                    {"price", price ? price->amount : 0},
                                                    {"coin", IconOf(price ? price->currency : Currency::kGold)},
                                                    {"dont_ask", panel.offersDontShowAgain},
                                                    {"promotes", Promotes(panel)}}));
  object_->name = panel.name;
  shown_ = &panel;
}

void PopUpPage::Drop() {
  shown_ = nullptr;
  if (!object_) return;
  object_->Hide();
  object_->Destroy();
}

void PopUpPage::Close() {
  // Drop clears shown_, so a second press ends here and the closing events are raised once per
  // panel.
  if (!shown_) return;
  Drop();
  if (resumesFrames) DataManager::Get().OnPopUpPageClosed.Raise();
  onClosed.Raise();
}

void PopUpPage::Yes() {
  // Kept in a local because Close clears shown_. Closing must come before the event and the
  // action: if either opens another panel, a later Close would take that one away.
  const Panel* panel = shown_;
  if (!panel) return;
  Close();
  if (panel->event) (DataManager::Get().*panel->event).Raise();
  if (panel->action) panel->action();
}

void PopUpPage::No() {
  const Panel* panel = shown_;
  Close();
  // Raised after the closing events, and only if a panel was open when the button was pressed.
  if (panel && panel->declined) (DataManager::Get().*panel->declined).Raise();
}

void PopUpPage::ToggleCheckerForDontShowAgain(bool on) {
  DataManager& store = DataManager::Get();
  // The switch means "don't ask", the opposite of the need for confirmation, so on = true stores 1
  // here and passes false to the two calls at the end.
  store.gameData.noNeedHintConfirmation = on ? 1 : 0;
  if (on) data::UtilityClass::HintdeductionPopUpOFF();
  store.SetNeedHintConfirmation(!on);
  store.OnToggleNeedHint.Raise(!on);
}

}  // namespace tolv::economy
