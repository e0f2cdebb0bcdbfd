/*
 * Turns a picture made of pieces into a tree of objects. ExpandProp is registered with the loader
 * and has PropWriter write the pieces as a description, with layers as Images and clips scaled to
 * fit. OnLoad then settles the size of the root and checks the colours. Make builds a prop from a
 * description of one entry, and Recolor and SetTint pass later changes on to the Images that
 * belong to this prop.
 */
#include "engine/render/prop.h"

#include <fmt/core.h>

#include "engine/render/image.h"
#include "engine/scene/loader.h"

namespace tolv::engine {
namespace {

// Writes out the objects of one prop as a scene would.
class PropWriter {
 public:
  // Picture and fields are held by reference and have to outlive the writer.
  PropWriter(const Picture& picture, const Value& fields, Vec2 scale)
      : picture_(picture), fields_(fields), scale_(scale) {}

  // Writes a piece and, by recursion, all below it. Children are looked for only after `index`, so
  // a parent has to come before its children in the list.
  Value Piece(int index) const {
    const std::vector<Picture::Piece>& pieces = picture_.Pieces();
    const Picture::Piece& piece = pieces[index];
    const Rect box = BoxOf(piece);
    Value object = Value::Map({{"size", ToValue(box.Size() * scale_)}});
    if (index > 0) {
      // A pivot at (30, 50) under a parent whose box is centred on (20, 20) gives (10, 30), before
      // scaling.
      object.Set("at", ToValue((piece.pivot - BoxOf(pieces[piece.parent]).Center()) * scale_));
      const Vec2 offset = piece.pivot - box.min;
      // The pivot becomes a share of the box, which an empty box cannot give.
      if (!box.IsEmpty()) object.Set("pivot", ToValue(Vec2{offset.x / box.Size().x, offset.y / box.Size().y}));
      if (piece.hidden) object.Set("active", false);
    }

    // What lies under all children the piece draws itself. Later layers need objects, to keep their place in the order.
    for (int child = index + 1; child < std::ssize(pieces); ++child) {
      if (pieces[child].parent != index) continue;
      if (!pieces[child].layer) {
        object.At("children").Set(pieces[child].id, Piece(child));
      } else if (child == index + 1) {
        object.Set("Image", Layer(child, box));
      } else {
        object.At("children").Set(fmt::format("layer{}", child), Value::Map({{"Image", Layer(child, box)}}));
      }
    }
    return object;
  }

  // The clips, their distances grown or shrunk with the prop.
  Value Clips() const {
    Value clips = picture_.Clips();
    for (auto& [name, clip] : clips.Members()) {
      Value* tracks = clip.Find("tracks");
      if (!tracks) continue;
      for (auto& [path, track] : tracks->Members()) {
        // Without a dot, `npos` plus one wraps to zero, and the whole path is the property.
        const std::string property = path.substr(path.rfind('.') + 1);
        const float factor = property == "x" ? scale_.x : property == "y" ? scale_.y : 1;
        for (Value& key : track.Items()) Multiply(key, factor);
        for (auto& [second, key] : track.Members()) Multiply(key, factor);
      }
    }
    return clips;
  }

 private:
  // A piece without a box counts as a point at its pivot, so that its children still have a centre
  // to be placed from.
  static Rect BoxOf(const Picture::Piece& piece) {
    return piece.box.IsEmpty() ? Rect{piece.pivot, piece.pivot} : piece.box;
  }

  static void Multiply(Value& number, float factor) {
    if (factor != 1 && number.IsNumber()) number = Value(number.AsFloat() * factor);
  }

  Value Layer(int index, const Rect& box) const {
    const Rect bounds = picture_.ArtBounds(index);
    // Measured from the centre of the box: bounds from (10, 10) to (30, 20), a centre of (20, 20)
    // and a scale of 2 give (-20, -20) to (20, 0).
    const Rect area{(bounds.min - box.Center()) * scale_, (bounds.max - box.Center()) * scale_};
    Value image = Value::Map({{"picture", picture_.Name()}, {"layer", index}, {"area", ToValue(area)}});
    if (fields_.Has("colors")) image.Set("colors", fields_["colors"]);
    if (fields_.Has("tint")) image.Set("color", fields_["tint"]);
    return image;
  }

