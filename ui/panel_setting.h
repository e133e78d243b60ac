#pragma once
// The settings panel: music, sound and vibration switched on and off, the application's version,
// the flag of the chosen language, and the ways to the language panel, the level list and back
// into the game. Each showing mirrors the stored settings; each change is stored at once.
//
// Every setting has a pair of buttons of which exactly one shows: the on-button while it is on.
// A button passes which one it is (true for the on-button), so pressing it switches the setting
// the other way.

#include <array>

#include "platform/engine.h"
#include "platform/rich_text.h"

namespace marble {

class UiController;

class PanelSetting : public Component {
 public:
  static void Reflect(Reflector<PanelSetting>& r);
  static UiController& UI();

  // Shows the running version in the version line's localized text (its "ver" parameter).
  void SetVersion();
  // The flag of the stored language (left alone for a language outside the five) and the shown
  // button of each pair.
  void CheckUISetting();
  void BtnMusic(bool onMusic);  // also restarts the home music, or stops it
  void BtnSound(bool onSound);
  void BtnVibration(bool onVibration);
  void Language_Panel();
  // Back into the game: the pieces take the finger again.
  void ResumeGame();
  // The level list, over this panel.
  void List_Level();

 protected:
  void OnEnable() override {
    SetVersion();
    CheckUISetting();
  }

 private:
  // Shows the pair's on-button while `on`, its off-button otherwise.
  static void ShowPair(const Ref<GameObject>& onButton, const Ref<GameObject>& offButton, bool on);
  static void Click();
  // The flags by stored language index.
  std::array<Ref<GameObject>, 5> flags() const { return {imgUSA, imgVN, imgEs, imgRu, imgFr}; }

  Ref<RichTextLabel> txtVersion;  // carries the LocalizedLabel with the "ver" parameter
  Ref<GameObject> btnMusicOn, btnMusicOff, btnSoundOn, btnSoundOff, btnVibOn, btnVibOff;
  Ref<GameObject> imgUSA, imgVN, imgEs, imgRu, imgFr;
};

}  // namespace marble
