#pragma once
// The one interface object of the game scene: the panels by reference and by kind, the index of
// the level being played, the fonts that follow the language, the interstitial capping timer and
// the internet check.

#include <cstdint>
#include <vector>

#include "core/singleton.h"
#include "platform/rich_text.h"

namespace marble {

enum class PanelInfo : std::int32_t {
  PanelGamePlay = 0,
  PanelSetting = 1,
  PanelWin = 2,
  PanelRate = 3,
  PanelConnectInternet = 4,
  PanelListLevel = 5,
};

// One entry of the panel registry.
struct Panel {
  static void Reflect(Reflector<Panel>& r);
  PanelInfo panelInfo = PanelInfo::PanelGamePlay;
  Ref<GameObject> panelGo;
};

class UiController : public SingletonMonoBehavior<UiController> {
 public:
  static void Reflect(Reflector<UiController>& r);

  std::int32_t currentQuiz = 0;  // 0-based index of the level being played
  Ref<GameObject> panelGamePlay, panelSetting, panelWin, panelRate, panelConnectInternet, panelListLevel,
      panelLangues;

  // The panels shown over the gameplay panel, each of which holds the game behind it while shown;
  // the ones the scene leaves empty are skipped.
  std::vector<GameObject*> PanelsOverTheGame() const;

  // Hides the current panel, then shows every registered panel of this kind; the last one shown
  // becomes current. Returns the current panel (the hidden old one when the kind has no entry).
  GameObject* GetPanel(PanelInfo panelInfo);
  // Restarts the capping timer; called when an interstitial has been dismissed.
  void CappingInter();
  // Russian text uses the Russian font; every other language the label and question fonts.
  void Text_Russian(bool isRussian);
  // Shows the no-internet panel and blocks gameplay input while offline; clears both online.
  void CheckInter2();
  // Hides the level list and the settings panel before a chosen level starts.
  void ChooseLevel();

 protected:
  void Awake() override;
  void Start() override { CappingInter(); }

 private:
  // Lowers the root's interstitial flag and raises it again once the count reaches the stored
  // limit, counting once a second.
  Routine TimerCapInter_Ads(float vaTimer);

  Ref<GameObject> currentPanel;
  std::vector<Panel> panelList;
  std::vector<Ref<RichTextLabel>> text;  // every label whose font follows the language
  Ref<RichTextLabel> text_Quest;
  Asset<FontAsset> Russian, SRN, Baloo;
};

}  // namespace marble
