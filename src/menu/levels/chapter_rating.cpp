/*
 * Shows the current chapter's rating as lit stars and lets the player set it. Giving stars updates
 * the chapter's record and its digit in the rating texts, saves both, then redraws and raises the
 * event. Whether the player is choosing follows from the star count alone: zero opens the choice.
 */
#include "menu/levels/chapter_rating.h"

#include <algorithm>

#include "data/data_manager.h"
#include "menu/progress.h"
#include "platform/online/ratings.h"

namespace tolv::menu {
namespace {

using data::DataManager;
using data::RatingData;

int ChapterIndex() { return static_cast<int>(CurrentChapter().category); }

// The pointer goes into the vector itself, so it must not be kept across a push_back, which may
// move the records.
RatingData* FindRating() {
  std::vector<RatingData>& ratings = DataManager::Get().gameData.ratingsData;
  const auto found = std::ranges::find(ratings, ChapterIndex(), &RatingData::Chapter);
  return found == ratings.end() ? nullptr : &*found;
}

// The service takes the ratings as texts with a digit for each chapter.
void WriteDigit(data::RatingValues& values, int chapter, int stars) {
  constexpr int kLength = platform::Ratings::kChaptersPerString;
  const std::array texts = {&values.rating_1_50, &values.rating_51_100, &values.rating_101_150};
  // All three, since a start that finds one of them empty clears the others.
  for (std::string* text : texts) text->resize(kLength, '0');
  // Chapters count from zero here, so chapter 0 is the first digit of the first text. Four stars
  // are written as '4'; a count above 9 would not fit one digit.
  texts.at(chapter / kLength)->at(chapter % kLength) = static_cast<char>('0' + stars);
}

}  // namespace

TOLV_COMPONENT(ChapterRating);

void ChapterRating::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(allStars, ChooseYourRating, YourRating, EditStar, onRated);
  TOLV_OPERATIONS(EnableObj, ResetStar);
}

void ChapterRating::OnEnable() {
  const RatingData* rating = FindRating();
  ShowStars(rating ? rating->StarCount : 0);
}

// ResetStar leaves the saved record alone, so a player who leaves without choosing again finds the
// old rating on return.
void ChapterRating::EnableObj(int starCount) {
  if (!isEditing_) return;
  DataManager& store = DataManager::Get();
  if (RatingData* rating = FindRating()) {
    rating->StarCount = starCount;
  } else {
    store.gameData.ratingsData.push_back({ChapterIndex(), starCount});
  }
  WriteDigit(store.gameData.ratingValues, ChapterIndex(), starCount);
  store.SaveGameData();
  ShowStars(starCount);
  onRated.Raise();
}

void ChapterRating::ShowStars(int count) {
  isEditing_ = count == 0;
  ChooseYourRating->SetActive(isEditing_);
  YourRating->SetActive(!isEditing_);
  EditStar->SetActive(!isEditing_);
  for (int i = 0; i < std::ssize(allStars); ++i) allStars[i]->SetActive(i < count);
}

}  // namespace tolv::menu
