// Drag87a: the broken wall clock lacks its hour hand, its minute hand and a cog. The cog is the
// gear that usually opens the settings, so the level hides the settings button while it lasts.
// The three go in in any order; with the third the clock ticks again, rings and wins.
#include "core/game_controller.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag87a : public LevelPiece<Drag87a> {
  Ref<GameObject> objOn, NetDut;
  Ref<Animator> anim1, anim2;
  bool isKimGio = false, isKimPhut = false, isSetting = false;

 public:
  MARBLE_FIELDS(objOn, NetDut, anim1, anim2, isKimGio, isKimPhut, isSetting)
  Script script() const {
    return {.roles = {{isKimGio, anyTime, {hint(1, CheckHint)}},
                      {isKimPhut, anyTime, {hint(2, CheckHint)}},
                      {isSetting, anyTime, {hint(3, CheckHint), hide(NetDut)}}},
            .roleless = staysPut,
            .goal = {3, {enable(anim1), enable(anim2), winNow}},
            .arrival = {roleActions, show(objOn), goalTest, hideSelf}};
  }

 protected:
  void SetUp() override {
    ScriptedPiece::SetUp();
    Controller().btnSetting->SetActive(false);  // the next level shows it again
  }
};

MARBLE_LEVEL(Drag87a)

}  // namespace marble
