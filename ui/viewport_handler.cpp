/*
 * Sizes an orthographic camera from the screen's proportions, then derives the canvas scale. Fit
 * ends by calling InitCanvas, which computes both factors but applies only the one `sss` selects.
 */
#include "ui/viewport_handler.h"

#include "core/game_data.h"

namespace marble {

namespace {
// The view's half height on a 9:16 screen with the default fitting: 5.5 × 16 / 9, as a float.
constexpr float kPortraitHalfHeight = 9.777778f;
constexpr float kReferenceHeight = 1920;
}  // namespace

void ViewportHandler::Reflect(Reflector<ViewportHandler>& r) {
  // `cam` is not listed here: Fit looks it up on every call.
  r.field("sceneWidth", &ViewportHandler::sceneWidth)
      .field("unitsPerPixel", &ViewportHandler::unitsPerPixel)
      .field("desiredHalfHeight", &ViewportHandler::desiredHalfHeight)
      .field("tmp", &ViewportHandler::tmp)
      .field("sss", &ViewportHandler::sss)
      .field("scaler", &ViewportHandler::scaler)
      .field("scale", &ViewportHandler::scale)
      .field("scale2", &ViewportHandler::scale2)
      .field("tmpScale", &ViewportHandler::tmpScale)
      .method("InitCanvas", &ViewportHandler::InitCanvas);
}

float ViewportHandler::Hundredths(float v) { return RoundHalfEven(v * 100) * 0.01f; }

void ViewportHandler::Fit() {
  cam = GetComponent<Camera>();
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  unitsPerPixel = sceneWidth / width;
  // With the defaults, 1080 × 2400 pixels give 0.5 × 11 / 1080 × 2400, about 12.22: a taller
  // screen shows more height at the same width.
  desiredHalfHeight = tmp * unitsPerPixel * height;
  cam->orthographicSize = desiredHalfHeight;
  // Comes after the camera is sized, since `scale` depends on the resulting view.
  InitCanvas();
}

void ViewportHandler::InitCanvas() {
  scale = Hundredths(GameData::ScreenSize().y / kPortraitHalfHeight) + tmpScale;
  if (!sss) scaler->scaleFactor = scale;
  // A height of 2340 gives 1.21875, rounded to 1.22. `tmpScale` is added after the rounding, so it
  // keeps its full precision.
  scale2 = Hundredths(static_cast<float>(Screen::height()) / kReferenceHeight) + tmpScale;
  if (sss) scaler->scaleFactor = scale2;
}

MARBLE_COMPONENT(ViewportHandler)

}  // namespace marble
