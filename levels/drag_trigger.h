#pragma once
// A drag trigger: a scene element that acts once when the finger drags over it, not when it is
// dropped anywhere. The first drag frame of a press that began on it, once past the guard (the
// input block, `isDrag`, the class's gate such as another class's count), clears `isDrag` and
// runs `Fired()`. Press and release do nothing; a class may fire at the release instead, or on
// the contact it declares (`ReactsTo`), under the same `isDrag` and gate.
//
//   class Drag80cd : public CountedPiece<Drag80cd, DragTrigger> {
//     void Fired() override { Step(2, &HintManager::CheckHint_4); drag->CheckAnim_TayCam(); gameObject().SetActive(false); }
//   };

#include "levels/level_script.h"

namespace marble {

class DragTrigger : public LevelScript {
 protected:
  template <class T>
  static void ReflectTrigger(Reflector<T>& r) {
    ReflectScript(r);
    r.field("isDrag", &LevelScript::isDrag);
  }

  void OnMouseDrag() override;
  void OnMouseUp() override;
  void Touched(Collider2D& other) override;
  // What the trigger does, once.
  virtual void Fired() = 0;
  // Whether it fires as the finger lets go over it rather than at the first drag frame.
  virtual bool FiresAtRelease() const { return false; }
  bool PressSound() const override { return false; }

 private:
  void Fire();
};

}  // namespace marble
