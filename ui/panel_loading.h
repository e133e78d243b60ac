#pragma once
// The loading screen's filling bar: loads the game scene the way LoadingStat loads this one, with
// the bar's fill amount as the displayed progress.

#include <string>

#include "platform/engine.h"

namespace marble {

class PanelLoading : public Component {
 public:
  static void Reflect(Reflector<PanelLoading>& r);

  void Load(const std::string& sceneName);

 protected:
  void Start() override { Load("MainMenu"); }
  void Update() override;

 private:
  Ref<Image> loading;  // the bar
  float targetFill = 0;
  float loadTime = 2;  // fill per second
};

}  // namespace marble
