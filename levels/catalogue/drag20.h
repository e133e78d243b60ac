#pragma once
// The padlock level's two classes: the pieces that open the padlock (Drag20a) and the tap that
// finishes the level once they are in (Drag20b), which reads Drag20a's count.
#include "levels/drag_piece.h"

namespace marble {

class Drag20a : public LevelPiece<Drag20a> {
 public:
  static void Reflect(Reflector<Drag20a>& r);
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  void RoleArrival() override;

 private:
  Ref<GameObject> objActive, lockKhoa, unlockKhoa;
  bool is2 = false, is6 = false;
};

}  // namespace marble
