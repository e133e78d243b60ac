/*
 * Polls for the back press each frame, drops it for good while a blocking panel is active, and
 * otherwise runs the configured calls in order.
 */
#include "ui/back_key.h"

#include <algorithm>

namespace marble {

void BackKey::Reflect(Reflector<BackKey>& r) { r.field("onBack", &BackKey::onBack).field("blockedBy", &BackKey::blockedBy); }

void BackKey::Update() {
  if (!Engine::Current().backPressed()) return;
  if (std::ranges::any_of(blockedBy, [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }))
    return;
  const std::vector<ButtonCall> calls = onBack;  // a call may change the list
  for (const ButtonCall& call : calls) call.Run();
}

MARBLE_COMPONENT(BackKey)

}  // namespace marble
