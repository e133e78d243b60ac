// Drag0a: the very first level. One piece, dropped on its target, wins at once; a pointing hand
// shows the new player the move until the fish is in.
#include "levels/drag_piece.h"

namespace marble {

class Drag0a : public LevelPiece<Drag0a> {
 public:
  static void Reflect(Reflector<Drag0a>& r) {
    ReflectPiece(r);
    r.field("objActive", &Drag0a::objActive).field("isFish1", &Drag0a::isFish1).field("hand1", &Drag0a::hand1);
  }

  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.Reference("objActive", objActive);
    needs.Reference("hand1", hand1);
  }

 protected:
  void SetUp() override { hand1->SetActive(true); }
  // The tutorial piece is drawn in its one place whether held or not.
  bool UsesSortingRaise() const override { return false; }

  // One piece, so no count test: its arrival is the win.
  void RoleArrival() override {
    if (isFish1) hand1->SetActive(false);
  }
  void Goal() override {
    WinNow();
    objActive->SetActive(true);
  }

 private:
  Ref<GameObject> objActive;
  bool isFish1 = false;
  Ref<GameObject> hand1;
};

MARBLE_COMPONENT(Drag0a)

}  // namespace marble
