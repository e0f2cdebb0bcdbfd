/*
 * Reads an SVG file, divides it into pieces and layers, and draws the whole or one layer through
 * librsvg. The constructor parses and checks the attributes, then takes bounds and shapes from the
 * root element or, if they are absent, measures the layers itself. WithMeasurements writes those
 * attributes into the source, so a later construction can skip measuring. Operations that alter
 * the file work on a fresh Tree, whose branches have the same indices as nodes_, and source_ stays
 * as it was read.
 */
#include "engine/assets/svg_document.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <ranges>
#include <set>
#include <sstream>
#include <utility>

#include "engine/assets/painter.h"

namespace tolv::engine {
namespace {

using Box = SvgDocument::Box;
using RsvgPointer = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

// ForgetFonts raises this. A rasterizing thread compares it with the last value it saw and drops
// its own font map when they differ.
std::atomic<std::uint64_t> fontRound = 0;

constexpr const char* kMeasurements = "data-layer-bounds";
constexpr const char* kShapes = "data-layer-shapes";
// A layer's shape has at most this many cells along its longer side, and none smaller than this in the file's units.
constexpr int kShapeCells = 32;
constexpr float kLeastCell = 2;
// Each cell is drawn as this many pixels across, and counts as covered where enough of them are at least half opaque:
// a beam of light, a shadow or a pane of glass hides nothing behind it.
constexpr int kSamples = 4;
constexpr int kInkedAlpha = 128;
constexpr int kInkedSamples = 2;
constexpr std::size_t kColorLength = 7;  // "#rrggbb"
// The added option keeps whitespace that is an element's sole content, such as a tspan holding one
// space. The constructor and Tree must parse alike, or branch and node indices would no longer
// match.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Reads one file's attributes, and words its errors.
class Reader {
 public:
  // Keeps references, so both strings must outlive the reader.
  Reader(const std::string& file, const std::string& source) : file_(file), source_(source) {}

  int LineAt(std::ptrdiff_t offset) const {
    // Counts the newlines ahead of the offset, so the first line is 1. An offset outside the text
    // is drawn back to its ends.
    const auto end = source_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(source_));
    return 1 + static_cast<int>(std::count(source_.begin(), end, '\n'));
  }

  [[noreturn]] void Fail(std::ptrdiff_t offset, std::string_view message) const {
    throw PictureError(fmt::format("{}:{}: {}", file_, LineAt(offset), message));
  }

  // Empty if the attribute is absent.
  std::vector<float> Numbers(pugi::xml_node element, const char* name, std::size_t count) const {
    if (!element.attribute(name)) return {};
    const std::string_view text = element.attribute(name).value();
    std::vector<float> numbers;
    std::size_t at = 0;
    // On reaching the end, at becomes npos. When a number cannot be read it stays on the offending
    // text, and the check below relies on that: 4 8 x fails even where two numbers are wanted.
    // Separators at the end are accepted, and WithMeasurements writes them.
    while ((at = text.find_first_not_of(" ,", at)) != std::string_view::npos) {
      float number = 0;
      const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), number);
      // from_chars also reads inf and nan, which are refused here.
      if (error != std::errc() || !std::isfinite(number)) break;
      numbers.push_back(number);
      at = end - text.data();
    }
    if (at != std::string_view::npos || numbers.size() != count) {
      Fail(element.offset_debug(), fmt::format("{} must hold {} numbers", name, count));
    }
    return numbers;
  }

 private:
  const std::string& file_;
  const std::string& source_;
};

std::optional<std::uint32_t> ParseColor(std::string_view text) {
  std::uint32_t rgb = 0;
  if (text.size() != kColorLength || text[0] != '#') return std::nullopt;
  // Parsing stops at the first character that is not a hexadecimal digit, so it must have reached
  // the end: #12345g is refused.
  if (std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16).ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return rgb;
}

