#pragma once
// A rub piece: the finger rubs it, and it counts the frames. Its first drag frame runs
// `FirstRub()` once (clearing `isDrag`); once its second stage is open (`isDrag2`, set in the data
// or by `CheckDrag2`, often from a clip event at the end of what the first rub started), every
// further drag frame adds 1 to the piece's own `count`, and when the count passes `Threshold()`
// the stage closes and `Rubbed()` runs, once. Only the input block and the class's gate guard it.
// The count belongs to the piece, starts from the data's value and is never reset.
//
//   class DragDen106 : public RubPiece {
//     std::int32_t Threshold() const override { return 40; }
//     void FirstRub() override { anim->set_enabled(true); Step(1, &HintManager::CheckHint_2); }
//     void Rubbed() override { Step(2, &HintManager::CheckHint_2); Invoke("WaitWin", 2); }
//   };

#include "levels/level_script.h"

namespace marble {

class RubPiece : public PieceCounted<LevelScript> {
 public:
  bool isDrag2 = false;  // the second stage is open: drag frames count
  // Opens the second stage; called by name (a clip event).
  void CheckDrag2() { isDrag2 = true; }

 protected:
  template <class T>
  static void ReflectRub(Reflector<T>& r) {
    ReflectScript(r);
    r.field("count", &RubPiece::count).field("isDrag2", &RubPiece::isDrag2).method("CheckDrag2", &RubPiece::CheckDrag2);
  }

  void OnMouseDrag() override;
  virtual void FirstRub() {}
  // The count the frames must pass.
  virtual std::int32_t Threshold() const = 0;
  virtual void Rubbed() = 0;
  bool PressSound() const override { return false; }
};

}  // namespace marble
