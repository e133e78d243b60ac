#pragma once
// The basketball level: Drag78a's net and ball get the court ready; then the boy (Drag78b) runs
// to the ball inside the court and shoots.
#include "levels/bounded_drag.h"
#include "levels/vocabulary.h"

namespace marble {

class Drag78a : public LevelPiece<Drag78a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isNet = false, isBall = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isNet, isBall)
  Script script() const {
    return {.created = {reload(anim1, name1), clear(anim1, "TurnOn-net", "TurnOn-bong")},
            .roles = {{isBall, anyTime, {hint(2, CheckHint), attach(anim1, "TurnOn-bong", "basketball")}},
                      {isNet, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-net", "TurnOn0net")}}},
            // No goal: with both in, the boy can run.
            .hintsElsewhere = {3}};
  }
};

class Drag78b : public CountedPiece<Drag78b, BoundedDrag> {
 public:
  static constexpr std::int32_t kCourtReady = 2;

  static void Reflect(Reflector<Drag78b>& r) {
    ReflectBounded(r);
    r.field("anim1", &Drag78b::anim1).field("name1", &Drag78b::name1).field("name2", &Drag78b::name2);
  }
  void DescribeNeeds(LevelNeeds& needs) const override;

 protected:
  // The boy runs whatever panel is open; he waits only for the court.
  bool HonoursInputBlock(Moment) const override { return false; }
  bool TouchOpen() const override { return Drag78a::count == kCourtReady; }
  std::string_view GoalTag() const override { return "lv80"; }
  void Reached() override;

 private:
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2;
};

}  // namespace marble
