#pragma once

#include <string>

#include "engine/engine.h"

namespace tolv::social {

// The avatars that a player can choose, by the index that is stored and sent.
struct TolvUserProfileImages {
  static constexpr int kCount = 8;
  // An index from another player's record that is not one of ours shows the first.
  static PictureName GetUserProfileImages(int userImageIndex);
};

// The flag of a country, by the name that the region page and the social service give.
struct TolvWorldFlags {
  static PictureName NoFlagSprite();
  // The no-flag picture for an empty name or one with no flag of its own.
  static PictureName GetWorldFlag(std::string CountryName);
};

}  // namespace tolv::social
