#pragma once

#include "engine/assets/text_fit.h"
#include "engine/render/graphic.h"

namespace tolv::engine {

enum class VerticalAlign { kTop, kMiddle, kBottom };
TOLV_ENUM_WORDS(TextAlign, "left center right")
TOLV_ENUM_WORDS(VerticalAlign, "top middle bottom")

// Text in its object's rectangle. It wraps, then shrinks, to fit, and is never cut off. A width or height of zero
// sets no limit.
class Label : public Graphic {
 public:
  // Gives the text of a key in the current language. Labels ask whenever they are used, so they need no notice.
  using Translator = std::function<std::string(const std::string& key)>;
  // With none, a key stands for itself.
  static void SetTranslator(Translator translator);
  // A code such as "ja", which chooses among the forms of characters that several languages share.
  static void SetLanguage(std::string code);

  void Describe(Description& d) override;
  void Draw(DrawList& list, const DrawContext& context) const override;

  // Also drops the key.
  void SetText(std::string value);
  void SetKey(TextKey value);
  // What it shows, with markup: the key's translation if there is a key, else `text`; with `arguments` put in.
  std::string Text() const;
  std::string PlainText() const;
  int CodePointCount() const;
  // See TextBlock::CharacterEnds.
  std::vector<int> CharacterEnds() const { return Block().CharacterEnds(); }

  // The room that the text takes at its full size when wrapped at `width` (zero: not wrapped).
  Vec2 PreferredSize(float width = 0) const;
  // The text as it is shown, and the place of its top left corner in the object's space.
  const TextBlock& Block() const;
  Vec2 BlockOrigin() const;
  // Even at `minSize` the text sticks out of the rectangle.
  bool IsClipped() const;
  bool HasMissingGlyphs() const { return Block().HasMissingGlyphs(); }

  std::string text;
  TextKey key;
  // They take the places of {0}, {1}...
  std::vector<std::string> arguments;
  float size = 36;
  // Zero: two fifths of `size`.
  float minSize = 0;
  bool wrap = true;
  TextAlign align = TextAlign::kCenter;
  VerticalAlign verticalAlign = VerticalAlign::kMiddle;
  bool bold = false;
  bool italic = false;
  std::string font;
  float lineSpacing = 1;
  float outline = 0;
  Color outlineColor = kBlack;
  Vec2 shadow;
  Color shadowColor = kBlack.WithAlpha(0.5f);
  // Whether <color=#rrggbb>, <b>, <i> and <size=N> are tags. Switch it off for text that players write.
  bool markup = true;
  // How many code points are drawn, tags not counted; all if negative. The lines stay where they are.
  int visibleCount = -1;

 private:
  // Everything that a layout depends on.
  struct Input {
    std::string text;
    TextStyle style;
    Vec2 box;
    float minSize = 0;
    bool wrap = false;
    bool operator==(const Input&) const = default;
  };
  struct Layout {
    Input input;
    FittedText fitted;
    int visibleCount = -1;
    std::shared_ptr<const TextBlock> visible;
  };

  Input InputFor(Vec2 box, bool mirrored) const;
  Layout& Shown() const;
  static Layout& Refresh(Layout& layout, Input input);
  Vec2 OriginIn(const Rect& rect, const TextBlock& block) const;

  mutable Layout shown_;
  mutable Layout measured_;
};

}  // namespace tolv::engine