  const Picture& picture_;
  const Value& fields_;
  Vec2 scale_;
};

Value ExpandProp(const Value& fields, const Value& object, Problems& problems) {
  const std::string& name = fields["picture"].Text();
  if (name.empty()) problems.Add(fields.where, "a prop needs a picture");
  // The component reports a picture that does not exist, and the object a size that is none.
  const std::shared_ptr<const Picture> picture = Picture::Find(name);
  if (!picture) return Value::Map();
  Vec2 size;
  Problems reportedLater;
  if (object.Has("size")) FromValue(object["size"], size, reportedLater);

  // One given side sets the scale for both, and none gives 1: a picture of 200 by 100 with a size
  // of 100 by 0 is scaled by 0.5 each way, and OnLoad makes the missing side 50.
  Vec2 scale{size.x / picture->Size().x, size.y / picture->Size().y};
  if (scale.x <= 0) scale.x = scale.y > 0 ? scale.y : 1;
  if (scale.y <= 0) scale.y = scale.x;
  const PropWriter writer(*picture, fields, scale);
  Value description = writer.Piece(0);
  // Piece finds no layers in a picture of one piece, so the root gets an Image here.
  if (picture->Pieces().size() == 1) description.Set("Image", name);
  if (picture->Clips().IsMap() && ComponentType::Find("Animator"))
    description.At("Animator").Set("clips", writer.Clips());
  return description;
}

// The flag is there for its initialiser, which registers the expander.
[[maybe_unused]] const bool kExpanderRegistered = RegisterExpander("Prop", ExpandProp);

}  // namespace

TOLV_COMPONENT(Prop);

Prop& Prop::Make(Object& parent, std::string name, std::string_view picture, const Palette& colors) {
  // The colours are not in the description, so OnLoad does not get them to check.
  Prop& prop = *InstantiateFrom(Value::Map({{"Prop", picture}}), parent, std::move(name)).Get<Prop>();
  for (const auto& [colorName, color] : colors) prop.Recolor(colorName, color);
  return prop;
}

void Prop::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(picture_, colors_, tint_);
  d.Shorthand("picture");
  TOLV_OPERATIONS(Recolor, SetTint);
}

void Prop::OnLoad(Problems& problems) {
  const std::shared_ptr<const Picture> picture = Picture::Find(picture_);
  if (!picture) return;
  CheckColors(*picture, colors_, Self().where, problems);

  Vec2& size = Self().size;
  const Vec2 natural = picture->Size();
  // The pieces do not stretch, so neither does the rectangle around them.
  if (Self().IsStretched()) Self().anchorMin = Self().anchorMax = (Self().anchorMin + Self().anchorMax) / 2;
  // Width first, since the height may be worked out from it.
  if (size.x == 0) size.x = size.y == 0 ? natural.x : natural.x * size.y / natural.y;
  if (size.y == 0) size.y = natural.y * size.x / natural.x;
}

std::vector<Image*> Prop::Layers() const {
  std::vector<Image*> layers = Self().FindAllBelow<Image>();
  // A prop nested in this one may show the same picture, so the nearest prop above an Image
  // decides whose it is.
  std::erase_if(layers,
                [this](Image* image) { return image->picture != picture_ || image->Self().FindAbove<Prop>() != this; });
  return layers;
}

void Prop::Recolor(const std::string& name, Color color) {
  colors_[name] = color;
  for (Image* layer : Layers()) layer->colors[name] = color;
}

void Prop::SetTint(Color tint) {
  tint_ = tint;
  for (Image* layer : Layers()) layer->color = tint;
}

}  // namespace tolv::engine
