/*
 * Backs handles with a counted cell that a Lifetime shares with its Owners, made along with the
 * first handle and deleted by whichever lets go last.
 */
#include "engine/core/lifetime.h"

#include <stdexcept>

#include "engine/core/strings.h"

namespace tolv::engine {

void Lifetime::Expire() {
  if (!cell_) return;
  cell_->target = nullptr;
  if (--cell_->users == 0) delete cell_;
  cell_ = nullptr;
}

Owner::Owner(const Lifetime* target) {
  if (!target) return;
  // The count of 1 is the Lifetime's own share.
  if (!target->cell_) target->cell_ = new Lifetime::Cell{const_cast<Lifetime*>(target), 1};
  cell_ = target->cell_;
  ++cell_->users;
}

Owner::~Owner() {
  if (cell_ && --cell_->users == 0) delete cell_;
}

void Owner::ThrowEmpty(const std::type_info& type) {
  throw std::logic_error("an empty handle to " + TypeName(type) + " was followed");
}

}  // namespace tolv::engine
