#pragma once

#include "engine/engine.h"
#include "engine/render/label.h"

namespace tolv::data {

// One language's button on the language page. Wire its button to Choose.
class LanguageSlot : public Component {
 public:
  void Describe(Description& d) override;

  void Choose() { onChosen.Raise(); }
  void MakeItActive() { tickGameObject->Show(); }
  void MakeItDeActive() { tickGameObject->Hide(); }

  int LanguageId = 0;  // The language's code.
  Ref<Object> tickGameObject;
  Ref<Label> nameLabel;  // If given, it gets the language's own name for itself.
  Event<> onChosen;

 protected:
  void OnLoad(Problems& problems) override;
};

// The page on which the player picks a language. A choice is previewed in the page's own two words, and applied by
// Continue or, on the first run, FirstContinue. Wire the close button to closeBtnFunc.
class LanguagePage : public Component {
 public:
  void Describe(Description& d) override;

  // English for a number that is no code.
  static std::string_view GetLanguageFromInt(int code);
  void HandleSlotManager(const LanguageSlot& slot);
  void Continue();
  // Goes on to the main menu.
  void FirstContinue();
  void closeBtnFunc();

  Ref<Object> languagePanel;                           // What closing hides; this object, unless given.
  std::vector<Ref<LanguageSlot>> languageSlotObjects;  // All below the panel, unless given.
  std::vector<Ref<Object>> LanguageImageText;          // The first is shown for English, the second otherwise.
  Ref<Label> LanguageText;
  Ref<Label> ContinueText;
  int currentLanguagePageIndex = 0;  // The code of the ticked language.

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;

 private:
  void Preview(int code);
  void Apply();
  void DelayI();
  void updateUi();

  bool isClose_ = false;  // A choice is being applied.
};

}  // namespace tolv::data
