#pragma once
// Key-frame animation of scene objects: an Animator plays its clip from the start each time it is
// enabled. A clip moves, turns, scales, shows or hides the animator's object or its children over
// time, and can call a method by name at a given moment, of a component on the animator's object
// or on another object below the animator's parent (an event's `path`).
//
// data/clips/<name>.json is an AnimationClip record:
//
//   {"asset": "AnimationClip", "fields": {"duration": 0.4, "curves": [
//      {"path": "Key", "property": "position", "keys": [{"time": 0, "value": [0, 0]},
//                                                      {"time": 0.2, "value": [0, -0.15]},
//                                                      {"time": 0.4, "value": [0, 0]}]}],
//    "events": [{"time": 0.4, "component": "Drag3", "method": "EndAnim"},
//               {"time": 0.4, "path": "../Door", "component": "Drag95_Door", "method": "EndAnim"}]}}
//
// Properties: "position" [x, y] (local), "rotation" [degrees], "scale" [x, y], "active" [1 or 0].
// Values between keys are linear, except "active", which holds the last key passed.

#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble::engine {

struct CurveKey {
  static void Reflect(Reflector<CurveKey>& r);
  float time = 0;
  std::vector<float> value;
};

struct AnimationCurve {
  static void Reflect(Reflector<AnimationCurve>& r);
  std::string path;  // a child of the animator's object ("Arm/Hand"); "" for the object itself
  std::string property;
  std::vector<CurveKey> keys;
  static const std::vector<std::string>& Properties();
  // How many numbers a key of this property holds.
  static std::size_t Width(const std::string& property);
};

struct AnimationEvent {
  static void Reflect(Reflector<AnimationEvent>& r);
  float time = 0;
  // The object whose component is called: "" for the animator's own, a child's path ("Arm/Hand"),
  // or a path that starts by going up ("../Door", "../../Level/Door").
  std::string path;
  std::string component;  // a component type on that object
  std::string method;     // one it declares to be called by name
};

struct AnimationClip {
  static void Reflect(Reflector<AnimationClip>& r);
  float duration = 1;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;
  void Validate(const std::string& file) const;
};

class Animator : public Component {
 public:
  static void Reflect(Reflector<Animator>& r);
  Asset<AnimationClip> clip;
  float speed = 1;

  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  // Plays the clip again from its start, as enabling it does; a disabled animator is enabled.
  void Restart();
  // The object an event's path leads to from this animator's object, or nullptr.
  GameObject* EventTarget(const AnimationEvent& event) const;
  // The component an event calls, or nullptr when the object or the component is missing.
  Component* EventComponent(const AnimationEvent& event) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Pose();
  void Begin();
  void FireEvents(float from, float to, bool includeFrom);
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace marble::engine
