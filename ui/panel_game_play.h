#pragma once
// The in-level overlay's settings and hint buttons. On its first frame it starts the banner and
// takes the remotely configured hand delay, interstitial capping and free-hint variant into the
// stored settings. The hint button ends the level-3 hand tutorial and grants the level's hint:
// free on a few level numbers, otherwise once a rewarded video has paid.
//
// The ads manager is kept across scene loads and may answer after this panel is gone, so the
// reward handler holds a handle that reads as empty then.

#include <cstdint>

#include "platform/engine.h"

namespace marble {

class PanelGamePlay : public Component {
 public:
  static void Reflect(Reflector<PanelGamePlay>& r);

  void Setting();
  void Hint();
  // The rewarded video's answer: true once the player has earned the hint.
  void OnRewarded(bool result);

  // The hint button's object; hidden once a hint has been granted in the level.
  const Ref<GameObject>& hintButton() const { return btnHint; }

  Ref<GameObject> panelDrak;
  std::int32_t xData = 0, yData = 0, eData = 0;  // the remote values parsed last

 protected:
  void Start() override;

 private:
  void GrantHint();
  void CopyRemoteValues();

  Ref<GameObject> btnHint;
  Ref<GameObject> handHint;
};

}  // namespace marble
