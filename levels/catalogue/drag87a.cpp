// Drag87a: the broken wall clock lacks its hour hand, its minute hand and a cog. The cog is the
// gear that usually opens the settings, so the level hides the settings button while it lasts.
// The three go in in any order; with the third the clock ticks again, rings and wins. The gear
// keeps to the screen's top-left corner, so the cog is put where the gear is on this screen, and
// follows it while it lies untouched and the screen changes shape (a desktop window resized).
#include "core/game_controller.h"
#include "levels/vocabulary.h"
#include "platform/anchor.h"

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
    if (isSetting) TakeTheGearsPlace();
    Controller().btnSetting->SetActive(false);  // the next level shows it again
  }

  void Update() override {
    if (isSetting && obj->transform().position() == _initPos) TakeTheGearsPlace();
  }

 private:
  // Moves the cog, its home and its hint pointer onto the gear's centre as the screen shows it now.
  void TakeTheGearsPlace() {
    GameObject& gear = *Controller().btnSetting;
    if (auto* anchor = gear.GetComponent<Anchor>()) anchor->Apply();
    const Vec2 screen = gear.GetComponent<Button>()->CenterOnScreen();
    const Vec3 world = MainCamera(gameObject()).ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vec3 move{world.x - _initPos.x, world.y - _initPos.y, 0};
    if (move == Vec3{}) return;
    _initPos = _initPos + move;
    obj->transform().SetPosition(_initPos);
    if (GameObject* pointer = hintManager ? hintManager->Pointer(3) : nullptr)
      pointer->transform().SetPosition(pointer->transform().position() + move);
  }
};

MARBLE_LEVEL(Drag87a)

}  // namespace marble
