// Drag45a: the fairy's roses have wilted. The green and the purple potion look tempting, but
// whichever of them is poured first spoils the rose bed (weeds, toadstools) and the level starts
// again 0.8 s later. The pink potion hides in the tall grass: the shears, touching the grass, cut
// it away and show the potion, and the pink potion poured on the bed makes the roses bloom and
// wins at once. The shears carry no role: they can never land on the grass, only touch it.
#include "core/game_controller.h"
#include "levels/vocabulary.h"
#include "ui/ui_controller.h"

namespace marble {

class Drag45a : public LevelPiece<Drag45a> {
  Ref<GameObject> objActive, offActive, fogAnim, spideAnim, Grass_pink;
  Ref<Animator> animTor;
  bool isGreen = false, isPurple = false, isPink = false;

 public:
  MARBLE_FIELDS(objActive, offActive, fogAnim, spideAnim, Grass_pink, animTor, isGreen, isPurple, isPink)
  static void ReflectRoutines(Reflector<Drag45a>& r) { r.method("Wait", &Drag45a::Wait); }

  Script script() const {
    return {.roles = {{isGreen, anyTime, {hide(spideAnim), restart(animTor), whenCount(1, {call("Wait", 0.8)})}},
                      {isPurple, anyTime, {hide(fogAnim), restart(animTor), whenCount(1, {call("Wait", 0.8)})}},
                      {isPink, anyTime, {hint(2, CheckHint_2), restart(animTor), winNow}}},
            .arrival = {roleActions, hide(offActive), show(objActive), hideSelf},
            .hintsElsewhere = {1}};  // the touch of the tall grass
  }

  // The wrong potion came first: the level being played starts again.
  void Wait() { Controller().restartGame(UiController::Instance().currentQuiz); }

  void DescribeNeeds(LevelNeeds& needs) const override {
    LevelPiece::DescribeNeeds(needs);
    needs.Reference("Grass_pink", Grass_pink);
  }

 protected:
  Contact ReactsTo() const override { return {"lv45", false}; }
  // Whenever the piece touches the tall grass, even while a panel blocks the finger.
  void Touched(Collider2D& other) override {
    Step(1, &HintManager::CheckHint_2);
    gameObject().SetActive(false);
    other.gameObject().SetActive(false);
    Grass_pink->SetActive(true);
  }
};

MARBLE_LEVEL(Drag45a)

}  // namespace marble
