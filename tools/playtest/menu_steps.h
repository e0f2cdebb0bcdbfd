#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Starts the game and plays as far as the main menu. A new player accepts the privacy notice and picks the driver's
// language on the way.
void StartToMenu(Driver& driver);
// From a game just started: the same way to the menu, through the first-run page if it shows.
void PassFirstRun(Driver& driver);
// Lets the menu come in, and says no to the consent form if that comes with it.
void AnswerConsent(Driver& driver);
// The welcome present of a first start, if it shows, collected as a player does.
void CollectWelcomePresent(Driver& driver);
// Starts the game and waits for the menu, as a player who has been through the first-run page.
void StartAtMenu(Driver& driver);
// The same for one who has also taken the welcome bonus, so that nothing pops up.
void StartAtQuietMenu(Driver& driver);
// The same with the daily gift taken as well, once the player has an account on the social service.
void StartAtSocialMenu(Driver& driver);
// Closes the game and starts it again later.
void ComeBackAfter(Driver& driver, int seconds);
// From the menu's first page, by the chapter's card and its story, to its levels.
void OpenChapter(Driver& driver, int number);
// As a player who has come as far as level `before`: opens it from its chapter's map and plays it to the end, then
// starts the game again and taps `after` on the map. Leaves the game in whatever level that opened.
void FinishThenOpen(Driver& driver, int before, int after);

}  // namespace tolv::playtest
