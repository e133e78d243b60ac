#pragma once
// The application root: survives scene loads, carries the feature flags that advertising,
// analytics and notifications consult, and derives the version text used in event names.

#include <string>

#include "core/singleton.h"

namespace marble {

class RootManager : public Singleton<RootManager> {
 public:
  static void Reflect(Reflector<RootManager>& r);

  bool UnlockLevel = false;     // developer switch: progress restarts at every launch
  bool isShowAds = true;        // advertisements switched on
  bool isCapInter = false;      // an interstitial may be shown now
  bool isShowAoA = false;       // an app-open ad may be shown on return from the background
  bool isTestNotifile = false;  // test mode of the reminder notifications
  std::string version = "0.1";  // the application version without dots, from the first frame on
  bool InNewVersion = false;    // while set, no level-start and level-complete events are sent

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace marble
