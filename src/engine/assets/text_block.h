#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/artwork.h"
#include "engine/assets/line_breaks.h"
#include "engine/core/geometry.h"

namespace tolv::engine {

// Left and right change places in a paragraph that runs from right to left, and on a mirrored page.
enum class TextAlign { kLeft, kCenter, kRight };

struct TextStyle {
  std::string font;      // a family name; empty for the game's own
  std::string language;  // such as "ja": chooses among the forms that scripts share
  float size = 36;
  bool bold = false;
  bool italic = false;
  bool markup = true;
  TextAlign align = TextAlign::kCenter;
  // On a page that is mirrored for a right-to-left language: text with no direction of its own, such as digits,
  // runs from right to left, and every line is aligned as if it did.
  bool mirrored = false;
  float lineSpacing = 1;
  Color color;
  float outline = 0;
  Color outlineColor = kBlack;
  Vec2 shadow;  // its offset; zero for none
  Color shadowColor = kBlack;

  bool operator==(const TextStyle&) const = default;
};

// Text shaped and broken into lines. Places are measured from its top left corner, y up. Main thread only.
class TextBlock : public Artwork {
 public:
  // Lines break as `breaks` allows at `wrapWidth`, or only at line feeds if that is zero. A word that is wider sticks
  // out, unless they may break anywhere.
  static std::shared_ptr<const TextBlock> Make(std::string_view text, const TextStyle& style, float wrapWidth = 0,
                                               LineBreaks breaks = LineBreaks::kBetweenPhrases);
  // The same lines with only the first code points drawn, for text that is typed out.
  std::shared_ptr<const TextBlock> Revealed(int codePoints) const;

  // The widest line, and all lines' height.
  Vec2 Size() const;
  // The width that the lines are aligned in.
  float AlignWidth() const;
  // What the artwork covers, with outline and shadow.
  Rect ArtBounds() const;
  float FontSize() const;
  int LineCount() const;
  // A line begins where kBetweenWords does not let one break: inside a Japanese or Chinese word.
  bool BreaksInsideWords() const;
  int CodePointCount() const;
  // How many code points there are up to the end of each character that a reader sees: a letter with its accents, or
  // a cluster of a script whose letters join, is one.
  std::vector<int> CharacterEnds() const;
  bool HasMissingGlyphs() const;
  // The upright line, of no width, in front of a code point.
  Rect CaretAt(int codePoint) const;
  // The code point whose caret is nearest.
  int CodePointAt(Vec2 point) const;

  Bitmap Rasterize(const Region& region, int width, int height) const override;
  bool IsText() const override { return true; }

 private:
  struct Lines;
  TextBlock(std::shared_ptr<const Lines> lines, std::size_t visibleBytes);

  std::shared_ptr<const Lines> lines_;
  std::size_t visibleBytes_;
};

}  // namespace tolv::engine
