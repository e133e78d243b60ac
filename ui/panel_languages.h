#pragma once
// The language panel: five languages, a tick beside the chosen one. A language button first
// switches the localization package's language by name (LanguageSelector, "France" for French)
// and then calls Language with the stored index, so the labels and the question change at once.

#include <array>
#include <cstdint>

#include "platform/engine.h"

namespace marble {

class PanelLanguages : public Component {
 public:
  static void Reflect(Reflector<PanelLanguages>& r);

  // The tick of the stored language; a language outside the five leaves the ticks alone.
  void CheckUISetting();
  // Back to the settings panel.
  void Exit();
  // The button of language `index`: its tick, its fonts and the stored index, then the question
  // again in the package's language. An index outside the five only clicks and re-renders.
  void Language(std::int32_t index);

 protected:
  void OnEnable() override { CheckUISetting(); }

 private:
  // The ticks by stored language index.
  std::array<Ref<GameObject>, 5> ticks() const { return {tickUS, tickVN, tickES, tickRU, tickFr}; }

  Ref<GameObject> tickVN, tickUS, tickES, tickRU, tickFr;
};

}  // namespace marble
