/*
 * Runs the pop-up, settings and store pages that a level shows when it has no meta game around it.
 * The pages keep almost nothing themselves: they find the controller above them in the object
 * tree, read balances and settings from its record, and pass each click back to it. The pop-up
 * looks up a fixed panel by either kind of id, fills its labels from it and, on acceptance, closes
 * before it acts on the answer. Closing a page both hides it and tells the controller.
 */
#include "level/core/economy/own_pages.h"

#include <algorithm>

#include "engine/render/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "level/core/economy/tolv_data_manager.h"
#include "level/core/economy/tolv_game_manager.h"

namespace tolv::level {

// One question the pop-up can ask, together with the two ids that may call it up and the effect of
// accepting it.
struct TolvPopUpPage::Panel {
  // What "yes" does.
  enum class Yes { kOpenStore, kPay, kGrant, kSkipLevel };

  // Empty for the level skip, which can therefore be opened only by its countID; an empty optional
  // equals no id.
  std::optional<data::PopUpPageID> goldID;
  data::PopPageID countID;
  std::string_view question;
  Yes yes;
  // Left at its default for kOpenStore and kSkipLevel. Accept does not use it there, and Show
  // hides the price that it would give.
  Help help = Help::kLevelHint;
};

namespace {

using Panel = TolvPopUpPage::Panel;
using enum Panel::Yes;
using enum data::PopPageID;
using enum data::PopUpPageID;

constexpr float kResetSeconds = 0.5f;

// A video has two panels: the PAID one grants it straight away, while the PAY one shows a price
// and goes through Confirm.
constexpr Panel kPanels[] = {
    {NOT_ENOUGH_GOLD_COINS, NOT_ENOUGH_COINS, "Level_Ask_Store", kOpenStore},
    {LEVEL_HINT, CONFIRMATION_PANEL_HINT, "Level_Ask_Hint", kPay, Help::kLevelHint},
    {LEVEL_VIDEO_PAID, CONFIRMATION_PANEL_WALKTHROUGH, "Level_Ask_Video", kGrant, Help::kLevelWalkthrough},
    {LEVEL_VIDEO_PAY, CONFIRMATION_PANEL_WALKTHROUGH_PAY, "Level_Ask_Video", kPay, Help::kLevelWalkthrough},
    {PUZZLE_SKIP, CONFIRMATION_PANEL_PUZZLE_SKIP, "Level_Ask_Skip", kPay, Help::kPuzzleSkip},
    {PUZZLE_HINT, CONFIRMATION_PANEL_PUZZLE_PAID_HINT, "Level_Ask_Hint", kPay, Help::kPuzzlePaidHint},
    {PUZZLE_VIDEO_PAID, CONFIRMATION_PANEL_PUZZLE_VIDEO, "Level_Ask_Video", kGrant, Help::kPuzzleVideo},
    {PUZZLE_VIDEO_PAY, CONFIRMATION_PANEL_PUZZLE_VIDEO_PAY, "Level_Ask_Video", kPay, Help::kPuzzleVideo},
    {SOLVING_SKIP, CONFIRMATION_PANEL_SOLVING_SKIP, "Level_Ask_Skip", kPay, Help::kSolvingSkip},
    {MINI_GAME_HINT, CONFIRMATION_PANEL_MINI_GAME_PAID_HINT, "Level_Ask_Hint", kPay, Help::kMiniGamePaidHint},
    {MINI_GAME_SKIP, CONFIRMATION_PANEL_MINI_GAME_SKIP, "Level_Ask_Skip", kPay, Help::kMiniGameSkip},
    {HIDDEN_GAME_SKIP, CONFIRMATION_PANEL_HIDDEN_GAME_SKIP, "Level_Ask_Skip", kPay, Help::kHiddenGameSkip},
    {HIDDEN_GAME_HINT, CONFIRMATION_PANEL_HIDDEN_GAME_HINT, "Level_Ask_Hint", kPay, Help::kHiddenGameHint},
    {std::nullopt, CONFIRMATION_PANEL_LEVEL_SKIP, "Level_Ask_SkipLevel", kSkipLevel},
};

// The member pointer chooses which id column to compare, so one search serves both kinds of id.
// Returns null if no panel has the id.
template <class ID, class Member>
const Panel* FindPanel(ID id, Member member) {
  const auto found = std::ranges::find_if(kPanels, [&](const Panel& panel) { return panel.*member == id; });
  return found == std::end(kPanels) ? nullptr : found;
}

// Looked up again on each call. A page must sit below the controller's object, as the result is
// dereferenced at once.
TolvGameManager& ControllerOf(const Component& page) { return *Ref(page.Self().FindAbove<TolvGameManager>()); }

TolvDataManager& RecordOf(const Component& page) { return *ControllerOf(page).tolvDataManager; }

}  // namespace

TOLV_COMPONENT(TolvPopUpPage);

void TolvPopUpPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(question, yesText, priceTag, price, hintOption, ConfirmationHintToggleButton);
  TOLV_OPERATIONS(Accept, ClosePopUpPage, ConfirmationHintPanelToggleCheck);
}

