#include "playtest/menu_steps.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

// The news page of the maker's other games, with its three tabs, and the poster of the newest one.
TOLV_TOUR_LEG(Promotion) {
  StartAtQuietMenu(driver);
  driver.Tap("right_rail.news");
  tour.Stop("news_new_release");
  driver.Tap("tab_row.recommended_tab");
  tour.Stop("news_recommended");
  driver.Tap("tab_row.trending_tab");
  tour.Stop("news_trending");
  driver.Tap("news_page.close");
  // Only the staged offer of a development build brings the poster up, so it is asked for directly.
  driver.Find("home")->Parent()->At("new_release").Show();
  tour.Stop("new_release");
  driver.Tap("new_release.later");
}

}  // namespace tolv::playtest
