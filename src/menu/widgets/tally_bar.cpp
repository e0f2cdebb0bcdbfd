/*
 * Shows a tally on a slider and as text, and hides the slider's fill while nothing is done.
 */
#include "menu/widgets/tally_bar.h"

namespace tolv::menu {

TOLV_COMPONENT(TallyBar);

void TallyBar::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(bar, figures);
}

void TallyBar::Set(Tally tally) {
  bar->SetValueSilently(tally.Fraction());
  bar->fill->SetActive(tally.done > 0);
  figures->SetText(tally.Text());
}

}  // namespace tolv::menu
