#pragma once
// What the rest of the game asks of the ads manager, as a typed interface: the ads manager
// implements it, and until the loaded scenes carry one each call does nothing. A misspelt call
// does not compile.

namespace marble::ads {

class AdsRequests {
 public:
  virtual ~AdsRequests() = default;
  virtual void showIntertital() = 0;  // show an interstitial if one is ready and allowed
  virtual void LoadInter() = 0;       // load the next interstitial
};

// The ads manager of the loaded scenes, nullptr while there is none.
AdsRequests* AdsManagerOfScene();

void showIntertital();
void LoadInter();

}  // namespace marble::ads