// Entries are separated by whitespace, as in skin:#c08060,#a06040 hair:#302010. The order of the
// shades is kept because the first one is the base from which Recolored shifts the others.
std::map<std::string, std::vector<std::uint32_t>> ReadColors(pugi::xml_node root, const Reader& reader) {
  std::map<std::string, std::vector<std::uint32_t>> colors;
  std::istringstream entries(root.attribute("data-colors").value());
  for (std::string entry; entries >> entry;) {
    const std::size_t colon = entry.find(':');
    // The added comma makes an entry with nothing after its colon yield one empty value, which
    // fails below. Without it the loop would not run and the entry would pass unnoticed.
    std::istringstream values(entry.substr(colon + 1) + ',');
    for (std::string value; std::getline(values, value, ',');) {
      const std::optional<std::uint32_t> rgb = ParseColor(value);
      if (colon == std::string::npos || !rgb) {
        reader.Fail(root.offset_debug(), fmt::format("'{}' in data-colors is not name:#rrggbb,...", entry));
      }
      colors[entry.substr(0, colon)].push_back(*rgb);
    }
  }
  return colors;
}

// Moves `shade` as far as `base` moves to reach `target`.
std::uint32_t ShiftShade(std::uint32_t shade, std::uint32_t base, std::uint32_t target) {
  std::uint32_t shifted = 0;
  for (const int shift : {16, 8, 0}) {
    const auto channel = [shift](std::uint32_t rgb) { return static_cast<int>(rgb >> shift & 255); };
    // With a base of 128 and a target of 240, a shade of 96 becomes 208, as much darker as before.
    // A shade of 160 would reach 272 and is held at 255. The base itself becomes exactly the
    // target.
    shifted |= std::clamp(channel(shade) - channel(base) + channel(target), 0, 255) << shift;
  }
  return shifted;
}

bool Draws(pugi::xml_node element) {
  // Other elements, such as defs, style or metadata, neither join a layer nor end one.
  static const std::set<std::string_view> kShapes = {"g",        "path",    "rect", "circle", "ellipse", "line",
                                                     "polyline", "polygon", "text", "use",    "image",   "svg"};
  return element.type() == pugi::node_element && kShapes.contains(element.name());
}

// The elements behind one SvgDocument::Node: a single one for the root or a piece, any number for a layer.
struct Branch {
  int parent = -1;
  bool layer = false;
  std::vector<pugi::xml_node> elements;
};

// Numbers the tree depth first, so a parent precedes its children and the order is that of
// drawing. A root holding a rect, a group named door with a path, and a circle gives: 0 the root,
// 1 a layer with the rect, 2 door, 3 a layer with the path, 4 a layer with the circle.
void Split(pugi::xml_node group, int parent, std::vector<Branch>& branches) {
  const int self = static_cast<int>(branches.size());
  branches.push_back({parent, false, {group}});
  for (const pugi::xml_node child : group.children()) {
    if (!Draws(child)) continue;
    // A group without an id goes into a layer whole, and named groups inside it do not become
    // pieces.
    if (child.name() == std::string_view("g") && child.attribute("id")) {
      Split(child, self, branches);
    } else if (branches.back().layer && branches.back().parent == self) {
      branches.back().elements.push_back(child);
    } else {
      branches.push_back({self, true, {child}});
    }
  }
}

// The parsed file with every piece shown, to be cut up or measured.
struct Tree {
  explicit Tree(const std::string& source) {
    xml.load_buffer(source.data(), source.size(), kParseOptions);
    Split(xml.document_element(), -1, branches);
    for (Branch& branch : branches) {
      // A piece that starts hidden has to be measured and drawn on its own too, which
      // display="none" would prevent.
      if (!branch.layer) branch.elements[0].remove_attribute("display");
    }
  }

  std::string Text() const {
    std::ostringstream text;
    // Raw output adds no indentation, which could otherwise turn into visible spaces inside text.
    xml.save(text, "", pugi::format_raw);
    return std::move(text).str();
  }

  pugi::xml_document xml;
  std::vector<Branch> branches;
};

bool HasId(pugi::xml_node element) { return element.attribute("id"); }

