/*
 * Loads a scene's data, walks the tree under each root depth first and, at an object with a
 * UiController, tests the panels which that controller lists. For such a panel a second walk looks
 * for one image that is enabled, takes raycasts, shows with the panel and reaches the screen's
 * edges. A panel without one becomes a warning in the report.
 */
#include "app/panel_checks.h"

#include <cmath>

#include "ui/ui_controller.h"

namespace marble::app {

namespace {

// The widest screen the game is made for is a tablet upright, 3:4; the canvas is always its
// reference height tall, so a shade must reach this far either way.
constexpr float kWidestScreen = 3.0f / 4;

// Whether the object shows whenever its panel does (the panel itself is hidden until needed).
bool ShownWithin(const engine::GameObject& object, const engine::GameObject& panel) {
  // The walk up stops at the panel without testing it, so an inactive panel can still pass. An
  // object that is the panel itself counts as shown.
  for (const engine::GameObject* o = &object; o && o != &panel; o = o->parent())
    if (!o->activeSelf()) return false;
  return true;
}

bool CoversTheScreen(const engine::Image& image) {
  const engine::Canvas* canvas = engine::CanvasOf(image.gameObject());
  if (!canvas) return false;
  // Half extents in canvas units: a reference height of 1920 gives 720 by 960.
  const engine::Vec2 half{canvas->referenceResolution.y * kWidestScreen / 2, canvas->referenceResolution.y / 2};
  const engine::Transform& space = canvas->transform();
  const engine::Vec3 centre = space.InverseTransformPoint(image.transform().position());
  const engine::Vec3 own = image.transform().lossyScale(), outer = space.lossyScale();
  // Dividing by the canvas's scale brings the size into the space of centre. The absolute value
  // lets a mirrored image count in full.
  const float reachX = std::fabs(image.size.x * (outer.x != 0 ? own.x / outer.x : 0)) / 2;
  const float reachY = std::fabs(image.size.y * (outer.y != 0 ? own.y / outer.y : 0)) / 2;
  // An image off centre falls short on one side: a half width of 800 shifted by 100 reaches 700
  // there, less than 720.
  return reachX - std::fabs(centre.x) >= half.x && reachY - std::fabs(centre.y) >= half.y;
}

// One image must cover the screen alone; two halves side by side do not add up.
bool HasBlockingShade(const engine::GameObject& object, const engine::GameObject& panel) {
  const auto* image = object.GetComponent<engine::Image>();
  if (image && image->enabled() && image->raycastTarget && ShownWithin(object, panel) && CoversTheScreen(*image))
    return true;
  for (const auto& child : object.children())
    if (HasBlockingShade(*child, panel)) return true;
  return false;
}

void Visit(const engine::GameObject& object, const std::string& file, LintReport& report) {
  if (const auto* ui = object.GetComponent<UiController>()) {
    for (const engine::GameObject* panel : ui->PanelsOverTheGame())
      if (!HasBlockingShade(*panel, *panel))
        report.Warning(file + ": the panel '" + panel->Path() +
                       "' has no shade that stops taps (an Image with raycastTarget covering the screen), so "
                       "taps on it reach what lies beneath");
  }
  for (const auto& child : object.children()) Visit(*child, file, report);
}

}  // namespace

void CheckPanelShades(engine::Engine& engine, const std::string& scene, LintReport& report) {
  const std::unique_ptr<engine::Scene> read = engine.ReadSceneData(scene);
  const std::string file = engine.assets().PathOf("scenes/" + scene).string();
  for (const auto& root : read->roots()) Visit(*root, file, report);
}

}  // namespace marble::app
