#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace tolv::puzzles {

using engine::Vec2;

// Cables whose two plugs sit in sockets. A plug let go near a free socket goes into it; anywhere else it goes back to
// the socket it came from. A lamp is lit while both plugs of its cable sit in sockets of its own list; solved when
// every lamp is lit. The component CableSockets plays it.
struct CableSocketsRules {
  struct Lamp {
    int first;  // Its two plugs.
    int second;
    std::vector<int> sockets;  // Those that count for it.
  };

  // The plug in the socket, or -1.
  int PlugIn(int socket) const;
  // Each plug goes into the nearest socket closer than `reach`, if it is free; false if one is left out.
  bool SeatAll(float reach);
  // Where a plug let go at `point` goes: the first free socket within `reach`, else back where it was. Its socket.
  int Release(int plug, Vec2 point, float reach);
  bool IsLit(const Lamp& lamp) const;
  bool IsSolved() const;

  std::vector<Vec2> sockets;
  std::vector<Vec2> plugs;  // Where each plug lies when the board is set up.
  std::vector<Lamp> lamps;
  std::vector<int> seats;  // The socket of each plug, or -1.
};

// Samples a cable that sags between two ends, at even steps of its length's share, never fewer than two points.
std::vector<Vec2> SaggingCable(Vec2 from, Vec2 to, float sag, int steps = 24);

}  // namespace tolv::puzzles
