/*
 * Lets one of several texts be picked from a list whose rows are made anew at each opening. A tap
 * opens the list; a row's toggle closes it and hands its index to SetValue, which raises onChange
 * only if the clamped value differs from the one before. The caption and the list must be in place
 * first, which OnLoad checks.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

namespace tolv::engine {
namespace {

constexpr float kGap = 8;

// Below the control, or else as low as the view allows.
void PlaceList(Object& list, const Object& control) {
  const Rect view = World::Get().Root().WorldBounds().Grown(-kGap);
  const Rect bounds = list.WorldBounds();
  // Y grows upwards. With the control's lower edge at -400, the shrunken view's at -532 and a list
  // 300 high, the top is the larger of -408 and -232: the list moves up rather than leave the
  // view.
  const float top = std::max(control.WorldBounds().min.y - kGap, view.min.y + bounds.Size().y);
  list.SetWorldPosition(list.WorldPosition() + Vec2{0, top - bounds.max.y});
}

}  // namespace

TOLV_COMPONENT(Dropdown);

void Dropdown::Describe(Description& d) {
  Control::Describe(d);
  TOLV_FIELDS(options_, value_, caption, list, row, maxListHeight, onChange);
  TOLV_OPERATIONS(SetValue, SetValueSilently, Open, Close);
}

void Dropdown::OnLoad(Problems& problems) {
  if (!caption || !caption->Get<Label>() || !list || !list->FindBelow<ScrollView>() || row.IsEmpty()) {
    return problems.Add(Self().where, "a drop-down needs a caption with a Label, a list with a ScrollView, and a row");
  }
  SetValueSilently(value_);
}

void Dropdown::OnTap(const PointerEvent&) {
  if (!clickable) return;
  PlaySound();
  IsOpen() ? Close() : Open();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  // Rows that are still open would hold the old texts and indices.
  Close();
  options_ = std::move(options);
  SetValueSilently(value_);
}

void Dropdown::SetValue(int index) {
  const int before = value_;
  SetValueSilently(index);
  if (value_ != before) onChange.Raise(value_);
}

void Dropdown::SetValueSilently(int index) {
  // The lower bound comes last, so that no options give 0 and not -1. With three options, 7
  // becomes 2.
  value_ = std::max(std::min(index, static_cast<int>(options_.size()) - 1), 0);
  caption->Get<Label>()->SetText(options_.empty() ? "" : options_[static_cast<size_t>(value_)]);
}

void Dropdown::Open() {
  if (IsOpen() || options_.empty()) return;
  ScrollView& scroll = *list->FindBelow<ScrollView>();
  Object& rows = *scroll.content;
  rows.DestroyChildren();
  Object* chosen = nullptr;
  for (int i = 0; const std::string& text : options_) {
    Object& option = row.Make(rows);
    option.name = "option_" + std::to_string(i);
    if (Label* label = option.FindBelow<Label>()) label->SetText(text);
    Toggle& toggle = option.GetOrAdd<Toggle>();
    toggle.SetOnSilently(i == value_);
    // Closing first lets the listeners of onChange find the list hidden.
    toggle.onChange.Add(this, [this, i](bool) {
      Close();
      SetValue(i);
    });
    if (i++ == value_) chosen = &option;
  }
  ForceLayout(*list);
  // What the list needs around its viewport: a height of 300 with a viewport of 280 gives 20, so
  // rows of 900 ask for 920 and are held to maxListHeight.
  const float frame = list->Size().y - rows.Parent()->Size().y;
  list->SetSize({list->Size().x, std::min(rows.Size().y + frame, maxListHeight)});
  PlaceList(*list, Self());
  scroll.ScrollTo(chosen);
  list->Show();
}

void Dropdown::Close() {
  if (list) list->Hide();
}

void Dropdown::OnDisable() {
  Control::OnDisable();
  Close();
}

}  // namespace tolv::engine