Box Union(const Box& a, const Box& b) {
  // An empty box must not take part: its corner at 0, 0 would stretch the result to the origin.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  const float x = std::min(a.x, b.x);
  const float y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

Box Intersection(const Box& a, const Box& b) {
  const float x = std::max(a.x, b.x);
  const float y = std::max(a.y, b.y);
  const Box both{x, y, std::min(a.x + a.width, b.x + b.width) - x, std::min(a.y + a.height, b.y + b.height) - y};
  // Boxes that do not meet give a negative width or height, replaced here by a plain empty box.
  return both.IsEmpty() ? Box{} : both;
}

RsvgPointer Open(const std::string& source) {
  // Null if the library cannot read the source, so callers check before use. The error's details
  // are not asked for.
  return {rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(source.data()), source.size(), nullptr),
          g_object_unref};
}

RsvgRectangle Viewport(const Box& box) { return {box.x, box.y, box.width, box.height}; }

SvgDocument::Node ReadPiece(pugi::xml_node group, const Reader& reader) {
  SvgDocument::Node piece{.id = group.attribute("id").value()};
  // The box and pivot are taken as coordinates of the file, with no transform applied, so one on
  // the piece's own group is refused.
  if (group.attribute("transform")) {
    reader.Fail(group.offset_debug(),
                fmt::format("the transform of piece '{}' belongs on a group inside it", piece.id));
  }
  piece.hidden = group.attribute("display").value() == std::string_view("none");
  if (const auto n = reader.Numbers(group, "data-box", 4); !n.empty()) piece.box = {n[0], n[1], n[2], n[3]};
  if (const auto n = reader.Numbers(group, "data-pivot", 2); !n.empty()) piece.pivot = {n[0], n[1]};
  return piece;
}

}  // namespace

SvgDocument::SvgDocument(std::string file, std::string source) : file_(std::move(file)), source_(std::move(source)) {
  // Uses the members, since the parameters have been moved from and the reader keeps references.
  const Reader reader(file_, source_);
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed = xml.load_buffer(source_.data(), source_.size(), kParseOptions);
  if (!parsed) reader.Fail(parsed.offset, parsed.description());
  const pugi::xml_node root = xml.document_element();
  // The offset of an element is that of its name, so this is the place right after the name, where
  // WithMeasurements can insert attributes. If the file opens directly with the svg tag, it is 1 +
  // 3 = 4.
  rootNameEnd_ = root.offset_debug() + std::string_view(root.name()).size();

  if (const auto n = reader.Numbers(root, "viewBox", 4); !n.empty()) viewBox_ = {n[0], n[1], n[2], n[3]};
  if (viewBox_.IsEmpty()) reader.Fail(root.offset_debug(), "the picture has no viewBox");
  if (const auto n = reader.Numbers(root, "data-slice", 4); !n.empty()) slice_ = {n[0], n[1], n[2], n[3]};
  soft_ = root.attribute("data-soft").as_bool();
  keepsFace_ = std::string_view(root.attribute("data-mirror").as_string()) == "keep";
  colors_ = ReadColors(root, reader);
  if (const pugi::xml_node metadata = root.child("metadata")) {
    metadata_ = metadata.text().get();
    metadataLine_ = reader.LineAt(metadata.offset_debug());
  }

  std::vector<Branch> branches;
  Split(root, -1, branches);
  for (const Branch& branch : branches) {
    // The root is neither a layer nor a piece, so ReadPiece and its ban on transforms do not apply
    // to it.
    const bool piece = !branch.layer && branch.parent >= 0;
    Node& node = nodes_.emplace_back(piece ? ReadPiece(branch.elements[0], reader) : Node{});
    node.parent = branch.parent;
    node.layer = branch.layer;
  }

  // Four numbers a node, in node order. A count that does not fit the nodes is an error, not a
  // reason to measure again.
  if (const auto n = reader.Numbers(root, kMeasurements, 4 * nodes_.size()); !n.empty()) {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      nodes_[i].bounds = {n[4 * i], n[4 * i + 1], n[4 * i + 2], n[4 * i + 3]};
    if (const pugi::xml_attribute shapes = root.attribute(kShapes)) ReadShapes(shapes.value());
  } else {
    // Fills in bounds and no shapes. Picture::Draws then takes a layer to cover all of its bounds.
    MeasureLayers();
  }
}

