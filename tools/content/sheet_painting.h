#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/assets/painter.h"
#include "engine/assets/svg_document.h"

// What the contact sheets share: their grey ground, captions and fitted pictures.
namespace tolv::content {

inline constexpr int kMargin = 8;
inline constexpr int kCaptionLine = 17;

// A sheet's file name, and what draws it.
using SheetToDraw = std::pair<std::string, std::function<engine::Bitmap()>>;

void Background(engine::Painter& painter);
// Cairo's own text, in the game's face: captions are for the people who judge the pictures.
void Caption(engine::Painter& painter, double x, double y, const std::string& text);
// Draws `picture` fitted into the box x, y, width, height, centred in it.
void PaintFitted(engine::Painter& painter, const engine::SvgDocument& picture, double x, double y, double width,
                 double height);

}  // namespace tolv::content
