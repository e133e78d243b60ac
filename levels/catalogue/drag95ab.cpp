// Drag95ab and Drag95_Door, one level: a robot in pieces. Its head and its hands go on in any
// order, but its battery is locked in the cabinet: a swipe on the cabinet's handle (Drag95_Door)
// slides the glass door up, and the end of that clip frees the battery. With head, hands and
// battery in, the battery cover goes on last and the robot dances.
#include <functional>

#include "levels/catalogue/drag95.h"

namespace marble {

MARBLE_LEVEL(Drag95ab)

namespace {

void ForEachObject(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) ForEachObject(*child, visit);
}

}  // namespace

// A piece locked by isPin2 must be freed by some door of the level, through that door's swing;
// otherwise it never moves and the level cannot be won.
void Drag95ab::DescribeNeeds(LevelNeeds& needs) const {
  ScriptedPiece::DescribeNeeds(needs);
  if (!isPin2) return;
  const GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  bool pointed = false, freed = false;
  ForEachObject(*root, [&](const GameObject& object) {
    const auto* door = object.GetComponent<Drag95_Door>();
    if (!door || door->dg.get() != this) return;
    pointed = true;
    freed = freed || door->SwingFreesItsPiece();
  });
  if (!pointed)
    needs.Problem("is locked by 'isPin2', but no Drag95_Door of the level has it as 'dg', so it can never be moved");
  else if (!freed)
    needs.Problem("is locked by 'isPin2', but the clip of the Drag95_Door that has it as 'dg' never calls that door's EndAnim, so it can never be moved");
}

}  // namespace marble
