#pragma once
// Switches the app-open ad on or off for this scene from the remote "IsAppOpen": the value is
// stored and the object carrying the app-open controller shown or hidden. A text that is not a
// boolean is logged and changes nothing.

#include <optional>
#include <string_view>

#include "core/singleton.h"

namespace marble {

// "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and "" are
// false, in any case; anything else is no boolean.
std::optional<bool> ParseRemoteBool(std::string_view text);

class AppOpenManager : public Singleton<AppOpenManager> {
 public:
  static void Reflect(Reflector<AppOpenManager>& r);

 protected:
  void Start() override;

 private:
  Ref<GameObject> appOpen;
};

}  // namespace marble
