/*
 * Runs the shared loading routine with the bar's fill amount as the displayed value. No second
 * copy of the progress exists: Update and the routine's two callbacks work on the bar itself.
 */
#include "ui/panel_loading.h"

#include "ui/loading_stat.h"

namespace marble {

void PanelLoading::Reflect(Reflector<PanelLoading>& r) {
  r.field("loading", &PanelLoading::loading)
      .field("targetFill", &PanelLoading::targetFill)
      .field("loadTime", &PanelLoading::loadTime)
      .method("Load", &PanelLoading::Load);
}

void PanelLoading::Update() {
  Image& bar = *loading;
  // At the default 2 per second, an empty bar takes at least half a second to fill.
  bar.set_fillAmount(MoveTowards(bar.fillAmount(), targetFill, loadTime * Time::deltaTime()));
}

void PanelLoading::Load(const std::string& sceneName) {
  StartCoroutine(LoadSceneBehindProgress(
      sceneName, [this] { return loading->fillAmount(); }, [this](float value) { loading->set_fillAmount(value); },
      targetFill));
}

MARBLE_COMPONENT(PanelLoading)

}  // namespace marble
