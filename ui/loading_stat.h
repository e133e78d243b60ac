#pragma once
// The two loading steps before the game scene. Both load the next scene with its activation held
// back, let a displayed progress chase the real progress at a limited speed, and switch one second
// after the displayed value has reached 90 %. LoadingStat sits on the first scene and shows
// nothing; PanelLoading (panel_loading.h) draws its value as a filling bar.

#include <functional>
#include <string>

#include "platform/engine.h"

namespace marble {

// The routine both loading screens run. `displayed` reads and `setDisplayed` writes the value
// that chases `targetFill`; the waits are real milliseconds, whatever the time scale.
Routine LoadSceneBehindProgress(std::string sceneName, std::function<float()> displayed,
                                std::function<void(float)> setDisplayed, float& targetFill);

class LoadingStat : public Component {
 public:
  static void Reflect(Reflector<LoadingStat>& r);

  void Load(const std::string& sceneName);

 protected:
  void Awake() override;
  void Start() override { Load("Loading"); }
  void Update() override;

 private:
  float loading = 0;     // the displayed progress, 0..1
  float targetFill = 0;  // what `loading` moves toward
  float loadTime = 2;    // units per second
};

}  // namespace marble
