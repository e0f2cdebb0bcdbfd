/*
 * Picks the next hint for level 962 from ordered lists of conditions and answers, in which an
 * earlier rule hides the later ones. The lists are grouped by place, first room 0 and its
 * close-ups, then room 1 and its own. Point names something within reach, while Redirect leads to
 * another place whose list then takes over. Moving a rule changes the order in which the player is
 * led through the level, even if its condition stays the same.
 */
#include "level/script/hint_router.h"

namespace tolv::levels {
namespace {

using level::Condition;

class HintManager_962 : public level::HintRouter {
  void Declare() override {
    DeclareLockUp();
    DeclareOffice();
    DeclareOfficeCloseUps();
  }

  void DeclareLockUp() {
    InRoom(0, 0, {{!Opened(11), Point(11)}, {!Opened(4), Point(4)}});
    // Subject 16 is offered only once both 2 and 7 are done. While 9 is pending, 11 comes before
    // 19.
    InRoom(0, 4,
           {{Done({2, 7}) && Pending(16), Point(16)},
            {Done(7) && Pending(9) && Pending(11), Point(11)},
            {Done(7) && Pending(9) && Pending(19), Point(19)},
            {!Opened(33) && Done(19), Point(33)}});
    InRoom(0, 25, {{!Opened(28), Point(28)}});
    InRoom(0, 28, {{Done(29) && Pending(33), Point(33)}});

    // A drawer's inside is shown while it is open. The desk's top drawer covers the one that holds the beans.
    const Condition topDrawerOpen = Shown("lockup.desk.inside1");
    // Subject 1 is named only while the stand's inside is hidden; once it is shown, 2 is next.
    // Subject 3 waits until 4 has been opened.
    InZoomShot(0, {{Pending(1) && !Shown("blue_stand.inside"), Point(1)},
                   {Pending(2), Point(2)},
                   {!Opened(4) && Pending(3), Redirect(4)},
                   {Pending(3), Point(3)}});
    // For 9 the drawers matter. With inside1 shown the hint is 10, then 8 while inside2 is hidden,
    // and 9 itself once inside2 is shown. Testing inside2 first would point at a drawer that is
    // still covered.
    InZoomShot(4, {{Pending(3), Redirect(0)},
                   {Pending(5), Point(5)},
                   {Pending(7) && !Shown("lockup.desk.inside4"), Point(6)},
                   {Pending(7), Point(7)},
                   {Pending(0), Redirect(0)},
                   {Done(2) && Pending(16), Redirect(16)},
                   {Pending(11), Redirect(11)},
                   {!Opened(33) && Done(19), Redirect(33)},
                   {Pending(9) && topDrawerOpen, Point(10)},
                   {Pending(9) && !Shown("lockup.desk.inside2"), Point(8)},
                   {Pending(9), Point(9)}});
    InZoomShot(11, {{!Opened(4), Redirect(4)},
                    {Pending(0), Redirect(0)},
                    {Pending(7), Redirect(4)},
                    {Pending(12), Point(12)},
                    {Done(2) && Pending(16), Point(16)}});
    InZoomShot(25, {{!Opened(28), Redirect(28)}});
    // Subject 33 appears twice: first only to have it opened, then, after 4, to have it finished.
    // Subjects 31 and 32 come last.
    InZoomShot(28, {{Pending(25), Redirect(25)},
                    {Pending(29), Point(29)},
                    {Pending(21), Redirect(21)},
                    {Pending(30), Point(30)},
                    {!Opened(33), Redirect(33)},
                    {Pending(4), Redirect(4)},
                    {Pending(33), Redirect(33)},
                    FirstPending({31, 32})});
    InZoomShot(33, {{Pending(4), Redirect(4)},
                    {!Opened(28), Redirect(28)},
                    {Pending(25), Redirect(25)},
                    {Pending(21), Redirect(21)},
                    {Pending(29), Redirect(28)},
                    FirstPending({34, 35})});
    InInnerPanel(16, {FirstPending({17, 18}),
                      {!Opened(4), Redirect(4)},
                      {Pending(0), Redirect(0)},
                      {Pending(7), Redirect(4)},
                      {Pending(11), Redirect(11)}});

    // Hands the selection back to the close-up whose list names the used items: 2 and 3 are
    // pointed at under 0, 7 and 9 under 4.
    AfterUsing({2, 3}, Select(0));
    AfterUsing({7, 9}, Select(4));
    AfterUsing({13, 14, 15}, Select(11));
    AfterUsing(26, Select(25));
  }

