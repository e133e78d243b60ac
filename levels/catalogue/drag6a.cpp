// Drag6a: a young streamer gets his headphones, his microphone and his game controller, in any
// order; with all three he goes on air.
#include "levels/vocabulary.h"

namespace marble {

class Drag6a : public LevelPiece<Drag6a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
  bool isGame = false, isMic = false, isHeadPhone = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, isGame, isMic, isHeadPhone)
  Script script() const {
    return {.created = {reload(anim1, name1),
                        clear(anim1, "TurnOn-mic", "TurnOn-headphone_1", "TurnOn-headphone_2", "TurnOn-taycam")},
            .roles = {{isGame, anyTime, {hint(3, CheckHint), attach(anim1, "TurnOn-taycam")}},
                      {isHeadPhone, anyTime,
                       {hint(1, CheckHint), attach(anim1, "TurnOn-headphone_1"), attach(anim1, "TurnOn-headphone_2")}},
                      {isMic, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-mic", "mic")}}},
            .goal = {3, {play(anim1, name2), winNow}}};
  }
};

MARBLE_LEVEL(Drag6a)

}  // namespace marble
