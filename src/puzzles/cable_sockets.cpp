/*
 * Seats plugs in sockets, one plug to a socket, and lights a cable's lamp when both its ends sit
 * in sockets that lamp accepts. `seats`, the socket of each plug, is the state all else is worked
 * out from: SeatAll fills it from the starting positions, Release changes it, and Place moves the
 * pictures to match. While a plug is dragged only its picture and the cables move; the seat
 * changes when it is let go.
 */
#include "puzzles/cable_sockets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/line.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// The search runs backwards through `seats`, where -1 marks a plug without a socket. A negative
// `socket` is therefore answered with -1 itself, or it would match such a plug.
int CableSocketsRules::PlugIn(int socket) const {
  const auto found = std::ranges::find(seats, socket);
  return socket < 0 || found == seats.end() ? -1 : static_cast<int>(found - seats.begin());
}

// Plugs choose in order, each the nearest socket still free, so an earlier one can push a later
// one farther off. With sockets at 0 and 100, plugs at 40 and 10 and a reach of 96, the first
// takes 0 and the second gets 100, at a distance of 90. False means at least one plug found none;
// the rest are still seated.
bool CableSocketsRules::SeatAll(float reach) {
  seats.assign(plugs.size(), -1);
  bool all = true;
  for (size_t plug = 0; plug < plugs.size(); ++plug) {
    int nearest = -1;
    float best = reach;
    for (size_t socket = 0; socket < sockets.size(); ++socket) {
      const float distance = (sockets[socket] - plugs[plug]).Length();
      if (distance < best && PlugIn(static_cast<int>(socket)) < 0) {
        best = distance;
        nearest = static_cast<int>(socket);
      }
    }
    seats[plug] = nearest;
    all = all && nearest >= 0;
  }
  return all;
}

// Takes the first free socket in list order that is within reach, not the nearest. The plug's own
// socket counts as taken, so letting go over it falls through to the end and keeps the seat.
int CableSocketsRules::Release(int plug, Vec2 point, float reach) {
  for (size_t socket = 0; socket < sockets.size(); ++socket) {
    if (PlugIn(static_cast<int>(socket)) < 0 && (sockets[socket] - point).Length() < reach) {
      return seats.at(plug) = static_cast<int>(socket);
    }
  }
  return seats.at(plug);
}

// Either end may be in any of the lamp's sockets, whichever way round the cable lies.
bool CableSocketsRules::IsLit(const Lamp& lamp) const {
  const auto counts = [&lamp](int socket) { return std::ranges::count(lamp.sockets, socket) > 0; };
  return counts(seats.at(lamp.first)) && counts(seats.at(lamp.second));
}

bool CableSocketsRules::IsSolved() const {
  // Without lamps all_of would be true, so an empty board is ruled out first.
  return !lamps.empty() && std::ranges::all_of(lamps, [this](const Lamp& lamp) { return IsLit(lamp); });
}

std::vector<Vec2> SaggingCable(Vec2 from, Vec2 to, float sag, int steps) {
  // At least one step, because the step count is divided by below.
  steps = std::max(steps, 1);
  std::vector<Vec2> points;
  for (int step = 0; step <= steps; ++step) {
    const float f = static_cast<float>(step) / static_cast<float>(steps);
    // The sine is 0 at both ends and 1 halfway, so the cable meets its plugs and hangs lowest in
    // the middle. With a sag of 20 and 4 steps, the drops are 0, about 14, 20, about 14 and 0.
    points.push_back(from + (to - from) * f - Vec2(0, sag * std::sin(std::numbers::pi_v<float> * f)));
  }
  return points;
}

