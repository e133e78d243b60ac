/*
 * Drags, releases and contacts each pass their own gate, then meet in Fire().
 */
#include "levels/drag_trigger.h"

namespace marble {

void DragTrigger::OnMouseDrag() {
  if (!FiresAtRelease() && !InputBlocked(Moment::Drag)) Fire();
}

void DragTrigger::OnMouseUp() {
  if (FiresAtRelease() && !InputBlocked(Moment::Release)) Fire();
}

void DragTrigger::Touched(Collider2D&) {
  // InputBlocked is not asked here, so isDrag is tested directly.
  if (isDrag && TouchOpen()) Fire();
}

void DragTrigger::Fire() {
  isDrag = false;  // fires once
  Fired();
}

}  // namespace marble
