#pragma once
// The rainy-day level: Drag79a's three sticks and rope build a drying rack in order; then the
// girl's wet shirt (Drag777) is hung on it, and Drag79a's closing animation ends the level.
#include "levels/vocabulary.h"

namespace marble {

class Drag79a : public LevelPiece<Drag79a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isRope0 = false, isRope1 = false, isRope2 = false;
  // The sticks stand up ("a") while held and once placed, and lie flat ("b") after sliding home.
  std::string spriteRope1a, spriteRope1b, spriteRope2a, spriteRope2b;

 public:
  static constexpr std::int32_t kRackBuilt = 3;

  MARBLE_FIELDS(anim1, name1, name2, name3, isRope0, isRope1, isRope2, spriteRope1a, spriteRope1b, spriteRope2a,
                spriteRope2b)
  MARBLE_ROUTINES(CheckAnim_Complete)
  Script script() const {
    return {.created = {reload(anim1, name1),
                        clear(anim1, "TurnOn-shirt", "TurnOn-rope", "TurnOn-wood_ngang", "TurnOn-wood_doc")},
            .roles = {{isRope1, anyTime, {hint(1, CheckHint_4), attach(anim1, "TurnOn-wood_doc")}},
                      {isRope2, atCount(1), {hint(2, CheckHint_4), attach(anim1, "TurnOn-wood_ngang")}},
                      {isRope0, atCount(2), {hint(3, CheckHint_4), attach(anim1, "TurnOn-rope")}}},
            .routines = {{"CheckAnim_Complete", {once(anim1, name2, {play(anim1, name3), winNow})}}},
            .hintsElsewhere = {4}};  // the shirt's
  }
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  void Pressed() override { ShowStick(true); }
  void Accepted() override {
    LevelPiece::Accepted();
    ShowStick(true);
  }
  void SentBack() override { ShowStick(false); }

 private:
  void ShowStick(bool standing);
};

}  // namespace marble
