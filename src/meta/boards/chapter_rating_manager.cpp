/*
 * Sends the whole string of ratings that holds the current chapter's one, along with the user's id
 * and the chapter.
 */
#include "data/data_manager.h"
#include "platform/online/ratings.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"

namespace tolv::meta {
namespace {

// Sends the player's rating of the current chapter.
class ChapterRatingManager : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_OPERATIONS(SubmitRating);
  }

  void SubmitRating() {
    platform::Platform& platform = platform::Platform::Get();
    // The service files the rating under a user id, so without a signed-in user nothing is sent.
    if (!platform.GetSignIn().IsAuthenticated()) return;
    const data::GameData& game = data::DataManager::Get().gameData;
    const int chapter = static_cast<int>(game.CurrentLevelCategory);
    // The chapter index picks the string: one equal to kChaptersPerString already belongs to the
    // second.
    const bool early = chapter < platform::Ratings::kChaptersPerString;
    const std::string& ratings = early ? game.ratingValues.rating_1_50 : game.ratingValues.rating_51_100;
    platform.GetRatings()
        .Submit(platform.GetSignIn().User().id, chapter, ratings)
        .Then(this, [](const platform::Status& status) {
          if (!status.Ok()) Log::Warning("Error submitting ratings: {}", status.error);
        });
  }
};

TOLV_COMPONENT(ChapterRatingManager);

}  // namespace
}  // namespace tolv::meta
