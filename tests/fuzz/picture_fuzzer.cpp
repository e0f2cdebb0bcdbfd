// Any bytes as a pack's picture: it is refused with a message, or each of its layers can be drawn.

#include "engine/assets/svg_document.h"
#include "fuzz/fuzzer.h"

namespace tolv::fuzz {

using engine::SvgDocument;

std::vector<std::string> Seeds() {
  const std::string body = R"svg( viewBox="0 0 40 30" data-slice="1 2 3 4" data-colors="wood:#804020,#603010">
<metadata>clips: {}</metadata><rect width="9" height="9" fill="#804020"/>
<g id="lid" data-pivot="1 1" data-box="0 0 5 5"><path id="p" d="M0 0h9v9z"/>
<g id="key" display="none"><use href="#p"/></g></g></svg>)svg";
  const std::string picture = R"(<svg xmlns="http://www.w3.org/2000/svg")" + body;
  return {picture, SvgDocument("seed.svg", picture).WithMeasurements()};
}

void Run(std::string_view input) {
  try {
    const SvgDocument picture("input.svg", std::string(input));
    for (int node = 0; node < std::ssize(picture.Nodes()); ++node) {
      if (node == 0 || picture.Nodes()[node].layer)
        picture.Rasterize(node, {{"wood", 0x2040ff}}, picture.ViewBox(), 8, 8);
    }
  } catch (const engine::PictureError&) {
    // The sound way to refuse it.
  }
}

}  // namespace tolv::fuzz
