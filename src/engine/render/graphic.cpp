/*
 * Describes the colour and its setter, for derived components to build on.
 */
#include "engine/render/graphic.h"

namespace tolv::engine {

void Graphic::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(color);
  TOLV_OPERATIONS(SetColor);
}

}  // namespace tolv::engine
