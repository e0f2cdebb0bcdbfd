/*
 * Builds a label's text from its key or text and its arguments, fits it to a box and draws it as
 * one item. InputFor gathers what a layout depends on, and Refresh lays out anew only when that
 * differs from last time, so fields, translator and language can change without notice. shown_
 * serves drawing and the questions about the visible text; measured_ serves PreferredSize, so that
 * measuring does not throw away the layout on screen.
 */
#include "engine/render/label.h"

#include "engine/assets/markup.h"
#include "engine/core/strings.h"
#include "engine/render/draw_list.h"

namespace tolv::engine {
namespace {

constexpr float kSmallestShare = 0.4f;

Label::Translator& CurrentTranslator() {
  static Label::Translator translator;
  return translator;
}

std::string& CurrentLanguage() {
  static std::string code;
  return code;
}

// In one pass, so that braces in an argument stay as they are.
std::string PutIn(std::string text, const std::vector<std::string>& arguments) {
  for (std::size_t open = 0; (open = text.find('{', open)) != std::string::npos;) {
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    const int index = ParseInt(std::string_view(text).substr(open + 1, close - open - 1)).value_or(-1);
    const bool known = index >= 0 && index < std::ssize(arguments);
    if (known) text.replace(open, close + 1 - open, arguments[index]);
    // Moves past what was put in, or past a brace that stays: with the arguments "{1}" and "b",
    // "{0} {1}" becomes "{1} b".
    open += known ? arguments[index].size() : 1;
  }
  return text;
}

}  // namespace

TOLV_COMPONENT(Label);

void Label::SetTranslator(Translator translator) { CurrentTranslator() = std::move(translator); }

void Label::SetLanguage(std::string code) { CurrentLanguage() = std::move(code); }

void Label::Describe(Description& d) {
  Graphic::Describe(d);
  TOLV_FIELDS(text, key, arguments, size, minSize, wrap, align, verticalAlign, bold, italic, font, lineSpacing, outline,
              outlineColor, shadow, shadowColor, markup, visibleCount);
  d.Shorthand("text");
  TOLV_OPERATIONS(SetText, SetKey);
}

void Label::SetText(std::string value) {
  text = std::move(value);
  // Text() prefers the key, so one left here would hide the new text.
  key.clear();
}

void Label::SetKey(TextKey value) { key = std::move(value); }

std::string Label::Text() const {
  if (key.empty()) return PutIn(text, arguments);
  return PutIn(CurrentTranslator() ? CurrentTranslator()(key) : std::string(key), arguments);
}

std::string Label::PlainText() const { return Markup::Parse(Text(), markup).plain; }

int Label::CodePointCount() const { return CountCodePoints(PlainText()); }

Label::Input Label::InputFor(Vec2 box, bool mirrored) const {
  // Alpha is left to the drawing, so that fading needs no new layout.
  const TextStyle style{.font = font,
                        .language = CurrentLanguage(),
                        .size = size,
                        .bold = bold,
                        .italic = italic,
                        .markup = markup,
                        .align = align,
                        .mirrored = mirrored,
                        .lineSpacing = lineSpacing,
                        .color = color.WithAlpha(1),
                        .outline = outline,
                        .outlineColor = outlineColor,
                        .shadow = shadow,
                        .shadowColor = shadowColor};
  // The text goes in already translated, so a new translation changes the input and forces a new
  // layout. With minSize 0, a size of 36 may shrink to 14.4.
  return {Text(), style, box, minSize > 0 ? minSize : size * kSmallestShare, wrap};
}

Label::Layout& Label::Refresh(Layout& layout, Input input) {
  if (layout.fitted.block && layout.input == input) return layout;
  const FittedText fitted = FitText(input.text, input.style, input.box, input.minSize, input.wrap);
  // The count goes back to -1 with the whole block visible, so the next Draw cuts the new block if
  // only a part is to show.
  return layout = {std::move(input), fitted, -1, fitted.block};
}

Vec2 Label::PreferredSize(float width) const {
  return Refresh(measured_, InputFor({width, 0}, Self().IsMirrored())).fitted.block->Size();
}

// The reference may end when shown_ is laid out anew, so do not keep it across a change or a Draw.
const TextBlock& Label::Block() const { return *Shown().fitted.block; }

Vec2 Label::BlockOrigin() const { return OriginIn(Self().LocalRect(), Block()); }

bool Label::IsClipped() const { return Shown().fitted.overflows; }

Label::Layout& Label::Shown() const {
  return Refresh(shown_, InputFor(Self().LocalRect().Size(), Self().IsMirrored()));
}

// Relies on the alignments counting 0, 1, 2 from left and top; y points up, hence 1 - down. In a
// rectangle of 200 by 100 about the origin, a centred block of 80 by 40 has its top left corner at
// x = 0 - 80 * 0.5 = -40 and y = 0 + 40 * 0.5 = 20.
Vec2 Label::OriginIn(const Rect& rect, const TextBlock& block) const {
  const float across = static_cast<float>(align) / 2;
  const float down = static_cast<float>(verticalAlign) / 2;
  return rect.At({across, 1 - down}) + Vec2{-block.AlignWidth() * across, block.Size().y * down};
}

void Label::Draw(DrawList& list, const DrawContext& context) const {
  if (visibleCount == 0 || (text.empty() && key.empty())) return;
  Layout& layout = Refresh(shown_, InputFor(context.rect.Size(), context.mirrored));
  const std::shared_ptr<const TextBlock>& block = layout.fitted.block;
  // exchange stores the new count and returns the old one, so the block is cut only when the count
  // changes.
  if (std::exchange(layout.visibleCount, visibleCount) != visibleCount) {
    layout.visible = visibleCount < 0 ? block : block->Revealed(visibleCount);
  }
  const Vec2 origin = OriginIn(context.rect, *block);
  // Text reads the same way on a mirrored page: the lines are turned back about the middle of their width, and the
  // layout has aligned them for that.
  const float middle = origin.x + block->AlignWidth() / 2;
  // Reflects x about `middle`: if that is 30, then 10 goes to 2 * 30 - 10 = 50. The page's own
  // mirroring then undoes the reflection.
  const Affine unturned = context.mirrored ? Affine{{-1, 0}, {0, 1}, {2 * middle, 0}} : Affine{};
  // The colours are already in the layout, made at full opacity, so white leaves them as they are
  // and only the fade is added.
  list.Add({.transform = context.toWorld * unturned,
            .rect = {origin + block->ArtBounds().min, origin + block->ArtBounds().max},
            .color = kWhite.WithAlpha(ColorIn(context).a),
            .artwork = layout.visible});
}

}  // namespace tolv::engine
