#pragma once
// What the rest of the game asks of the ads manager. Each call goes to the ads manager of the
// loaded scenes and does nothing while there is none.

namespace marble::ads {

void showIntertital();  // show an interstitial if one is ready and allowed
void LoadInter();       // load the next interstitial

}  // namespace marble::ads
