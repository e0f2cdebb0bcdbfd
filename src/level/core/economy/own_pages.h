#pragma once

// The economy controller's own pages, for a level that runs without the meta game.

#include <optional>

#include "data/ids.h"
#include "level/core/economy/help.h"

namespace tolv::engine {
class Label;
class Slider;
class Toggle;
}  // namespace tolv::engine

namespace tolv::level {

class TolvGameManager;

// Asks one question, with its price if it has one, and gives the answer to the controller.
class TolvPopUpPage : public Component {
 public:
  struct Panel;

  void Describe(Description& d) override;

  // An id that has no panel closes the page.
  void ShowPopUpPage(data::PopPageID panelID);
  void ShowPopUpPage(data::PopUpPageID popUpPageID);
  void Accept();
  void ClosePopUpPage();
  void ConfirmationHintPanelToggleCheck(bool isOn);

  Ref<Label> question;
  Ref<Label> yesText;
  Ref<Object> priceTag;
  Ref<Label> price;
  Ref<Object> hintOption;
  Ref<Toggle> ConfirmationHintToggleButton;

 private:
  void Show(const Panel* panel);

  const Panel* shown_ = nullptr;
};

// Volumes, and the ways out of the level.
class TolvSettingsPage : public Component {
 public:
  void Describe(Description& d) override;

  void CloseSettingsPage();
  void OnHomeButtonClicked();
  void OnResetButtonClicked();
  void OnStoreButtonClicked();
  void OnSkipLevelButtonClicked();
  void OnMusicValueChanged(float volume);
  void OnSFXValueChanged(float volume);

  Ref<Slider> MusicSlider;
  Ref<Slider> SFXSlider;

 protected:
  void OnEnable() override;
};

// Shows the balance. It sells nothing.
class TolvStorePage : public Component {
 public:
  void Describe(Description& d) override;
  void CloseStorePage();

  Ref<Label> balance;

 protected:
  void OnEnable() override;
};

}  // namespace tolv::level
