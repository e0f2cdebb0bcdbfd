#include "puzzles/shooting_gallery.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/alpha_text_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

// Plays GalleryRules. `mover` carries the `toys` across (its clip `idle`); the scene wires toy i's button to Shoot(i).
// A shot fires `gun` (its clip `fire`) behind the level's blocking layer, and `bullet` flies to the toy in
// `flightSeconds`, the gun turned to face it first; the toy leaves the mover and falls under gravity for `fallSeconds`,
// fading, then is gone. A reset brings the toys that were shot back where they started, on the mover. `counter`, if
// given, shows the toys hit of those needed
// ("3 / 8"), so that a player sees each shot count.
class ShootingGallery : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(toys, mover, gun, bullet, counter, needed, flightSeconds, fallSeconds, shotSound, hitSound);
    TOLV_OPERATIONS(Shoot);
  }

  void Shoot(int toy) {
    if (!CanPlay() || toy < 0 || toy >= std::ssize(toys) || !rules_.Shoot(toy)) return;
    // A word on an earlier miss would read as this shot's: it goes at once.
    Hub().alphaTextManager->Withdraw();
    Hub().SetFullScreenCanvasState(true);
    Object& target = *toys[toy];
    if (gun) {
      const Vec2 aim = target.WorldPosition() - gun->WorldPosition();
      gun->angle = std::atan2(aim.y, aim.x) * kDegreesPerRadian;
      if (auto* animator = gun->Get<engine::Animator>()) animator->Play("fire");
    }
    Play(shotSound);
    bullet->position = bulletHome_;
    bullet->Show();
    bullet->BringToFront();
    tween::MoveInWorld(this, &*bullet, target.WorldPosition(), flightSeconds).SetEase(Ease::kLinear).Then([this, toy] {
      Hit(toy);
    });
  }

  std::vector<Ref<Object>> toys;
  Ref<Object> mover;
  Ref<Object> gun;
  Ref<Object> bullet;
  Ref<engine::Label> counter;
  int needed = 8;
  float flightSeconds = 0.2f;
  float fallSeconds = 1.5f;
  SoundName shotSound = "gunshot";
  SoundName hitSound = "hit";

 private:
  struct Home {
    Ref<Object> parent;
    Vec2 position;
    float angle = 0;
  };

  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (std::ssize(toys) < needed || !bullet || !mover) {
      return problems.Add(Self().where, "a shooting gallery needs a mover, a bullet and as many toys as it needs shot");
    }
    bulletHome_ = bullet->position;
    if (gun) gunHome_ = gun->angle;
    for (const Ref<Object>& toy : toys) homes_.push_back({toy->Parent(), toy->position, toy->angle});
  }
  void OnEnable() override { ResetLevel(); }
  void OnDisable() override {
    if (rules_.busy) Hub().SetFullScreenCanvasState(false);
  }

  void ResetBoard() override {
    for (const int toy : rules_.shot) Restore(toy);
    rules_ = GalleryRules{.needed = needed};
    bullet->Hide();
    bullet->position = bulletHome_;
    if (gun) gun->angle = gunHome_;
    mover->Show();
    Hub().SetFullScreenCanvasState(false);
    Count();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (const Ref<Object>& toy : toys) toy->Hide();
  }

  void Hit(int toy) {
    bullet->Hide();
    bullet->position = bulletHome_;
    Play(hitSound);
    Count();
    Object& hit = *toys[toy];
    hit.SetParent(Self());
    // A body of its own, added now and taken away again at a reset.
    auto& collider = hit.GetOrAdd<engine::Collider>();
    collider.isTrigger = true;
    collider.size = hit.Size();
    collider.SetEnabled(true);
    auto& body = hit.GetOrAdd<engine::Body>();
    body.velocity = Vec2(0, 200);
    body.spin = 180;
    body.SetEnabled(true);
    // It falls past the targets of the rows below: fading as it goes, it never lies over one of them.
    tween::Fade(this, &hit, 0, fallSeconds).SetEase(Ease::kOutQuad);
    Busy(fallSeconds, [this, toy] {
      toys[toy]->Hide();
      Fallen(toy);
      rules_.Down();
      Hub().SetFullScreenCanvasState(false);
      WinCheck();
    });
  }

  void Count() {
    if (counter) counter->SetText(fmt::format("{} / {}", std::min<int>(std::ssize(rules_.shot), needed), needed));
  }

  void Fallen(int toy) {
    Object& down = *toys[toy];
    if (auto* body = down.Get<engine::Body>()) body->SetEnabled(false);
    if (auto* collider = down.Get<engine::Collider>()) collider->SetEnabled(false);
  }

  void Restore(int toy) {
    Fallen(toy);
    Object& back = *toys[toy];
    back.SetParent(*homes_[toy].parent, Object::Keep::kLocal);
    back.position = homes_[toy].position;
    back.angle = homes_[toy].angle;
    tween::Kill(&back);
    back.alpha = 1;
    back.Show();
  }

  GalleryRules rules_;
  std::vector<Home> homes_;
  Vec2 bulletHome_;
  float gunHome_ = 0;
};

TOLV_COMPONENT(ShootingGallery);

}  // namespace
}  // namespace tolv::puzzles
