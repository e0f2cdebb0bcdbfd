#pragma once

#include "engine/engine.h"
#include "engine/render/label.h"

namespace tolv::data {

// Gives a label its key from code. A label whose key never changes needs only `Label: {key: ...}`.
class LocalizeText : public Component {
 public:
  void Describe(Description& d) override;

  const std::string& LocalizationKey() const { return localizationKey; }
  // Shows the key's text at once.
  void SetLocalizationKey(const std::string& key);
  void SetLocalizationText();

  TextKey localizationKey;
  Ref<Label> TextUI;  // The label on the same object, unless given.

 protected:
  void OnStart() override { SetLocalizationText(); }
};

// Keeps the options of the dropdown on its object in the player's language.
class LocalizedDropdown : public Component {
 public:
  void Describe(Description& d) override;

  std::vector<TextKey> LocalizationKeys;

 protected:
  void OnStart() override;

 private:
  void ShowOptions();
};

// Shows pictures with English lettering to English readers, and labels to everyone else.
class TextImageChanger : public Component {
 public:
  void Describe(Description& d) override;
  void SetImageText();

  std::vector<Ref<Object>> Images;
  std::vector<Ref<Object>> Texts;

 protected:
  void OnEnable() override { SetImageText(); }
};

// Puts another tip on a label each time it is shown.
class RandomLoadingText : public Component {
 public:
  void Describe(Description& d) override;
  // The key of a tip.
  static std::string GetRandomString();

  Ref<Label> text;  // The label on the same object, unless given.

 protected:
  void OnEnable() override;
};

}  // namespace tolv::data
