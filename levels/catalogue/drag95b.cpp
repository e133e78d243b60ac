// Drag95b and Drag95a, one level: a baby turtle has hatched on the beach and must reach the sea.
// The turtle crawls only on the sand (Drag95b, a bounded drag) until it touches the water; the
// bucket and the spade (Drag95a) slide back wherever they go.
#include "levels/bounded_drag.h"
#include "levels/decoy_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag95a : public CountedPiece<Drag95a, DecoyPiece> {
 public:
  static void Reflect(Reflector<Drag95a>& r) { ReflectDecoy(r); }
};

MARBLE_LEVEL(Drag95a)

class Drag95b : public CountedPiece<Drag95b, BoundedDrag> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  std::vector<Ref<GameObject>> objOff;

 public:
  static void Reflect(Reflector<Drag95b>& r) {
    ReflectBounded(r);
    r.field("anim1", &Drag95b::anim1).field("name1", &Drag95b::name1).field("name2", &Drag95b::name2)
        .field("objOff", &Drag95b::objOff);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    BoundedDrag::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 1);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    for (std::size_t i = 0; i < objOff.size(); ++i) needs.Reference("objOff[" + std::to_string(i) + "]", objOff[i]);
  }

 protected:
  // The turtle follows the finger even while a panel blocks the other pieces.
  bool HonoursInputBlock(Moment) const override { return false; }
  void SetUp() override { DragPiece::LoadAnim(*anim1, name1); }
  std::string_view GoalTag() const override { return "lv80"; }
  void Reached() override {
    Step(1, &HintManager::CheckHint_1);
    SetActive(objOff, false);
    DragPiece::LoadAnimName(*anim1, name2);
    WinNow();
  }
};

MARBLE_LEVEL(Drag95b)

}  // namespace marble
