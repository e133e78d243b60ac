// Drag22a: two pieces, in either order; a row of three pictures moves one step on with each. The
// arrival that finds both pieces counted moves it the second step too, so two quick releases
// still end on the last picture.
#include "levels/drag_piece.h"

namespace marble {

class Drag22a : public LevelPiece<Drag22a> {
 public:
  static void Reflect(Reflector<Drag22a>& r) {
    ReflectPiece(r);
    r.field("pic1", &Drag22a::pic1)
        .field("pic2", &Drag22a::pic2)
        .field("pic3", &Drag22a::pic3)
        .field("anim1", &Drag22a::anim1)
        .field("name1", &Drag22a::name1)
        .field("name2", &Drag22a::name2)
        .field("name3", &Drag22a::name3)
        .field("isGlass", &Drag22a::isGlass)
        .field("isTowed", &Drag22a::isTowed);
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    DragPiece::DescribeNeeds(needs);
    needs.HintSteps(hintManager, 2);
    needs.Reference("pic1", pic1);
    needs.Reference("pic2", pic2);
    needs.Reference("pic3", pic3);
    needs.Animation(anim1, "name1", name1);
    needs.Animation(anim1, "name2", name2);
    needs.Animation(anim1, "name3", name3);
  }

 protected:
  void SetUp() override { LoadAnim(*anim1, name1); }
  void RoleArrival() override {
    if (isGlass) {
      LoadAnimName(*anim1, name2);
      Step(2, &HintManager::CheckHint_2);
      NextPicture(*pic1, *pic2);
      if (count == 2) {
        LoadAnimName(*anim1, name2);
        Step(2, &HintManager::CheckHint_2);
        NextPicture(*pic2, *pic3);
      }
    } else if (isTowed) {
      Step(1, &HintManager::CheckHint_2);
      NextPicture(*pic1, *pic2);
      if (count == 2) {
        Step(1, &HintManager::CheckHint_2);
        NextPicture(*pic2, *pic3);
      }
    }
  }
  void Goal() override {
    if (count == 2) { LoadAnimName(*anim1, name3); WinNow(); }
  }

 private:
  static void NextPicture(GameObject& from, GameObject& to) { from.SetActive(false); to.SetActive(true); }
  Ref<GameObject> pic1, pic2, pic3;
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isGlass = false, isTowed = false;
};

MARBLE_COMPONENT(Drag22a)

}  // namespace marble
