#pragma once
// A piece the player taps: the press itself acts (shows or hides things, clears a hint step,
// starts an animation, wins); dragging it and letting go do nothing. The first tap that passes
// the guard clears `isDrag`, so the piece acts once unless its class says otherwise.
//
//   class Drag20b : public CountedPiece<Drag20b, TapPiece> {
//     bool TouchOpen() const override { return Drag20a::count == 2; }  // a gate
//     void Tapped() override { Step(3, &HintManager::CheckHint); WinNow(); }
//   };

#include "levels/level_script.h"

namespace marble {

class TapPiece : public LevelScript {
 protected:
  template <class T>
  static void ReflectTap(Reflector<T>& r) {
    ReflectScript(r);
  }

  void OnMouseDown() override;
  // What the tap does.
  virtual void Tapped() = 0;
  // Whether the piece stops taking taps after the first that acts.
  virtual bool ActsOnce() const { return true; }
  bool PressSound() const override { return false; }
};

}  // namespace marble
