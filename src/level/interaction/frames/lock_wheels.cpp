// Two short forms that draw a code:
//
//   Wheels: {code: "4711"}                               a wheel for each of its symbols
//   Wheels: {code: [sun, moon], symbols: [...]}          the symbols to choose from; the digits if left out
//   Symbols: {code: "4711", size: 80, color: "#3a2410"}  the code itself
//   Symbols: {code: "0000", size: 28, tile: "#f4eed8"}   each on a tile of its own: a lock's wheels as a room draws
//   them
//
// A code or a set of symbols is a word, taken letter by letter, or a list in which a name with a slash is a picture.

#include <algorithm>

#include "engine/engine.h"

namespace tolv::level {
namespace {

std::vector<std::string> SymbolsOf(const Value& value) {
  std::vector<std::string> symbols;
  for (const Value& item : value.Items()) symbols.push_back(item.Text());
  for (const char byte : value.Text()) {
    const bool continuesCharacter = (byte & 0xc0) == 0x80;
    if (!continuesCharacter || symbols.empty()) symbols.emplace_back();
    symbols.back() += byte;
  }
  return symbols;
}

std::string SymbolName(size_t index) { return fmt::format("symbol{}", index); }

Value DrawSymbols(const std::vector<std::string>& symbols, float size, const Value& color, const Value& tile = {}) {
  Value children = Value::Map();
  for (const std::string& symbol : symbols) {
    Value child = Value::Map({{"size", Value::List({size, size})}});
    Value drawn = Value::Map();
    if (symbol.find('/') != std::string::npos) {
      drawn.Set("Image", Value::Map({{"picture", symbol}, {"keepAspect", true}}));
    } else {
      drawn.Set("Label", Value::Map({{"text", symbol}, {"size", size * 0.8f}, {"bold", true}, {"color", color}}));
    }
    if (tile.IsNull()) {
      for (const auto& [name, value] : drawn.Members()) child.Set(name, value);
    } else {
      // Taller than wide, as a wheel's window is, and over whatever the picture drew there.
      child.Set("size", Value::List({size, size * 1.5f}));
      child.Set("Image", Value::Map({{"color", tile}, {"cornerRadius", size * 0.15f}}));
      drawn.Set("anchor", "fill");
      child.Set("children", Value::Map({{"glyph", std::move(drawn)}}));
    }
    children.Set(SymbolName(children.Members().size()), std::move(child));
  }
  return Value::Map({{"children", std::move(children)}});
}

Value ExpandSymbols(const Value& fields, const Value&, Problems&) {
  return DrawSymbols(SymbolsOf(fields["code"]), fields["size"].AsFloat(80),
                     fields.Has("color") ? fields["color"] : Value("#3a2410"), fields["tile"]);
}

Value ExpandWheels(const Value& fields, const Value&, Problems& problems) {
  const std::vector<std::string> symbols = SymbolsOf(fields.Has("symbols") ? fields["symbols"] : Value("0123456789"));
  Value names = Value::List();
  for (size_t i = 0; i < symbols.size(); ++i) names.Push(SymbolName(i));

  Value wheels = Value::Map();
  for (const std::string& wanted : SymbolsOf(fields["code"])) {
    const auto found = std::ranges::find(symbols, wanted);
    if (found == symbols.end()) problems.Add(fields.where, fmt::format("the wheels have no symbol '{}'", wanted));
    const Value with = Value::Map({{"win", static_cast<int>(found - symbols.begin())}, {"symbols", names}});
    wheels.Set(fmt::format("wheel{}", wheels.Members().size() + 1),
               Value::Map({{"use", "kit/templates/level/frames/lock_wheel"},
                           {"with", with},
                           {"children", Value::Map({{"window", DrawSymbols(symbols, 104, "#141a2c")}})}}));
  }
  if (wheels.Members().empty()) problems.Add(fields.where, "a lock needs a code");
  return Value::Map({{"children", std::move(wheels)}});
}

[[maybe_unused]] const bool kRegistered =
    RegisterExpander("Symbols", ExpandSymbols) && RegisterExpander("Wheels", ExpandWheels);

}  // namespace
}  // namespace tolv::level
