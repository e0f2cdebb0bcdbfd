#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/bitmap.h"

namespace tolv::engine {

// A picture that cannot be used. The message names the file.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An SVG file read by the conventions of docs/art.md, in the file's own coordinates (y down). The game uses Picture.
class SvgDocument {
 public:
  struct Point {
    float x = 0;
    float y = 0;
  };
  struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
  };
  struct Borders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
  };
  // Where a layer draws: a grid over its bounds, row by row from the top, each cell set where it covers the cell's
  // middle noticeably. Empty if it was not measured, as for a picture that did not come through the content build.
  struct Shape {
    int columns = 0;
    int rows = 0;
    std::vector<bool> cells;
    bool IsEmpty() const { return cells.empty(); }
  };
  // A node of the picture's tree: the root, a named piece, or a run of unnamed shapes between pieces (a layer).
  struct Node {
    std::string id;  // empty for the root and for layers
    int parent = -1;
    bool layer = false;
    bool hidden = false;
    Box bounds;  // of all that it and its children draw
    std::optional<Box> box;
    std::optional<Point> pivot;
    Shape shape;  // of a layer
  };
  // New base colours (0xRRGGBB) by the names of data-colors.
  using Recoloring = std::map<std::string, std::uint32_t>;

  // Throws PictureError. Cheap, unless the picture has pieces and did not come through WithMeasurements().
  SvgDocument(std::string file, std::string source);

  // Text in pictures is set in fonts that each thread keeps for every size it has drawn at. This lets them go: each
  // thread starts afresh at its next picture.
  static void ForgetFonts();

  const Box& ViewBox() const { return viewBox_; }
  const Borders& Slice() const { return slice_; }
  bool IsSoft() const { return soft_; }
  bool KeepsFace() const { return keepsFace_; }
  // In drawing order, parents first. Node 0 is the root.
  const std::vector<Node>& Nodes() const { return nodes_; }
  // Each colour's base value, then its shades.
  const std::map<std::string, std::vector<std::uint32_t>>& Colors() const { return colors_; }
  const std::string& Metadata() const { return metadata_; }
  int MetadataLine() const { return metadataLine_; }

  // The source with the bounds and shapes of its layers written into it. The content build packs this.
  std::string WithMeasurements() const;

  // Draws `region` of one layer, or for node 0 of the picture as a viewer shows it. Any thread may call this.
  Bitmap Rasterize(int node, const Recoloring& recoloring, const Box& region, int width, int height) const;

 private:
  void MeasureLayers();
  std::string ShapesOfLayers() const;
  void ReadShapes(std::string_view text);
  std::string SourceOfLayer(int node) const;
  std::string Recolored(std::string source, const Recoloring& recoloring) const;

  std::string file_;
  std::string source_;
  Box viewBox_;
  Borders slice_;
  bool soft_ = false;
  bool keepsFace_ = false;
  std::vector<Node> nodes_;
  std::map<std::string, std::vector<std::uint32_t>> colors_;
  std::string metadata_;
  int metadataLine_ = 1;
  std::size_t rootNameEnd_ = 0;
};

}  // namespace tolv::engine
