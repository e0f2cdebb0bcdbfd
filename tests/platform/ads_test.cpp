/*
 * Drives ads and the consent form through a presenter whose screen the test can end itself. Show
 * writes a word for each callback into one string, and EventsOfNextFrame runs a frame and takes
 * that string, so a single comparison checks which callbacks came, in what order, and that they
 * waited for the frame.
 */
#include "platform/ads/ads.h"

#include "platform/ads/consent.h"
#include "platform/platform_fixture.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

struct OneScreen : Presenter {
  engine::Owner ShowAd() override { return &screen; }
  engine::Owner ShowConsentForm() override { return &screen; }

  engine::Lifetime screen;
};

class AdsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform_->SetPresenter(&presenter_);
  }

  void Show(AdId ad) {
    platform_->GetAds().Show(ad, this, [this] { events_ += "paid "; }).Then(this, [this](const Status& status) {
      events_ += status.Ok() ? "closed " : "refused ";
    });
  }
  std::string EventsOfNextFrame() {
    // Nothing may have arrived yet: callbacks run in a frame, not inside Show, Advance or Close.
    EXPECT_EQ(events_, "");
    Frame();
    return std::exchange(events_, "");
  }

  OneScreen presenter_;
  std::string events_;
};

TEST_F(AdsTest, AnAdShowsOnceAndPaysOnceBeforeItCloses) {
  Ads& ads = platform_->GetAds();
  const AdId ad = Await(ads.Load()).value, next = Await(ads.Load()).value;
  Show(ad);
  Show(next);
  // The second ad is refused while the first is up. The refusal does not use it up, so it can
  // still be shown at the end.
  EXPECT_EQ(EventsOfNextFrame(), "refused ");
  for (int second = 0; second < 9; ++second) ads.Advance(1);
  ads.Close();
  ads.Close();
  EXPECT_EQ(EventsOfNextFrame(), "paid closed ");

  Show(ad);
  EXPECT_EQ(EventsOfNextFrame(), "refused ");
  EXPECT_TRUE(ads.CanShow(next));
}

TEST_F(AdsTest, AnAdThatEndsEarlyOrNeverStartsPaysNothing) {
  Ads& ads = platform_->GetAds();
  Show(Await(ads.Load()).value);
  ads.Advance(4.9f);
  ads.Close();
  // The 4.9 seconds are too few to pay, and the second added after Close does not raise them to
  // 5.9.
  ads.Advance(1);
  EXPECT_EQ(EventsOfNextFrame(), "closed ");

  Show(Await(ads.Load()).value);
  // A screen that goes away by itself counts as closed, not as refused.
  presenter_.screen.Expire();
  EXPECT_EQ(EventsOfNextFrame(), "closed ");

  platform_->SetPresenter(nullptr);
  Show(Await(ads.Load()).value);
  EXPECT_EQ(EventsOfNextFrame(), "refused ");

  platform_->GetWeb().SetOffline(true);
  EXPECT_EQ(Await(ads.Load()).failure, Failure::kConnection);
}

TEST_F(AdsTest, AnyAnswerToTheOneFormIsConsentObtainedForGood) {
  Consent& consent = platform_->GetConsent();
  EXPECT_EQ(consent.GetState(), Consent::State::kUnknown);
  EXPECT_FALSE(Await(consent.LoadForm()).Ok());
  Await(consent.Update());

  Await(consent.LoadForm());
  const PendingStatus lost = consent.ShowForm();
  // A form lost without an answer leaves consent required, so it can be loaded and shown again.
  presenter_.screen.Expire();
  Frame();
  EXPECT_EQ(lost.Result().failure, Failure::kCancelled);
  EXPECT_EQ(consent.GetState(), Consent::State::kRequired);

  Await(consent.LoadForm());
  const PendingStatus shown = consent.ShowForm();
  Await(consent.LoadForm());
  EXPECT_EQ(Await(consent.ShowForm()).failure, Failure::kUnavailable);
  consent.Answer(false);
  EXPECT_TRUE(Await(shown).Ok());

  // With Update failing offline, the answer can only come from what was stored. A no also permits
  // requests; only IsAccepted tells it from a yes.
  options_.offline = true;
  Restart();
  EXPECT_FALSE(Await(platform_->GetConsent().Update()).Ok());
  EXPECT_TRUE(platform_->GetConsent().CanRequestAds());
  EXPECT_FALSE(platform_->GetConsent().IsAccepted());
}

}  // namespace
}  // namespace tolv::platform