void TolvPopUpPage::ShowPopUpPage(data::PopPageID panelID) { Show(FindPanel(panelID, &Panel::countID)); }

void TolvPopUpPage::ShowPopUpPage(data::PopUpPageID popUpPageID) { Show(FindPanel(popUpPageID, &Panel::goldID)); }

// A null panel is stored before the page closes, so shown_ never keeps an earlier question after
// an unknown id.
void TolvPopUpPage::Show(const Panel* panel) {
  shown_ = panel;
  if (!panel) return ClosePopUpPage();
  const TolvGameManager& controller = ControllerOf(*this);
  question->SetKey(std::string(panel->question));
  question->arguments = {std::to_string(BaseTolvCommonClass::LEVEL_SKIP_COUNT)};
  yesText->SetKey(panel->yes == kOpenStore ? "Level_Store" : "Level_Yes");
  priceTag->SetActive(panel->yes == kPay);
  price->SetText(std::to_string(controller.DisplayPrice(panel->help)));
  // The "do not ask again" option belongs to the level hint alone. The panel without a gold id
  // compares unequal and hides it too.
  hintOption->SetActive(panel->goldID == LEVEL_HINT);
  // The toggle is the inverse of the setting: on means that no confirmation is needed. It is set
  // silently so that showing the page does not count as the player's change and write the record.
  ConfirmationHintToggleButton->SetOnSilently(!RecordOf(*this).tolvGameData.NeedHintConfirmation);
  Self().Show();
}

// Needs a panel on show, since shown_ is dereferenced without a test. The panel is copied and the
// page closed before the answer is carried out; closing last would hide any new question that the
// answer puts on this same page.
void TolvPopUpPage::Accept() {
  const Panel panel = *shown_;
  ClosePopUpPage();
  TolvGameManager& controller = ControllerOf(*this);
  switch (panel.yes) {
    case kOpenStore: return controller.OpenStorePage();
    case kPay: return controller.Confirm(panel.help);
    case kGrant: return controller.Grant(panel.help);
    case kSkipLevel: return controller.ShowLevelSkip();
  }
}

void TolvPopUpPage::ClosePopUpPage() {
  Self().Hide();
  ControllerOf(*this).ClosePopUpPage();
}

void TolvPopUpPage::ConfirmationHintPanelToggleCheck(bool isOn) { RecordOf(*this).SetNeedHintConfirmation(!isOn); }

TOLV_COMPONENT(TolvSettingsPage);

void TolvSettingsPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(MusicSlider, SFXSlider);
  TOLV_OPERATIONS(CloseSettingsPage, OnHomeButtonClicked, OnResetButtonClicked, OnStoreButtonClicked,
                  OnSkipLevelButtonClicked, OnMusicValueChanged, OnSFXValueChanged);
}

// Set silently, or opening the page would run the volume handlers and save values that have not
// changed.
void TolvSettingsPage::OnEnable() {
  MusicSlider->SetValueSilently(RecordOf(*this).tolvGameData.MusicVolume);
  SFXSlider->SetValueSilently(RecordOf(*this).tolvGameData.SFXVolume);
}

void TolvSettingsPage::CloseSettingsPage() {
  Self().Hide();
  ControllerOf(*this).CloseSettingsPage();
}

void TolvSettingsPage::OnHomeButtonClicked() {
  ControllerOf(*this).GoHome();
  World::Get().LoadScene(BaseTolvCommonClass::TolvMainMenuSceneName);
}

void TolvSettingsPage::OnResetButtonClicked() {
  ControllerOf(*this).ResetCurrentLevel();
  // The reload waits half a second after the reset, and the controller is looked up afresh when
  // the time comes.
  After(kResetSeconds, [this] { ControllerOf(*this).ReloadCurrentLevel(); });
}

void TolvSettingsPage::OnStoreButtonClicked() {
  // The controller hears of the closing before the opening, so the store page is the last state it
  // is told of.
  CloseSettingsPage();
  ControllerOf(*this).OpenStorePage();
}

void TolvSettingsPage::OnSkipLevelButtonClicked() { ControllerOf(*this).OnClickLevelSkip(); }

void TolvSettingsPage::OnMusicValueChanged(float volume) { RecordOf(*this).SetMusicAudioVolume(volume); }

void TolvSettingsPage::OnSFXValueChanged(float volume) { RecordOf(*this).SetSFXAudioVolume(volume); }

TOLV_COMPONENT(TolvStorePage);

void TolvStorePage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(balance);
  TOLV_OPERATIONS(CloseStorePage);
}

// Read when the page is enabled; nothing here refreshes the label while the page stays open.
void TolvStorePage::OnEnable() { balance->SetText(std::to_string(RecordOf(*this).tolvGameData.GoldCoinCount)); }

void TolvStorePage::CloseStorePage() {
  Self().Hide();
  ControllerOf(*this).CloseStorePage();
}

}  // namespace tolv::level
