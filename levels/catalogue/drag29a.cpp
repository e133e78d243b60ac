// Drag29a: the car wash, in order: the spray foams the muddy car, the towel wipes it, the sponge
// cleans the windows. Each plays once and then holds its look; the win comes 3 s after the last.
#include "levels/drag_piece.h"

namespace marble {

class Drag29a : public LevelPiece<Drag29a> {
 public:
  static void Reflect(Reflector<Drag29a>& r) {
    ReflectPiece(r);
    r.field("anim1", &Drag29a::anim1)
        .field("idle", &Drag29a::idle)
        .field("xitbot", &Drag29a::xitbot)
        .field("xitbot_idle", &Drag29a::xitbot_idle)
        .field("khanlau", &Drag29a::khanlau)
        .field("khanlau_idle", &Drag29a::khanlau_idle)
        .field("lauKinh", &Drag29a::lauKinh)
        .field("win", &Drag29a::win)
        .field("isSpray", &Drag29a::isSpray)
        .field("isTowel", &Drag29a::isTowel)
        .field("isGlass", &Drag29a::isGlass);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 3);
    needs.Animation(anim1, "idle", idle);
    needs.Animation(anim1, "xitbot", xitbot);
    needs.Animation(anim1, "xitbot_idle", xitbot_idle);
    needs.Animation(anim1, "khanlau", khanlau);
    needs.Animation(anim1, "khanlau_idle", khanlau_idle);
    needs.Animation(anim1, "lauKinh", lauKinh);
    needs.Animation(anim1, "win", win);
  }

 protected:
  void SetUp() override { LoadAnim(*anim1, idle); }

  bool Accepts() override { return InTurn(isTowel, 1) && InTurn(isGlass, 2) && WithinReach(); }

  void RoleArrival() override {
    if (isSpray) {
      Step(1, &HintManager::CheckHint);
      OnceThenLooped(xitbot, xitbot_idle);
    } else if (isTowel) {
      Step(2, &HintManager::CheckHint);
      OnceThenLooped(khanlau, khanlau_idle);
    } else if (isGlass) {
      Step(3, &HintManager::CheckHint);
      OnceThenLooped(lauKinh, win);
    }
  }

  void Goal() override {
    if (count == 3) Invoke("WaitWin", kWinDelay);
  }

 private:
  static constexpr double kWinDelay = 3;

  void OnceThenLooped(const std::string& once, const std::string& looped) {
    anim1->PlayAnimation(1, once, false).SetCompleteHandler([self = Ref<Drag29a>(this), looped] {
      if (self) LoadAnimName(*self->anim1, looped);
    });
  }

  Ref<SkeletonAnimation> anim1;
  std::string idle, xitbot, xitbot_idle, khanlau, khanlau_idle, lauKinh, win;
  bool isSpray = false, isTowel = false, isGlass = false;
};

MARBLE_COMPONENT(Drag29a)

}  // namespace marble
