// Drag43 and Drag43b, one level: two kids in bed see a monster in the dark corner of their room.
// The teddy, the broom and the bat (Drag43) can be dragged about but always slide home; a tap on
// the light switch (Drag43b) turns the light on, the monster turns out to be the coat stand, and
// the kids laugh, which wins at once.
#include "levels/decoy_piece.h"
#include "levels/tap_piece.h"

namespace marble {

class Drag43 : public CountedPiece<Drag43, DecoyPiece> {
 public:
  static void Reflect(Reflector<Drag43>& r) { ReflectDecoy(r); }

 protected:
  // A toy let go while a panel is open still slides home instead of staying where it was dropped.
  bool HonoursInputBlock(Moment moment) const override { return moment != Moment::Release; }
};

MARBLE_LEVEL(Drag43)

class Drag43b : public CountedPiece<Drag43b, TapPiece> {
  Ref<SkeletonAnimation> anim1, anim2;
  std::string name1, name2, name3, name4;

 public:
  std::vector<Ref<GameObject>> old;  // what the dark shows: the night itself and the monster

  static void Reflect(Reflector<Drag43b>& r) {
    ReflectTap(r);
    r.field("anim1", &Drag43b::anim1)
        .field("anim2", &Drag43b::anim2)
        .field("name1", &Drag43b::name1)
        .field("name2", &Drag43b::name2)
        .field("name3", &Drag43b::name3)
        .field("name4", &Drag43b::name4)
        .field("old", &Drag43b::old);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    TapPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 1);
    needs.Reference("anim1", anim1);
    needs.Reference("anim2", anim2);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim2, "name3", name3);
    needs.Animation(anim2, "name4", name4);
    if (old.empty()) needs.Problem("'old' lists nothing to hide");
    for (const Ref<GameObject>& gone : old) needs.Reference("old", gone);
  }

 protected:
  void SetUp() override {
    DragPiece::LoadAnim(*anim1, name1);
    DragPiece::LoadAnim(*anim2, name3);
  }
  void Tapped() override {
    gameObject().SetActive(false);
    DragPiece::LoadAnimName(*anim1, name2);
    DragPiece::LoadAnimName(*anim2, name4);
    Step(1, &HintManager::CheckHint_1);
    SetActive(old, false);
    WinNow();
  }
};

MARBLE_LEVEL(Drag43b)

}  // namespace marble
