// Drag92ab and Drag92ab1, one level: a shivering caveman and his cold campfire. The lightning bolt
// goes to the storm cloud and strikes the dead tree, which catches fire; the stick, held to the
// burning tree, becomes a torch (Drag92ab1, shown only now), and the torch lights the campfire.
#include "levels/vocabulary.h"

namespace marble {

class Drag92ab : public LevelPiece<Drag92ab> {
  Ref<GameObject> objOn, objTia;
  Ref<SkeletonAnimation> anim1;
  std::string name1;
  bool isTiaSet = false;

 public:
  MARBLE_FIELDS(objOn, objTia, anim1, name1, isTiaSet)
  Script script() const {
    return {.created = {reload(anim1, name1)},
            .roles = {{isTiaSet, anyTime, {hint(1, CheckHint), show(objTia)}}},
            .hintsElsewhere = {2, 3}};  // the stick's contact clears step 2, the torch step 3
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    ScriptedPiece::DescribeNeeds(needs);
    if (!isTiaSet) needs.Reference("objOn", objOn);
  }

 protected:
  // Only the bolt snaps; the others act by touching the fire and are sent home wherever let go.
  Release Decide() override { return isTiaSet ? ScriptedPiece::Decide() : Release::SendBack; }
  Contact ReactsTo() const override { return {"lv45", true}; }
  void Touched(Collider2D& other) override {
    if (isTiaSet || count != 1) return;  // the tree burns only once the bolt has struck
    Step(2, &HintManager::CheckHint);
    gameObject().SetActive(false);
    other.gameObject().SetActive(false);
    objOn->SetActive(true);
  }
};

MARBLE_LEVEL(Drag92ab)

// The torch. It has no turn of its own: it is hidden until the stick has caught fire. Its class
// count is its own and nothing reads it.
class Drag92ab1 : public LevelPiece<Drag92ab1> {
  Ref<SkeletonAnimation> anim1;
  std::string name1;

 public:
  MARBLE_FIELDS(anim1, name1)
  Script script() const {
    return {.arrival = {hint(3, CheckHint), onceThenLooped(anim1, name1, name1), waitWin(2), hideSelf},
            .hintsElsewhere = {1, 2}};
  }
};

MARBLE_LEVEL(Drag92ab1)

}  // namespace marble
