// Drag92a: the girl's fingernails are long and ragged. In order: the clipper, the nail file,
// then the polish. The clipper and the file each show their work, and the ragged nails go a
// moment later; the polish makes them pretty and wins.
#include "levels/vocabulary.h"

namespace marble {

class Drag92a : public LevelPiece<Drag92a> {
  Ref<GameObject> objActive, objOffActive;
  bool isKim = false, isDua = false, isMongTay = false;

 public:
  MARBLE_FIELDS(objActive, objOffActive, isKim, isDua, isMongTay)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.roles = {{isKim, anyTime, {hint(1, CheckHint), call("WaitAnim", 0.4)}},
                      {isDua, atCount(1), {hint(2, CheckHint), call("WaitAnim", 0.7)}},
                      {isMongTay, atCount(2), {hint(3, CheckHint)}}},
            .roleless = staysPut,
            .goal = {3, {winNow}},
            .arrival = {show(objActive), roleActions, goalTest, hideSelf},
            .routines = {{"WaitAnim", {hide(objOffActive)}}}};
  }
};

MARBLE_LEVEL(Drag92a)

}  // namespace marble
