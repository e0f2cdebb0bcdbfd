/*
 * Lays out styled text with Pango and draws it with Cairo. Make parses the markup, lays the text
 * out once at a fixed size, measures it and keeps the result in a Lines that the block and its
 * Revealed copies share, so they differ only in how many bytes are drawn. Measurements are scaled
 * from the layout to the style's size and turned from Pango's y down to y up, and points that come
 * in go the opposite way. Rasterize traces the same laid-out glyphs as paths, so drawing at
 * another resolution never moves a line break.
 */
#include "engine/assets/text_block.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "engine/assets/markup.h"
#include "engine/assets/painter.h"
#include "engine/core/strings.h"

namespace tolv::engine {
namespace {

// Whatever these lack, Fontconfig finds among the other installed fonts.
constexpr std::string_view kFamilies =
    "Manrope,Noto Sans,Noto Sans Arabic UI,Noto Sans Hebrew,Noto Sans Devanagari UI,Noto Sans Bengali UI,Noto Sans "
    "Thai UI";
// Every new size costs Pango a search for fonts, some 3 ms. So all text is laid out at this one and then scaled.
constexpr float kLayoutSize = 64;
// Room left around ink and outline in the art bounds, in the units of the style's size, not of the
// layout's.
constexpr float kMargin = 2;
// Of the size, added between the lines of a paragraph that runs from right to left.
constexpr float kRightToLeftSpacing = 0.22f;

// Pango counts in fractions of 1/PANGO_SCALE, so a layout length of 64 is 65536 of its units.
float FromPango(int length) { return static_cast<float>(length) / PANGO_SCALE; }
int ToPango(float length) { return RoundToInt(length * PANGO_SCALE); }

// The lower edge, y + height, becomes min.y because the axis turns over. A box from 0 to 80 below
// the origin comes out as -45 to 0 at size 36, where the scale is 0.5625.
Rect FromPango(const PangoRectangle& box, float scale) {
  return {Vec2{FromPango(box.x), -FromPango(box.y + box.height)} * scale,
          Vec2{FromPango(box.x + box.width), -FromPango(box.y)} * scale};
}

// Without hinting, lines break in the same places whatever the size of the window. One for each direction in which
// paragraphs run.
PangoContext* SharedContext(PangoDirection direction = PANGO_DIRECTION_LTR) {
  // Each context is made once and kept for the rest of the run.
  const auto make = [](PangoDirection base) {
    PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_context_set_base_dir(made, base);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(made, false);
    // Fixed, so that shaping does not follow the machine's locale. A style's own language is laid
    // over it in SetAttributes.
    pango_context_set_language(made, pango_language_from_string("en"));
    return made;
  };
  static PangoContext* const leftToRight = make(PANGO_DIRECTION_LTR);
  static PangoContext* const rightToLeft = make(PANGO_DIRECTION_RTL);
  return direction == PANGO_DIRECTION_RTL ? rightToLeft : leftToRight;
}

// The text's own direction, from its first letter that has one.
PangoDirection DirectionOf(const std::string& text, bool mirrored) {
  // ASCII digits and spaces decide nothing: "12 abc" runs from left to right even on a mirrored
  // page, while "12" alone follows the page. So does text whose first invalid UTF-8 sequence comes
  // before any letter, as the search ends there.
  for (const char* place = text.c_str(); *place; place = g_utf8_next_char(place)) {
    const gunichar letter = g_utf8_get_char_validated(place, -1);
    if (letter == static_cast<gunichar>(-1) || letter == static_cast<gunichar>(-2)) break;
    // Hebrew, Arabic and the scripts between them, and their presentation forms.
    if ((letter >= 0x0590 && letter <= 0x08FF) || (letter >= 0xFB1D && letter <= 0xFDFF) ||
        (letter >= 0xFE70 && letter <= 0xFEFF)) {
      return PANGO_DIRECTION_RTL;
    }
    if (g_unichar_isalpha(letter)) return PANGO_DIRECTION_LTR;
  }
  return mirrored ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
}

// Sets the layout size whatever style.size says, since Lines::Scale makes up the difference later.
// The style's own family goes first in the list, and kFamilies fills in for letters that it lacks.
void SetFont(PangoLayout* layout, const TextStyle& style) {
  PangoFontDescription* font = pango_font_description_new();
  const std::string families = (style.font.empty() ? "" : style.font + ',') + std::string(kFamilies);
  pango_font_description_set_family(font, families.c_str());
  pango_font_description_set_absolute_size(font, ToPango(kLayoutSize));
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_ULTRABOLD : PANGO_WEIGHT_MEDIUM);
  if (style.italic) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
}

// The code points, and the byte at which each begins, with one more for the end.
std::pair<std::u32string, std::vector<std::size_t>> Decoded(const std::string& text) {
  std::u32string letters;
  std::vector<std::size_t> offsets;
  for (const char* place = text.c_str(); *place; place = g_utf8_next_char(place)) {
    const gunichar letter = g_utf8_get_char_validated(place, -1);
    if (letter == static_cast<gunichar>(-1) || letter == static_cast<gunichar>(-2)) break;
    letters.push_back(letter);
    offsets.push_back(static_cast<std::size_t>(place - text.c_str()));
  }
  // Added even if decoding stopped early at invalid bytes, so offsets[i] can be read for i up to
  // and including letters.size().
  offsets.push_back(text.size());
  return {letters, offsets};
}

void SetAttributes(PangoLayout* layout, const Markup& markup, const TextStyle& style, LineBreaks breaks) {
  PangoAttrList* attributes = pango_attr_list_new();
  if (!style.language.empty()) {
    pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(style.language.c_str())));
  }
  // Runs of letters that must stay on one line.
  if (breaks != LineBreaks::kAnywhere && BreaksByPhrase(style.language)) {
    const auto [letters, offsets] = Decoded(markup.plain);
    const std::vector<bool> allowed = AllowedBreaks(letters, style.language, breaks);
    // Where allowed[i] is set, a line may begin at letter i. If that holds only for 3 among the
    // later letters of five, the runs are 0 to 3 and 3 to 5, each held together by its own
    // attribute, which leaves the place between them free.
    for (std::size_t begin = 0; begin < letters.size();) {
      std::size_t end = begin + 1;
      while (end < letters.size() && !allowed[end]) ++end;
      // A single letter has no place inside it to break at.
      if (end - begin > 1) {
        PangoAttribute* attribute = pango_attr_allow_breaks_new(false);
        attribute->start_index = static_cast<unsigned>(offsets[begin]);
        attribute->end_index = static_cast<unsigned>(offsets[end]);
        pango_attr_list_insert(attributes, attribute);
      }
      begin = end;
    }
  }
  for (const Markup::Span& span : markup.spans) {
    const auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = span.begin;
      attribute->end_index = span.end;
      pango_attr_list_insert(attributes, attribute);
    };
    if (span.bold) add(pango_attr_weight_new(PANGO_WEIGHT_ULTRABOLD));
    if (span.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    // Span sizes are in the style's units and must survive the later scaling: 54 in a style of 36
    // is laid out at 96, which Scale brings back to 54. The division needs a style size above
    // zero, which Make ensures.
    if (span.size) add(pango_attr_size_new_absolute(ToPango(*span.size * kLayoutSize / style.size)));
  }
  pango_layout_set_attributes(layout, attributes);
  // The layout holds its own reference to the list.
  pango_attr_list_unref(attributes);
}

