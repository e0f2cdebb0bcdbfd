/*
 * Builds a character from picture layers and shows its state by switching named pieces within them
 * on and off. The expander makes a `figure` object with a child for each layer. OnLoad finds that
 * figure and works out its scale, after which the setters change a field and show it through
 * ShowBody and ShowFace. Blinking and Talking change the eyes and the mouth for a moment without
 * touching the fields, so that ShowFace can bring back the lasting state.
 */
#include "level/cutscenes/person.h"

#include "engine/render/image.h"

namespace tolv::level {
namespace {

constexpr float kDoorScale = 0.62f;
// Measured in a human layer's view box.
constexpr float kHumanHeight = 900;
constexpr float kBelowFeet = 20;
constexpr float kHumanWidth = 300;
constexpr float kBackToMiddle = 80;
// Left, top, width and height, counted from the upper left corner of the figure's box.
constexpr std::array<float, 4> kUsualPortrait{114, 4, 252, 252};

constexpr float kBlinkSeconds = 0.12f;

const Value& CastEntry(std::string_view who) {
  Problems reportedByTheExpander;
  return LoadDocument("kit/people/cast", {}, reportedByTheExpander)[who];
}

template <class Enum>
std::string WordOf(Enum value) {
  // The value is used as an index, so an enum's words must stand in the order of its enumerators:
  // kHandsUp is 6 and gives `hands_up`.
  return Split(EnumWords(value), " ").at(static_cast<size_t>(value));
}

std::shared_ptr<const Picture> LayerPicture(const Value& layer) { return Picture::Find("kit/people/" + layer.Text()); }

// The view box that a character's layers share, with the origin at the feet.
Rect FigureBox(const Value& entry) {
  const Vec2 size = LayerPicture(entry["layers"].Items().at(0))->Size();
  // A picture 900 high reaches from -20 to 880, with the soles at 0. One of another height has its
  // lower edge at the feet.
  const Vec2 corner{-size.x / 2, size.y == kHumanHeight ? -kBelowFeet : 0};
  return {corner, corner + size};
}

Value ExpandPerson(const Value& fields, const Value&, Problems& problems) {
  const std::string& who = fields["who"].Text();
  const Value& entry = CastEntry(who);
  // An entry without layers counts as absent. FigureBox takes the first layer for granted, so this
  // check has to come before it.
  if (!Person::Exists(who)) {
    problems.Add(fields.where, fmt::format("there is no '{}' in the cast", who));
    return Value::Map();
  }
  Value layers = Value::Map();
  for (const Value& layer : entry["layers"].Items()) {
    const auto picture = LayerPicture(layer);
    if (!picture) {
      problems.Add(layer.where, fmt::format("unknown picture '{}'", layer.Text()));
      return Value::Map();
    }
    Value prop = Value::Map({{"picture", picture->Name()}});
    for (const auto& [name, color] : entry["colors"].Members()) {
      if (picture->HasColor(name)) prop.At("colors").Set(name, color);
    }
    if (fields.Has("tint")) prop.Set("tint", fields["tint"]);
    // The build widens the body and the clothes alike, so that they still fit each other. Other
    // layers, such as the head's, keep their width.
    const bool isBody = layer.Text().starts_with("body/") || layer.Text().starts_with("clothes/");
    layers.Set(ReplaceAll(layer.Text(), "/", "_"),
               Value::Map({{"Prop", prop},
                           {"at", ToValue(FigureBox(entry).Center())},
                           {"scale", ToValue(Vec2{isBody ? entry["build"].AsFloat(1) : 1, 1})}}));
  }
  const bool portrait = fields["portrait"].AsBool();
  const Value figure = Value::Map({{"anchor", portrait ? "center" : "bottom"}, {"children", layers}});
  Value person = Value::Map({{"children", Value::Map({{"figure", figure}})}});
  if (portrait) {
    person.Set("Mask", true);
  } else {
    person.Set("pivot", ToValue(Vec2{0.5f, 0}));
  }
  return person;
}

[[maybe_unused]] const bool kExpanderRegistered = RegisterExpander("Person", ExpandPerson);

}  // namespace

TOLV_COMPONENT(Person);

bool Person::Exists(std::string_view who) { return !CastEntry(who)["layers"].Items().empty(); }

std::string Person::NameKey(std::string_view who) { return fmt::format("Cast_{}", who); }

void Person::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(who, expression, pose, flip, asleep, portrait, tint);
  d.Shorthand("who");
  TOLV_OPERATIONS(SetExpression, SetPose, SetFlip, SetAsleep, Talk);
}