void SvgDocument::MeasureLayers() {
  Tree tree(source_);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i].layer) continue;
    const std::vector<pugi::xml_node>& elements = tree.branches[i].elements;
    // The library measures one element by id, so a layer's elements are gathered in a group of
    // their own. It goes in where the first of them stood, which keeps inherited styles and
    // transforms. Moving a node leaves its handle valid.
    pugi::xml_node group = elements[0].parent().insert_child_before("g", elements[0]);
    group.append_attribute("id") = fmt::format("measured-layer-{}", i).c_str();
    for (const pugi::xml_node element : elements) group.append_move(element);
  }
  // The library counts the origin into the bounds of a path that encloses nothing, such as a straight stroke. A speck
  // at its end gives it an area.
  for (const pugi::xpath_node& path : tree.xml.select_nodes("//path[@d != '']")) {
    pugi::xml_attribute outline = path.node().attribute("d");
    outline = fmt::format("{} m0 0h.5v.5z", outline.value()).c_str();
  }
  const RsvgPointer svg = Open(tree.Text());
  if (!svg) throw PictureError(fmt::format("{}: not a valid SVG picture", file_));

  // Backwards, so that a piece has taken in all of its children before it is added to its own parent.
  const RsvgRectangle viewport = Viewport(viewBox_);
  for (std::size_t i = nodes_.size() - 1; i > 0; --i) {
    Node& node = nodes_[i];
    RsvgRectangle ink{};
    const std::string id = fmt::format("#measured-layer-{}", i);
    if (node.layer && rsvg_handle_get_geometry_for_layer(svg.get(), id.c_str(), &viewport, &ink, nullptr, nullptr)) {
      // Ink outside the picture does not count. If the library finds no geometry, the bounds stay
      // empty and add nothing to the parent.
      node.bounds = Intersection(viewBox_, {static_cast<float>(ink.x), static_cast<float>(ink.y),
                                            static_cast<float>(ink.width), static_cast<float>(ink.height)});
    }
    nodes_[node.parent].bounds = Union(nodes_[node.parent].bounds, node.bounds);
  }
  // The picture covers its whole viewBox, however little of it is drawn.
  nodes_[0].bounds = viewBox_;
}

std::string SvgDocument::WithMeasurements() const {
  // Checked first, so a file that the library cannot read is refused even if it already has
  // measurements.
  if (!Open(source_)) throw PictureError(fmt::format("{}: not a valid SVG picture", file_));
  // Applying this twice changes nothing more.
  if (source_.find(kMeasurements) != std::string::npos) return source_;
  std::string attribute = fmt::format(" {}=\"", kMeasurements);
  for (const Node& node : nodes_) {
    attribute += fmt::format("{} {} {} {}, ", node.bounds.x, node.bounds.y, node.bounds.width, node.bounds.height);
  }
  // Ends the first attribute and opens the second, whose closing quote is added on insertion.
  attribute += fmt::format("\" {}=\"{}", kShapes, ShapesOfLayers());
  // Spliced into the text, so that line numbers in messages stay those of the source.
  return std::string(source_).insert(rootNameEnd_, attribute + '"');
}

