/*
 * Plays a clip by moving a clock forward, writing the sampled curve values to the transforms and
 * then calling the methods whose moment has passed. Validate states the rules that playback relies
 * on without checking again: a known property, at least one key, the right count of numbers per
 * key, and a method that exists and takes no argument. Begin starts the clock and Update moves it;
 * both go through Pose and FireEvents.
 */
#include "platform/animator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace marble::engine {

void CurveKey::Reflect(Reflector<CurveKey>& r) { r.field("time", &CurveKey::time).field("value", &CurveKey::value); }
void AnimationCurve::Reflect(Reflector<AnimationCurve>& r) {
  r.field("path", &AnimationCurve::path).field("property", &AnimationCurve::property).field("keys", &AnimationCurve::keys);
}
void AnimationEvent::Reflect(Reflector<AnimationEvent>& r) {
  r.field("time", &AnimationEvent::time)
      .field("path", &AnimationEvent::path)
      .field("component", &AnimationEvent::component)
      .field("method", &AnimationEvent::method);
}
void AnimationClip::Reflect(Reflector<AnimationClip>& r) {
  r.field("duration", &AnimationClip::duration)
      .field("loop", &AnimationClip::loop)
      .field("curves", &AnimationClip::curves)
      .field("events", &AnimationClip::events);
}
void Animator::Reflect(Reflector<Animator>& r) { r.field("clip", &Animator::clip).field("speed", &Animator::speed); }

// Pose has one branch for each of these names. A new name needs a branch there and, if its keys
// hold two numbers, a case in Width.
const std::vector<std::string>& AnimationCurve::Properties() {
  static const std::vector<std::string> names{"position", "rotation", "scale", "active"};
  return names;
}

std::size_t AnimationCurve::Width(const std::string& property) {
  return property == "position" || property == "scale" ? 2 : 1;
}

// Throws at the first broken rule, with the file and the index of the curve or event in the
// message.
void AnimationClip::Validate(const std::string& file) const {
  // Written as a negated comparison so that NaN is refused too; the time checks below do the same.
  if (!(duration > 0)) throw DataError(file + ": a clip needs a duration above 0");
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const AnimationCurve& curve = curves[i];
    const std::string where = file + ": curves[" + std::to_string(i) + "]";
    const auto& names = AnimationCurve::Properties();
    if (std::find(names.begin(), names.end(), curve.property) == names.end())
      throw DataError(where + ": unknown property '" + curve.property + "' (position, rotation, scale or active)");
    if (curve.keys.empty()) throw DataError(where + ": a curve needs at least one key");
    // Below every allowed time, so a first key at 0 passes the order check.
    float last = -1;
    for (const CurveKey& key : curve.keys) {
      if (key.value.size() != AnimationCurve::Width(curve.property))
        throw DataError(where + ": a " + curve.property + " key holds " + std::to_string(AnimationCurve::Width(curve.property)) +
                        (AnimationCurve::Width(curve.property) == 1 ? " number" : " numbers"));
      // Equal times are allowed: two keys at 0.2 make the value jump there.
      if (!(key.time >= 0) || key.time > duration || key.time < last)
        throw DataError(where + ": keys must lie in time order within the clip's duration");
      last = key.time;
    }
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& event = events[i];
    const std::string where = file + ": events[" + std::to_string(i) + "]";
    if (!(event.time >= 0) || event.time > duration) throw DataError(where + ": the event lies outside the clip");
    const TypeInfo* type = TypeInfo::FindComponent(event.component);
    if (!type) throw DataError(where + ": unknown component type '" + event.component + "'");
    const MethodInfo* method = type->FindMethod(event.method);
    // FireEvents passes an empty argument, so only methods without one qualify.
    if (!method || method->arg != ArgKind::None)
      throw DataError(where + ": " + event.component + " has no method '" + event.method + "' to call by name");
  }
}

