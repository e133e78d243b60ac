#pragma once
// Keeps the scene's width fixed on every screen: the camera on this object is sized so that
// `sceneWidth` world units fill the screen's width, and the interface canvas gets a scale factor
// from the resulting view (or from the screen height when `sss` is set). A phone fits once, on the
// first frame; the desktop window calls Fit again after a resize.

#include "platform/engine.h"

namespace marble {

class ViewportHandler : public Component {
 public:
  static void Reflect(Reflector<ViewportHandler>& r);

  float sceneWidth = 11;       // world units across the screen
  float unitsPerPixel = 0;     // computed
  float desiredHalfHeight = 0; // computed: the camera's half height in world units
  float tmp = 0.5f;            // half height per unit of width per pixel row; 0.5 shows sceneWidth across

  // Sizes the camera for the current screen, then the canvas.
  void Fit();
  void InitCanvas();

  // `v` in hundredths, ties going to the even neighbour: 0.625 gives 0.62.
  static float Hundredths(float v);

 protected:
  void Start() override { Fit(); }

 private:
  Ref<Camera> cam;
  bool sss = false;  // false: scale by the view's height; true: by the screen's height
  Ref<Canvas> scaler;
  float scale = 0, scale2 = 0;
  float tmpScale = 0;  // added to either factor
};

}  // namespace marble