// One word a node: "-", or the grid's columns and rows and its cells in hexadecimal, four to a digit.
std::string SvgDocument::ShapesOfLayers() const {
  // Groups the layers as MeasureLayers does, but without its specks on the paths, which would be
  // drawn here and count as ink.
  Tree tree(source_);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i].layer) continue;
    const std::vector<pugi::xml_node>& elements = tree.branches[i].elements;
    pugi::xml_node group = elements[0].parent().insert_child_before("g", elements[0]);
    group.append_attribute("id") = fmt::format("shaped-layer-{}", i).c_str();
    for (const pugi::xml_node element : elements) group.append_move(element);
  }
  const RsvgPointer svg = Open(tree.Text());
  if (!svg) throw PictureError(fmt::format("{}: not a valid SVG picture", file_));
  const RsvgRectangle viewport = Viewport(viewBox_);

  std::string words;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Box& bounds = nodes_[i].bounds;
    if (!words.empty()) words += ' ';
    if (!nodes_[i].layer || bounds.IsEmpty()) {
      // Nodes without a shape still need a word, because ReadShapes matches words to nodes by
      // position.
      words += '-';
      continue;
    }
    // A layer of 200 by 50 gets cells of 6.25 and a grid of 32 by 8. One of 10 by 3 gets the least
    // size, 2, and a grid of 5 by 2.
    const float cell = std::max(kLeastCell, std::max(bounds.width, bounds.height) / kShapeCells);
    const int columns = std::clamp(static_cast<int>(std::ceil(bounds.width / cell)), 1, kShapeCells);
    const int rows = std::clamp(static_cast<int>(std::ceil(bounds.height / cell)), 1, kShapeCells);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, columns * kSamples, rows * kSamples);
    cairo_t* context = cairo_create(surface);
    // The grid is stretched to fit the bounds exactly, so in the 10 by 3 case a row is 1.5 units
    // high. Picture::Draws divides the bounds the same way.
    cairo_scale(context, columns * kSamples / bounds.width, rows * kSamples / bounds.height);
    cairo_translate(context, -bounds.x, -bounds.y);
    const std::string id = fmt::format("#shaped-layer-{}", i);
    rsvg_handle_render_layer(svg.get(), context, id.c_str(), &viewport, nullptr);
    cairo_destroy(context);
    // Drawing must be complete before the pixels are read directly. Rows are then stepped by the
    // stride, which can be longer than the width.
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    words += fmt::format("{}x{}:", columns, rows);
    int nibble = 0;
    int filled = 0;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        int inked = 0;
        for (int y = row * kSamples; y < (row + 1) * kSamples; ++y) {
          for (int x = column * kSamples; x < (column + 1) * kSamples; ++x)
            inked += pixels[y * stride + x] >= kInkedAlpha;
        }
        // The earliest cell ends up in the highest bit: 1, 0, 1, 1 is written as b. Digits run on
        // from one row to the next without padding.
        nibble = nibble << 1 | (inked >= kInkedSamples);
        if (++filled == 4) {
          words += "0123456789abcdef"[nibble];
          nibble = filled = 0;
        }
      }
    }
    // Moves a last, incomplete group up to the high bits, where ReadShapes looks: after the b
    // above, two more filled cells are written as c.
    if (filled > 0) words += "0123456789abcdef"[nibble << (4 - filled)];
    cairo_surface_destroy(surface);
  }
  return words;
}

void SvgDocument::ReadShapes(std::string_view text) {
  std::size_t node = 0;
  for (const std::string_view word : std::views::split(text, ' ') | std::views::transform([](auto range) {
                                       return std::string_view(range.begin(), range.end());
                                     })) {
    if (word.empty()) continue;
    if (node >= nodes_.size()) break;
    // Moves on to the next node before the word is checked, so a word that is skipped does not
    // shift those after it. Its node keeps an empty shape.
    Shape& shape = nodes_[node++].shape;
    int columns = 0;
    int rows = 0;
    const std::size_t cross = word.find('x');
    const std::size_t colon = word.find(':');
    if (word == "-" || cross == std::string_view::npos || colon == std::string_view::npos) continue;
    std::from_chars(word.data(), word.data() + cross, columns);
    std::from_chars(word.data() + cross + 1, word.data() + colon, rows);
    const std::string_view digits = word.substr(colon + 1);
    // Makes sure that the digits cover all cells before they are indexed. A shape of 3x2:bc has 6
    // cells, and its two digits hold 8.
    if (columns <= 0 || rows <= 0 || digits.size() * 4 < static_cast<std::size_t>(columns * rows)) continue;
    shape.columns = columns;
    shape.rows = rows;
    shape.cells.resize(static_cast<std::size_t>(columns * rows));
    for (std::size_t cell = 0; cell < shape.cells.size(); ++cell) {
      const char digit = digits[cell / 4];
      const int value = digit <= '9' ? digit - '0' : digit - 'a' + 10;
      // Cell 5 of 3x2:bc is in the second digit, c or 1100, at shift 3 - 1 = 2, and so is filled.
      shape.cells[cell] = (value >> (3 - cell % 4) & 1) != 0;
    }
  }
}