namespace {

// The keyed value at `time`; keys hold at most two numbers, so no list is made per frame.
std::array<float, 2> SampleKeys(const std::vector<CurveKey>& keys, float time, bool stepped) {
  const auto at = [](const CurveKey& key) {
    return std::array<float, 2>{key.value[0], key.value.size() > 1 ? key.value[1] : 0.0f};
  };
  if (time <= keys.front().time) return at(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Earlier rounds have ruled out times before the previous key, so here previous <= time < next
    // and the division below never meets a zero gap. Of two keys at the same time, the later one
    // counts from that moment on. Keys 0 at 0 and -0.15 at 0.2 give f = 0.5 and -0.075 at time
    // 0.1.
    if (time < keys[i].time) {
      const std::array<float, 2> a = at(keys[i - 1]);
      if (stepped) return a;
      const std::array<float, 2> b = at(keys[i]);
      const float f = (time - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
      return {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f};
    }
  }
  return at(keys.back());
}

}  // namespace

void Animator::OnEnable() { Begin(); }

// Calling Begin after enabling as well would fire the events at time 0 twice. An enabled animator
// whose object is inactive is left alone.
void Animator::Restart() {
  if (!enabled())
    set_enabled(true);  // enabling begins the clip
  else if (isActiveAndEnabled())
    Begin();
}

void Animator::Begin() {
  if (!clip) return;
  time_ = 0;
  playing_ = true;
  Pose();
  // Update leaves out the start of its span, so events at exactly 0 have to be fired here.
  FireEvents(0, 0, true);
}

void Animator::Update() {
  if (!playing_ || !clip) return;
  const float duration = clip->duration;
  const float from = time_;
  time_ += Time::deltaTime() * speed;
  if (time_ >= duration) {
    if (clip->loop) {
      // A step over the end is split in two. With duration 0.4, going from 0.35 by 0.1 fires the
      // events after 0.35 up to 0.4, wraps to 0.05, poses, then fires those from 0 to 0.05, with 0
      // included.
      FireEvents(from, duration, false);
      time_ = std::fmod(time_, duration);
      Pose();
      FireEvents(0, time_, true);
      return;
    }
    // Stopping exactly at the duration gives the final pose and still reaches events placed at the
    // very end. `playing_` is cleared before the events fire, so a called method that restarts
    // this animator is not undone afterwards.
    time_ = duration;
    playing_ = false;  // the last pose stays
  }
  Pose();
  FireEvents(from, time_, false);
}

void Animator::Pose() {
  for (const AnimationCurve& curve : clip->curves) {
    Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (!target)
      throw EngineError("MissingReference: the clip '" + clip.name() + "' animates '" + curve.path + "', which '" +
                        gameObject().Path() + "' does not have");
    const std::array<float, 2> v = SampleKeys(curve.keys, time_, curve.property == "active");
    if (curve.property == "position") {
      // Curves hold only x and y, so z is read back and kept; scale does the same below.
      const Vec3 p = target->localPosition();
      target->SetLocalPosition({v[0], v[1], p.z});
    } else if (curve.property == "rotation") {
      target->SetLocalEulerAngles({0, 0, v[0]});
    } else if (curve.property == "scale") {
      target->SetLocalScale({v[0], v[1], target->localScale().z});
    } else if (curve.property == "active") {
      const bool show = v[0] >= 0.5f;
      // Switches only on a change, so a held value does not call SetActive every frame.
      if (target->gameObject().activeSelf() != show) target->gameObject().SetActive(show);
    }
  }
}

// Each leading ".." climbs one parent, and the rest is looked up from there: "../Door" goes up
// once, then finds "Door". Climbing past the root gives nullptr, and an empty path stays on the
// animator's own object.
GameObject* Animator::EventTarget(const AnimationEvent& event) const {
  std::string_view path = event.path;
  Transform* at = &transform();
  while (path.starts_with("..")) {
    at = at->parent();
    if (!at) return nullptr;
    path.remove_prefix(path.size() > 2 && path[2] == '/' ? 3 : 2);
  }
  if (!path.empty()) at = at->Find(path);
  return at ? &at->gameObject() : nullptr;
}

Component* Animator::EventComponent(const AnimationEvent& event) const {
  GameObject* object = EventTarget(event);
  if (!object) return nullptr;
  for (const auto& component : object->components())
    if (component->type().name() == event.component) return component.get();
  return nullptr;
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
  for (const AnimationEvent& event : clip->events) {
    if (!((event.time > from || (includeFrom && event.time == from)) && event.time <= to)) continue;
    Component* target = EventComponent(event);
    if (!target) {
      const std::string where = event.path.empty() ? "'" + gameObject().Path() + "'" : "'" + event.path + "' from '" + gameObject().Path() + "'";
      throw EngineError("MissingComponent: the clip '" + clip.name() + "' calls " + event.component + "." + event.method +
                        ", but " + where + " has no " + event.component);
    }
    target->type().FindMethod(event.method)->call(target->type().Self(*target), {});
  }
}

MARBLE_COMPONENT(Animator)

}  // namespace marble::engine
