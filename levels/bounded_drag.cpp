/*
 * The press fixes the depth and the finger's offset, each drag event reuses both to place the
 * element inside the rectangle, and the first accepted contact ends it.
 */
#include "levels/bounded_drag.h"

#include <algorithm>

namespace marble {

void BoundedDrag::DescribeNeeds(LevelNeeds& needs) const {
  LevelScript::DescribeNeeds(needs);
  // std::clamp needs its lower bound no higher than its upper; the negated form also catches NaN.
  if (!(minX <= maxX) || !(minY <= maxY))
    needs.Problem("the rectangle [" + std::to_string(minX) + ", " + std::to_string(maxX) + "] x [" + std::to_string(minY) +
                  ", " + std::to_string(maxY) + "] is empty (minX above maxX or minY above maxY)");
}

void BoundedDrag::OnMouseDown() {
  if (InputBlocked(Moment::Press)) return;
  if (PressSound()) PlaySound(Sound::PickUp);
  // Set before the offset, which is measured at this depth.
  screenPoint = MainCamera(gameObject()).WorldToScreenPoint(transform().position());
  offset = transform().position() - FingerInWorld(screenPoint.z);
}

void BoundedDrag::OnMouseDrag() {
  if (InputBlocked(Moment::Drag)) return;
  Vec3 p = FingerInWorld(screenPoint.z) + offset;
  p.x = std::clamp(p.x, minX, maxX);
  p.y = std::clamp(p.y, minY, maxY);
  p.z = transform().position().z;
  transform().SetPosition(p);
}

void BoundedDrag::Touched(Collider2D&) {
  if (!isDrag) return;
  isDrag = false;  // stops following the finger
  Reached();
}

}  // namespace marble