  void DeclareOffice() {
    // Holds from the time 40 and 43 are done until 70 is, and limits the three rules below that
    // look for 54, 71 and 62.
    const Condition searching = Done({40, 43}) && Pending(70);
    InRoom(1, 41, {{Done(64) && Pending(59), Point(59)}, {Done(64) && Pending(56), Point(56)}, {Done(64), Point(41)}});
    InRoom(1, 38,
           {{!Opened(56), Point(56)},
            {!Opened(50), Point(50)},
            {Done(40) && Pending({43, 44}), Point(41)},
            {searching && Pending(54), Point(50)},
            {searching && Pending(71), Point(56)},
            {searching && Pending(62), Point(59)},
            {Done(62) && Pending(64), Point(64)},
            Chain(Done(64), {FirstPending({59, 56, 50, 41})})});

    // With both clues viewed the hint stays at the subject itself. Otherwise the list leads to the
    // first thing still lacking, in the order 50, 40, 43 and 44, 54, 71, 62.
    OnReachingSolving(1, {{Flags({"NumclueViewed", "keyPadSolvin_clueView"}), PointAtSubject()},
                          {!Opened(50), Redirect(50)},
                          {Pending(40), Redirect(38)},
                          {Pending({43, 44}), Redirect(41)},
                          {Pending(54), Redirect(50)},
                          {Pending(71), Redirect(56)},
                          {Pending(62), Redirect(59)}});

    AfterUsing({43, 44, 45, 46}, Select(41));
    AfterUsing(54, Select(50));
    AfterUsing(71, Select(56));
    AfterUsing(60, Select(59));
    AfterUsing(69, Select(38));
  }

  void DeclareOfficeCloseUps() {
    // The common last stretch, chained into four lists below. Subject 64 stands last, so it is
    // reached only after 71 and 62.
    const level::Rules toTheKeypad = {
        {Pending(71), Redirect(56)}, {Pending(62), Redirect(59)}, {Pending(64), Redirect(64)}};
    const Condition bookDrawerOpen = Shown("archive.inside1");

    InZoomShot(38, {FirstPending({39, 69}),
                    {!Opened(50), Redirect(50)},
                    {Pending(40), Point(40)},
                    {Pending({43, 44}), Redirect(41)},
                    {Pending(54), Redirect(50)},
                    Chain(toTheKeypad),
                    {Pending(50), Redirect(50)},
                    {Pending(70), Point(70)}});
    // The drawer has to be open before its books can be named, hence 42 first. The last three
    // rules apply when nothing is left to take, one for each inside that may still be shown.
    InZoomShot(41, {{!bookDrawerOpen && Pending({45, 46}), Point(42)},
                    {!Opened(50) && Pending(43), Redirect(50)},
                    FirstPending({43, 44}),
                    {Pending(40), Redirect(38)},
                    {Pending(54), Redirect(50)},
                    Chain(toTheKeypad),
                    {Pending(59), Redirect(59)},
                    {Pending(56), Redirect(56)},
                    FirstPending({46, 45}),
                    {bookDrawerOpen, Point(47)},
                    {Shown("archive.inside2"), Point(48)},
                    {Shown("archive.inside3"), Point(49)}});
    InZoomShot(50, {{Pending(40), Redirect(38)},
                    {Pending(51), Point(51)},
                    {Pending({43, 44}), Redirect(41)},
                    FirstPending({52, 53, 54}),
                    Chain(toTheKeypad)});
    // The shared rules cannot lead back here for 71: with 57 done the first rule has already
    // answered, and with 57 pending the rule just above them has.
    InZoomShot(56, {{Done(57) && Pending(71), Point(71)},
                    {!Opened(50), Redirect(50)},
                    {Pending(40), Redirect(38)},
                    {Pending({43, 44}), Redirect(41)},
                    {Pending(54), Redirect(50)},
                    {Pending(57), Point(57)},
                    Chain(toTheKeypad),
                    {Pending(59), Redirect(59)}});
    // Subject 64 is named only when 40, 43, 54 and 71 are all done, and 63 only after 64.
    InZoomShot(59, {FirstPending({60, 61, 62}),
                    {Done({40, 43, 54, 71}) && Pending(64), Redirect(64)},
                    {Done(64) && Pending(63), Point(63)}});
  }
};

TOLV_COMPONENT(HintManager_962);

}  // namespace
}  // namespace tolv::levels
