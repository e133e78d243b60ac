#pragma once
// A bounded drag: an element without a target that follows the finger inside a rectangle
// ([minX, maxX] × [minY, maxY], its depth kept) until it touches an object carrying its goal tag
// (a trigger contact). Then it stops following, clears `isDrag` and runs `Reached()`. Its
// release does nothing; it has no count of its own.
//
//   class Drag95b : public CountedPiece<Drag95b, BoundedDrag> {
//     std::string_view GoalTag() const override { return "lv80"; }
//     void Reached() override { Step(1, &HintManager::CheckHint_1); LoadAnimName(*anim1, name2); WinNow(); }
//   };

#include "levels/level_script.h"

namespace marble {

class BoundedDrag : public LevelScript {
 public:
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  Vec3 screenPoint;  // the element on the screen at the press; z is its depth
  Vec3 offset;       // element minus finger, in the world, fixed at the press

  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  template <class T>
  static void ReflectBounded(Reflector<T>& r) {
    ReflectScript(r);
    r.field("minX", &BoundedDrag::minX)
        .field("maxX", &BoundedDrag::maxX)
        .field("minY", &BoundedDrag::minY)
        .field("maxY", &BoundedDrag::maxY);
  }

  void OnMouseDown() override;
  void OnMouseDrag() override;
  // The tag of the objects that end the drag, and what reaching one does.
  virtual std::string_view GoalTag() const = 0;
  virtual void Reached() = 0;
  Contact ReactsTo() const override { return {GoalTag(), true}; }
  void Touched(Collider2D& other) override;
  bool PressSound() const override { return false; }
};

}  // namespace marble
