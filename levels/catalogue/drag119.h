#pragma once
// The stuck-lift level: Drag119a's key opens the control box and its scissors come last; between
// them the main switch (Drag119a2) and the crank (Drag119a3) each move the class's count on by one.
#include "levels/vocabulary.h"

namespace marble {

class Drag119a : public LevelPiece<Drag119a> {
  Ref<SkeletonAnimation> anim1;
  std::string idle1, win;
  bool isKey = false, isKeo = false;

 public:
  MARBLE_FIELDS(anim1, idle1, win, isKey, isKeo)
  MARBLE_ROUTINES(Off_Dien)
  Script script() const {
    return {.created = {reload(anim1, idle1), clear(anim1, "door")},
            .roles = {{isKey, anyTime, {hint(1, CheckHint_4), attach(anim1, "lip_box", "lip_box_open_TURNON")}},
                      {isKeo, atCount(3), {hint(4, CheckHint_4), play(anim1, win)}}},
            .goal = {4, {winNow}},
            // The switch thrown: the sparks stop.
            .routines = {{"Off_Dien", {attach(anim1, "switch", "on"), clear(anim1, "electric_TURNOFF")}}},
            .hintsElsewhere = {2, 3}};  // the switch's and the crank's
  }
};

}  // namespace marble