TextAlign Flipped(TextAlign align) {
  return align == TextAlign::kLeft ? TextAlign::kRight : align == TextAlign::kRight ? TextAlign::kLeft : align;
}

void SetSource(cairo_t* context, Color color) { cairo_set_source_rgba(context, color.r, color.g, color.b, color.a); }

// Adds to the path the glyphs that stand for the bytes from `begin` to `end`.
void TraceGlyphs(cairo_t* context, PangoLayout* layout, std::size_t begin, std::size_t end) {
  PangoLayoutIter* place = pango_layout_get_iter(layout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(place);
    // The iterator gives a null run at the end of a line. Here continue still evaluates the loop's
    // condition, so the iterator moves on.
    if (!run) continue;
    // A copy, because the layout's own glyphs are shared by every block made from it.
    PangoGlyphString* glyphs = pango_glyph_string_copy(run->glyphs);
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      // Clusters count bytes from the start of their item. The test goes by byte and not by glyph
      // order, which is reversed in a right-to-left run. A ligature carries the byte of its first
      // letter, so it is drawn whole or not at all.
      const std::size_t byte = run->item->offset + glyphs->log_clusters[i];
      // An empty glyph keeps its width, so hiding some letters does not move the others.
      if (byte < begin || byte >= end) glyphs->glyphs[i].glyph = PANGO_GLYPH_EMPTY;
    }
    PangoRectangle box;
    pango_layout_iter_get_run_extents(place, nullptr, &box);
    cairo_move_to(context, FromPango(box.x), FromPango(pango_layout_iter_get_baseline(place)));
    pango_cairo_glyph_string_path(context, run->item->analysis.font, glyphs);
    pango_glyph_string_free(glyphs);
  } while (pango_layout_iter_next_run(place));
  pango_layout_iter_free(place);
}

}  // namespace

// What is settled once the text is laid out. Sizes and bounds are in the style's units with y up,
// but the layout itself stays in kLayoutSize units with y down, so whatever passes between them
// needs Scale and a change of sign.
struct TextBlock::Lines {
  float Scale() const { return style.size / kLayoutSize; }
  // Pango addresses text by bytes, while the public methods count code points.
  int ByteOffset(int codePoint) const { return static_cast<int>(FirstCodePoints(markup.plain, codePoint).size()); }