// Takes the other layers out and leaves the pieces around the chosen one, so that their styles
// still apply to it.
std::string SvgDocument::SourceOfLayer(int node) const {
  Tree tree(source_);
  pugi::xml_node definitions = tree.xml.document_element().append_child("defs");
  for (int i = 0; i < std::ssize(tree.branches); ++i) {
    if (i == node || !tree.branches[i].layer) continue;
    for (const pugi::xml_node element : tree.branches[i].elements) {
      // The layer that stays may refer to anything that has an id.
      if (HasId(element) || element.find_node(HasId)) {
        // Inside defs an element is not drawn itself but can still be referred to. Elements
        // without ids can simply go.
        definitions.append_move(element);
      } else {
        element.parent().remove_child(element);
      }
    }
  }
  return tree.Text();
}

std::string SvgDocument::Recolored(std::string source, const Recoloring& recoloring) const {
  std::map<std::uint32_t, std::uint32_t> replacements;
  for (const auto& [name, target] : recoloring) {
    const auto shades = colors_.find(name);
    if (shades == colors_.end()) continue;
    // If two names list the same shade, the name that sorts last decides. The first shade of a
    // name becomes the target itself.
    for (const std::uint32_t shade : shades->second) replacements[shade] = ShiftShade(shade, shades->second[0], target);
  }
  if (replacements.empty()) return source;

  // One pass, so that a new colour is never taken for an old one.
  for (std::size_t at = 0; (at = source.find('#', at)) != std::string::npos; ++at) {
    // Near the end of the text the piece cut out is too short, and ParseColor refuses it.
    const std::optional<std::uint32_t> rgb = ParseColor(std::string_view(source).substr(at, kColorLength));
    const auto found = rgb ? replacements.find(*rgb) : replacements.end();
    // Old and new text are both seven characters long, so the rest of the source does not move.
    if (found != replacements.end()) source.replace(at, kColorLength, fmt::format("#{:06x}", found->second));
  }
  return source;
}

// Callable from any thread, as the counter is atomic. Nothing is released here; a thread lets go
// of its fonts at its next Rasterize.
void SvgDocument::ForgetFonts() { ++fontRound; }

Bitmap SvgDocument::Rasterize(int node, const Recoloring& recoloring, const Box& region, int width, int height) const {
  // The fonts of the thread's last round, with all they hold, go with its default font map.
  thread_local std::uint64_t threadFontRound = 0;
  // The exchange stores the new round while comparing the old one, so several calls to ForgetFonts
  // between two drawings cost one reset. Pango makes a new default map when it next needs one.
  if (const std::uint64_t round = fontRound; std::exchange(threadFontRound, round) != round) {
    pango_cairo_font_map_set_default(nullptr);
  }
  Painter painter(width, height);
  // Node 0 is drawn from the source as it is, so pieces that start hidden stay hidden. A source
  // that cannot be opened leaves the bitmap transparent.
  if (const RsvgPointer svg = Open(Recolored(node == 0 ? source_ : SourceOfLayer(node), recoloring))) {
    // The region is in the file's units. Giving the library the viewBox as its viewport below
    // keeps the drawing in those same units, so this scale and translation place the region
    // exactly on the bitmap.
    cairo_scale(painter.Context(), width / region.width, height / region.height);
    cairo_translate(painter.Context(), -region.x, -region.y);
    const RsvgRectangle viewport = Viewport(viewBox_);
    rsvg_handle_render_document(svg.get(), painter.Context(), &viewport, nullptr);
  }
  return painter.Finish();
}

}  // namespace tolv::engine
