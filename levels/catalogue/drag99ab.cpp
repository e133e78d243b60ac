// Drag99ab and Drag99ab1, one level: a lion sits crying with a thorn in its raised paw. The thorn
// (Drag99ab1) comes out only when it is pulled well away from the paw, and stays where it was let
// go; let go closer, it slides back in. The banana, the comb and the ball (Drag99ab) slide back.
#include <string>

#include "levels/decoy_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag99ab : public CountedPiece<Drag99ab, DecoyPiece> {
 public:
  static void Reflect(Reflector<Drag99ab>& r) { ReflectDecoy(r); }
};

MARBLE_LEVEL(Drag99ab)

class Drag99ab1 : public LevelPiece<Drag99ab1> {
  std::vector<Ref<GameObject>> objOff;
  Ref<Animator> anim;

 public:
  static void ReflectFields(Reflector<Drag99ab1>& r) {
    r.field("objOff", &Drag99ab1::objOff)
        .field("anim", &Drag99ab1::anim)
        .method("Win", &Drag99ab1::Win)
        .method("WaitWin", &Drag99ab1::WaitWin);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    LevelPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 1);
    needs.Reference("anim", anim);
  }

  void Win() {
    hintManager->isHint1 = false;
    anim->set_enabled(true);
    hintManager->CheckHint_1();
    gameObject().SetActive(false);
    Invoke("WaitWin", 1.3);
  }
  void WaitWin() override {
    SetActive(objOff, false);
    WinNow();
  }

 protected:
  // Won by pulling away: strictly beyond the snap distance it stays where it was let go.
  Release Decide() override {
    const float distance = Distance(obj->transform().position(), objFit->transform().position());
    Debug::Log(std::to_string(distance));
    return distance > dis ? Release::AcceptInPlace : Release::SendBack;
  }
  bool Counts() const override { return false; }
  void Arrive() override { Win(); }
};

MARBLE_LEVEL(Drag99ab1)

}  // namespace marble
