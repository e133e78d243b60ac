// Drag97a and Drag97b, one level: a girl in a summer dress shivers at a snowy bus stop beside a
// gentleman in a warm coat. Picked up, the coat (Drag97b) comes off him; put on her, it warms her.
// Slid home, he wears it again. The ice cream, the fan and the sunglasses (Drag97a) slide back.
#include "levels/decoy_piece.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag97a : public CountedPiece<Drag97a, DecoyPiece> {
 public:
  static void Reflect(Reflector<Drag97a>& r) { ReflectDecoy(r); }
};

MARBLE_LEVEL(Drag97a)

class Drag97b : public LevelPiece<Drag97b> {
  std::vector<Ref<GameObject>> objOff;
  Ref<SkeletonAnimation> Man, Girl;
  std::string name1a, name2a, name1b, name2b;

 public:
  MARBLE_FIELDS(objOff, Man, Girl, name1a, name2a, name1b, name2b)
  Script script() const {
    return {.created = {reload(Man, name1a), reload(Girl, name1b)},
            .arrival = {hint(1, CheckHint_1), play(Girl, name2b), play(Man, name2a), hide(objOff), winNow, hideSelf}};
  }
  void DescribeNeeds(LevelNeeds& needs) const override {
    LevelPiece::DescribeNeeds(needs);
    for (const char* slot : kCoat) {
      needs.Slot(Man, slot);
      needs.Attachment(Man, slot, slot);
    }
  }

 protected:
  // The coat is drawn on the man until it is picked up.
  void SetUp() override {
    LevelPiece::SetUp();
    sprite->set_enabled(false);
  }
  void Pressed() override {
    sprite->set_enabled(true);
    OffCoat();
  }
  void ArrivedHome() override {
    sprite->set_enabled(false);
    OnCoat();
  }

 private:
  static constexpr const char* kCoat[] = {"marm_f_coat", "mshoulder_f_coat", "marm_b_coat", "mbody_coat",
                                          "mshoulder_b_coat"};
  void OffCoat() {
    for (const char* slot : kCoat) Man->ClearSlot(slot);
  }
  void OnCoat() {
    for (const char* slot : kCoat) Man->SetAttachment(slot, slot);
  }
};

MARBLE_LEVEL(Drag97b)

}  // namespace marble