  Markup markup;
  TextStyle style;
  PangoDirection direction = PANGO_DIRECTION_LTR;
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout{nullptr, g_object_unref};
  Vec2 size;
  float alignWidth = 0;
  Rect artBounds;
};

TextBlock::TextBlock(std::shared_ptr<const Lines> lines, std::size_t visibleBytes)
    : lines_(std::move(lines)), visibleBytes_(visibleBytes) {}

std::shared_ptr<const TextBlock> TextBlock::Make(std::string_view text, const TextStyle& style, float wrapWidth,
                                                 LineBreaks breaks) {
  // Indexed by TextAlign, so the order must match that of the enum.
  static constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
  const auto lines = std::make_shared<Lines>();
  lines->markup = Markup::Parse(text, style.markup);
  lines->style = style;
  // Scale and the span sizes divide by or multiply with this, so it must not reach zero.
  lines->style.size = std::max(style.size, 1.0f);
  lines->direction = DirectionOf(lines->markup.plain, style.mirrored);
  lines->layout.reset(pango_layout_new(SharedContext(lines->direction)));
  PangoLayout* layout = lines->layout.get();
  // Otherwise Pango would choose a direction for each paragraph by itself. This way all of them
  // take the one that DirectionOf found for the whole text.
  pango_layout_set_auto_dir(layout, false);
  pango_layout_set_text(layout, lines->markup.plain.c_str(), -1);
  SetFont(layout, style);
  SetAttributes(layout, lines->markup, lines->style, breaks);
  // Either reason flips the alignment once. Right-to-left text on a mirrored page is not flipped
  // back.
  const bool flipped = style.mirrored || lines->direction == PANGO_DIRECTION_RTL;
  pango_layout_set_alignment(layout, kAlignments[static_cast<int>(flipped ? Flipped(style.align) : style.align)]);
  // Arabic letters reach far below the line, so its lines stand further apart than the font's own spacing.
  const float extra = lines->direction == PANGO_DIRECTION_RTL ? kRightToLeftSpacing : 0;
  // Pango adds this between lines, so a lineSpacing of 1 adds nothing from left to right. At 1.25
  // it adds 16 layout units, which are 9 at size 36.
  pango_layout_set_spacing(layout, ToPango((style.lineSpacing - 1 + extra) * kLayoutSize));
  pango_layout_set_wrap(layout, breaks == LineBreaks::kAnywhere ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
  // The width goes into layout units: 360 at size 36 becomes 640. With none set, only line feeds
  // end a line.
  if (wrapWidth > 0) pango_layout_set_width(layout, ToPango(wrapWidth / lines->Scale()));

  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_get_extents(layout, &ink, &logical);
  lines->size = FromPango(logical, lines->Scale()).Size();
  lines->alignWidth = wrapWidth > 0 ? wrapWidth : lines->size.x;
  if (ink.width > 0) {
    // The union keeps both the letters and their shifted copy inside. Text without ink, such as
    // spaces alone, leaves the bounds empty.
    const Rect letters = FromPango(ink, lines->Scale()).Grown(style.outline + kMargin);
    lines->artBounds = letters.Union({letters.min + style.shadow, letters.max + style.shadow});
  }
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<const TextBlock>(new TextBlock(lines, lines->markup.plain.size()));
}

// Counts from the start of the whole text, even when called on a block that is itself partly
// revealed. Size, breaks and carets remain those of the full text.
std::shared_ptr<const TextBlock> TextBlock::Revealed(int codePoints) const {
  return std::shared_ptr<const TextBlock>(new TextBlock(lines_, lines_->ByteOffset(codePoints)));
}

Vec2 TextBlock::Size() const { return lines_->size; }

float TextBlock::AlignWidth() const { return lines_->alignWidth; }

Rect TextBlock::ArtBounds() const { return lines_->artBounds; }

float TextBlock::FontSize() const { return lines_->style.size; }

int TextBlock::LineCount() const { return pango_layout_get_line_count(lines_->layout.get()); }

bool TextBlock::BreaksInsideWords() const {
  if (!BreaksByPhrase(lines_->style.language) || LineCount() < 2) return false;
  const auto [letters, offsets] = Decoded(lines_->markup.plain);
  const std::vector<bool> allowed = AllowedBreaks(letters, lines_->style.language, LineBreaks::kBetweenWords);
  PangoLayout* layout = lines_->layout.get();
  for (int line = 1; line < LineCount(); ++line) {
    const std::size_t start = static_cast<std::size_t>(pango_layout_get_line_readonly(layout, line)->start_index);
    // Finds the letter that begins at this byte. With letters of three bytes the offsets are 0, 3,
    // 6 and so on, and a line starting at byte 6 begins with letter 2.
    const auto letter = std::ranges::lower_bound(offsets, start) - offsets.begin();
    // A line feed's own break is the writer's.
    const bool afterFeed = start > 0 && lines_->markup.plain[start - 1] == '\n';
    // An empty last line starts at the end of the text, where there is no letter to look up.
    if (letter < std::ssize(letters) && !afterFeed && !allowed[static_cast<std::size_t>(letter)]) return true;
  }
  return false;
}

int TextBlock::CodePointCount() const { return CountCodePoints(lines_->markup.plain); }

std::vector<int> TextBlock::CharacterEnds() const {
  int count = 0;
  const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(lines_->layout.get(), &count);
  std::vector<int> ends;
  // There is one entry more than code points, and entry i describes the place before code point i.
  // For an e, a combining accent and a b, the cursor may stand at 0, 2 and 3, so the ends are 2
  // and 3.
  for (int place = 1; place < count; ++place) {
    if (attributes[place].is_cursor_position) ends.push_back(place);
  }
  return ends;
}

bool TextBlock::HasMissingGlyphs() const { return pango_layout_get_unknown_glyphs_count(lines_->layout.get()) > 0; }

Rect TextBlock::CaretAt(int codePoint) const {
  PangoRectangle caret;
  pango_layout_get_cursor_pos(lines_->layout.get(), lines_->ByteOffset(codePoint), &caret, nullptr);
  return FromPango(caret, lines_->Scale());
}

int TextBlock::CodePointAt(Vec2 point) const {
  point = point / lines_->Scale();
  int byte = 0;
  int trailing = 0;
  pango_layout_xy_to_index(lines_->layout.get(), ToPango(point.x), ToPango(-point.y), &byte, &trailing);
  // Pango returns the start of the character that was hit, and in trailing how many code points to
  // add if the point lies nearer its far edge. A hit on the far half of the second plain letter
  // gives 1 + 1, the caret behind it.
  return CountCodePoints(std::string_view(lines_->markup.plain).substr(0, byte)) + trailing;
}

Bitmap TextBlock::Rasterize(const Region& region, int width, int height) const {
  const TextStyle& style = lines_->style;
  PangoLayout* layout = lines_->layout.get();
  const Rect bounds = ArtBounds();
  const Vec2 size = bounds.Size();
  Painter painter(width, height);
  // Must come before the scaling below, which divides by the size of the bounds.
  if (bounds.IsEmpty()) return painter.Finish();
  cairo_t* context = painter.Context();
  // The region is a share of the art bounds, and it is stretched to fill the bitmap. Bounds 110
  // wide, drawn whole into 220 pixels, give 2 pixels to a unit.
  cairo_scale(context, width / (region.Width() * size.x), height / (region.Height() * size.y));
  // Brings the region's top left corner to the bitmap's origin. Cairo's y runs down, so the top of
  // the bounds lies at -bounds.max.y.
  cairo_translate(context, -bounds.min.x - region.left * size.x, bounds.max.y - region.top * size.y);
  const float scale = lines_->Scale();
  cairo_scale(context, scale, scale);
  // A stroke lies half on each side of the edge, so twice the outline's width reaches out just as
  // far as ArtBounds allows for. The division undoes the scale set above.
  cairo_set_line_width(context, 2 * style.outline / scale);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);

  // Letters and outline as one shape, so that a see-through colour is even where they overlap.
  const auto silhouette = [&](Vec2 offset, Color color) {
    // The group also saves the state, so the shift below ends when it is popped.
    cairo_push_group(context);
    cairo_translate(context, offset.x / scale, -offset.y / scale);
    // Drawn opaque, with the alpha applied once to the finished group. At 0.5, fill and stroke
    // painted directly would add up to 0.75 where they overlap.
    SetSource(context, color.WithAlpha(1));
    TraceGlyphs(context, layout, 0, visibleBytes_);
    cairo_fill_preserve(context);
    cairo_stroke(context);
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, color.a);
  };
  // Shadow, outline, letters: each covers what came before, and the letters hide the inner half of
  // the outline.
  if (style.shadow != Vec2{}) silhouette(style.shadow, style.shadowColor);
  if (style.outline > 0) silhouette({}, style.outlineColor);

  for (const Markup::Span& span : lines_->markup.spans) {
    SetSource(context, span.color.value_or(style.color));
    // A span past the visible bytes gets an end at or before its begin, so no glyph passes.
    // Letters get their fill only through a span.
    TraceGlyphs(context, layout, span.begin, std::min(span.end, visibleBytes_));
    cairo_fill(context);
  }
  return painter.Finish();
}

}  // namespace tolv::engine
