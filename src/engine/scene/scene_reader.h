#pragma once

#include <unordered_map>

#include "engine/scene/component.h"

namespace tolv::engine {

// Reads the fields of objects: looks up the objects that they name and binds the operations that they wire.
class SceneReader : public Reader {
 public:
  explicit SceneReader(Problems& problems) : Reader(problems, Mode::kContent) {}

  // Makes an object quick to find. Names that are not indexed are searched for.
  void Index(Object& object) { index_.emplace(object.name, &object); }
  // Names are looked up from here outwards.
  void SetOrigin(Object& origin) { origin_ = &origin; }

  void CheckName(NameKind kind, const Value& name) override;
  Lifetime* Resolve(const Value& path, const std::type_info& type, bool (*fits)(Lifetime*)) override;
  std::vector<Wire> ReadWires(const Value& calls, size_t eventArguments) override;

 private:
  Object* FindNearest(const std::string& name, const Location& where);
  Object* FindPath(std::string_view path, const Location& where);
  std::optional<Wire> ReadWire(const std::string& text, const Location& where, size_t eventArguments);

  std::unordered_multimap<std::string, Object*> index_;
  Object* origin_ = nullptr;
};

}  // namespace tolv::engine