void Person::OnLoad(Problems& problems) {
  figure_ = &Self().At("figure");
  chance_.Seed(std::hash<std::string>{}(Self().Path()));
  const Value& entry = CastEntry(who);
  const Rect box = FigureBox(entry);
  if (portrait) {
    std::array<float, 4> square = kUsualPortrait;
    if (entry.Has("portrait")) FromValue(entry["portrait"], square, problems);
    const auto [left, top, width, height] = square;
    scale_ = Self().Size().y / height;
    // Brings the middle of the portrait square to the middle of the object. The usual square has
    // its middle 4 + 126 = 130 below the top, which is at 750 in a human's box. In an object 126
    // high the scale is 126 / 252 = 0.5, so the figure moves down by 375.
    figure_->position = Vec2{box.min.x + left + width / 2, box.max.y - top - height / 2} * -scale_;
    if (flip) figure_->position.x *= -1;
  } else {
    // What stands above the feet fills the object's height: a human in an object 440 high gets the
    // scale 440 / 880 = 0.5.
    scale_ = Self().size.y > 0 ? Self().size.y / box.max.y : kDoorScale * entry["height"].AsFloat(1);
    standingSize_ = Vec2{box.Size().y == kHumanHeight ? kHumanWidth : box.Size().x, box.max.y} * scale_;
  }
  ShowBody();
  ShowFace();
}

void Person::OnEnable() {
  // A blink or a talk that was cut short may have left the eyes closed or the mouth open.
  ShowFace();
  StartRoutine(Blinking());
}

void Person::SetExpression(Expression value) {
  expression = value;
  ShowFace();
}

void Person::SetPose(Pose value) {
  pose = value;
  ShowBody();
  // The eyes depend on the pose as well, since they close when lying down.
  ShowFace();
}

void Person::SetFlip(bool facesLeft) {
  flip = facesLeft;
  ShowBody();
}

void Person::SetAsleep(bool eyesClosed) {
  asleep = eyesClosed;
  ShowFace();
}

void Person::Talk(float seconds) {
  talking_.Stop();
  // The routine may have been stopped with the mouth open, and at zero seconds no other follows to
  // close it.
  ShowFace();
  if (seconds > 0) talking_ = StartRoutine(Talking(seconds));
}

void Person::ShowState(std::string_view group, std::string_view state) {
  const std::string prefix = fmt::format("{}_", group);
  for (const Object* layer : figure_->Children()) {
    const Object* wanted = layer->Find(prefix + std::string(state));
    if (!wanted) wanted = layer->Find(prefix + "neutral");
    if (!wanted) continue;
    for (Object* piece : wanted->Parent()->Children()) {
      // Pieces of other groups under the same parent keep their state.
      if (piece->name.starts_with(prefix)) piece->SetActive(piece == wanted);
    }
  }
}

void Person::ShowFace() {
  const std::string word = WordOf(expression);
  ShowState("brows", word);
  ShowState("mouth", word);
  ShowState("eyes", asleep || pose == Pose::kLie ? "closed" : word);
}

void Person::ShowBody() {
  const float facing = flip ? -1 : 1;
  figure_->scale = {facing * scale_, scale_};
  // A portrait keeps the place that OnLoad gave it, and its object keeps its size.
  if (portrait) return;
  ShowState("arms", WordOf(pose));
  ShowState("legs", WordOf(pose));
  const bool lies = pose == Pose::kLie;
  figure_->angle = lies ? facing * 90 : 0;
  // The figure turns about its feet, so it is moved by half its length to lie centered on the
  // object. At scale 0.5 a human of 150 by 440 moves 220 sideways and 40 up, and the object's size
  // becomes 440 by 150.
  figure_->position = lies ? Vec2{facing * standingSize_.y / 2, kBackToMiddle * scale_} : Vec2{};
  Self().size = lies ? Vec2{standingSize_.y, standingSize_.x} : standingSize_;
}

Routine Person::Blinking() {
  while (true) {
    co_await WaitSeconds(chance_.Range(2.5f, 5.0f));
    ShowState("eyes", "closed");
    co_await WaitSeconds(kBlinkSeconds);
    // Goes by the fields, so the eyes of a sleeper stay closed. It resets the mouth too, which
    // Talking sets again at its next step.
    ShowFace();
  }
}

Routine Person::Talking(float seconds) {
  for (bool open = true; seconds > 0; open = !open) {
    ShowState("mouth", open ? "talk" : "neutral");
    const float held = chance_.Range(0.09f, 0.16f);
    co_await WaitSeconds(held);
    // The last step is not shortened, so the mouth may move on for up to 0.16 s more than was
    // asked.
    seconds -= held;
  }
  ShowFace();
}

}  // namespace tolv::level