namespace {

using engine::Line;

// Plays CableSocketsRules. Cable i (a Line under the board) joins plugs 2i and 2i+1, and lamp i belongs to it: it
// shows `glows[i]` while both of those plugs sit in sockets of `lampSockets[i]`. Plugs take drags (PointerEvents) and
// start in the sockets they lie nearest to. Sockets, plugs and cables are children of one board.
class CableSockets : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(sockets, plugs, cables, lampSockets, glows, reach, sag);
  }

  std::vector<Ref<Object>> sockets;
  std::vector<Ref<Object>> plugs;
  std::vector<Ref<Object>> cables;
  std::vector<std::vector<int>> lampSockets;
  std::vector<Ref<Object>> glows;
  // Half a unit of the world: a plug let go farther from every free socket goes back.
  float reach = 48;
  float sag = 20;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const auto isSocket = [this](int socket) { return socket >= 0 && socket < std::ssize(sockets); };
    bool fits = !plugs.empty() && plugs.size() == 2 * cables.size() && lampSockets.size() == cables.size() &&
                glows.size() == cables.size();
    // Lamp lists are used as socket indices, so each entry must be one.
    for (const auto& list : lampSockets) fits = fits && std::ranges::all_of(list, isSocket);
    fits =
        fits && std::ranges::all_of(plugs, [](const Ref<Object>& plug) { return plug && plug->Get<PointerEvents>(); });
    fits = fits && std::ranges::all_of(cables, [](const Ref<Object>& cable) { return cable && cable->Get<Line>(); });
    if (!fits) {
      return problems.Add(Self().where,
                          "a cable board needs two plugs that take drags for each cable, a line for each cable, and a "
                          "lamp with its sockets for each cable");
    }
    for (const Ref<Object>& socket : sockets) rules_.sockets.push_back(socket->position);
    // Recorded once and not changed by play, so every reset seats the plugs from where they were
    // laid out.
    for (const Ref<Object>& plug : plugs) rules_.plugs.push_back(plug->position);
    for (size_t cable = 0; cable < cables.size(); ++cable) {
      rules_.lamps.push_back({static_cast<int>(2 * cable), static_cast<int>(2 * cable + 1), lampSockets[cable]});
    }
    // Every plug starts in a socket of its own, which a board laid out by hand must be seen to give it.
    if (!CableSocketsRules(rules_).SeatAll(2 * reach)) {
      // Tried on a copy, with the same doubled reach that ResetBoard uses on rules_ itself.
      problems.Add(Self().where, "every plug must start near a free socket of its own");
    }
    for (size_t i = 0; i < plugs.size(); ++i) {
      PointerEvents& events = *plugs[i]->Get<PointerEvents>();
      events.onDown.Add(this, [this, i](const PointerEvent& event) { Press(static_cast<int>(i), event); });
      events.onDrag.Add(this, [this, i](const PointerEvent& event) {
        if (dragged_ != static_cast<int>(i)) return;
        plugs[i]->position = PointIn(event) - grab_;
        Draw();
      });
      events.onUp.Add(this, [this, i](const PointerEvent& event) {
        if (dragged_ != static_cast<int>(i)) return;
        // Cleared before either way out, or no plug could be picked up again. A cancelled drag has
        // not touched the seats, so Place puts the plug back.
        dragged_ = -1;
        if (!CanPlay() || event.cancelled) return Place();
        Let(static_cast<int>(i), PointIn(event) - grab_);
      });
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    dragged_ = -1;
    rules_.SeatAll(2 * reach);
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  // Only lights the lamps; plugs and seats stay as they are.
  void ShowSolution() override {
    for (const Ref<Object>& glow : glows) glow->Show();
  }

  Vec2 PointIn(const PointerEvent& event) const {
    // The plugs share one parent, so the first one's serves for them all.
    return plugs.front()->Parent() ? plugs.front()->Parent()->WorldToLocal(event.position) : event.position;
  }

  void Press(int plug, const PointerEvent& event) {
    if (!CanPlay() || dragged_ >= 0) return;
    Play("tap");
    dragged_ = plug;
    // Remembers where on the plug it was taken, so that it doesn't jump to the pointer: pressed at
    // 105 with the plug at 100, the 5 is taken off at every drag.
    grab_ = PointIn(event) - plugs[plug]->position;
    plugs[plug]->BringToFront();
  }

  void Let(int plug, Vec2 at) {
    // Read before Release, which overwrites it. The same socket again means that no free one was
    // within reach.
    const int from = rules_.seats[plug];
    const int to = rules_.Release(plug, at, reach);
    Play(to == from ? "slide" : "latch");
    Place();
    if (std::ranges::any_of(rules_.lamps, [this](const auto& lamp) { return rules_.IsLit(lamp); })) Play("switch");
    EndMove();
  }

  void Place() {
    // Every plug needs a seat by now, since -1 is no index into the sockets.
    for (size_t i = 0; i < plugs.size(); ++i) plugs[i]->position = rules_.sockets[rules_.seats[i]];
    for (size_t lamp = 0; lamp < glows.size(); ++lamp) glows[lamp]->SetActive(rules_.IsLit(rules_.lamps[lamp]));
    Draw();
  }

  // Each cable hangs between its two plugs, wherever they are now.
  void Draw() {
    for (size_t cable = 0; cable < cables.size(); ++cable) {
      Line& line = *cables[cable]->Get<Line>();
      // A line's points are relative to its own object, so the cable's position is taken off both
      // ends.
      const Vec2 origin = cables[cable]->position;
      line.points = SaggingCable(plugs[2 * cable]->position - origin, plugs[2 * cable + 1]->position - origin, sag);
    }
  }

  CableSocketsRules rules_;
  int dragged_ = -1;
  Vec2 grab_;
};

TOLV_COMPONENT(CableSockets);

}  // namespace
}  // namespace tolv::puzzles
