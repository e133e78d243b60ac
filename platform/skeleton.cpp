/*
 * Poses slot-based characters from keyed animation data. SkeletonAnimation owns a Skeleton, the
 * live pose, and an AnimationState, the tracks, both sharing one read-only SkeletonData. Its
 * Update moves the tracks on, fires attachment keys, recomputes placement and tint from the setup
 * pose, and then runs completion handlers. Placement is rebuilt each time, while attachments
 * persist until something switches them. The playing code relies on the rules Validate checks:
 * known slots, ordered keys and durations above 0.
 */
#include "platform/skeleton.h"

#include <cmath>
#include <set>
#include <utility>

#include "platform/engine/json.h"

namespace marble::engine {

void SlotData::Reflect(Reflector<SlotData>& r) {
  r.field("name", &SlotData::name)
      .field("attachment", &SlotData::attachment)
      .field("position", &SlotData::position)
      .field("rotation", &SlotData::rotation)
      .field("scale", &SlotData::scale)
      .field("color", &SlotData::color);
}
void Vec2Key::Reflect(Reflector<Vec2Key>& r) { r.field("time", &Vec2Key::time).field("value", &Vec2Key::value); }
void FloatKey::Reflect(Reflector<FloatKey>& r) { r.field("time", &FloatKey::time).field("value", &FloatKey::value); }
void ColorKey::Reflect(Reflector<ColorKey>& r) { r.field("time", &ColorKey::time).field("value", &ColorKey::value); }
void AttachmentKey::Reflect(Reflector<AttachmentKey>& r) {
  r.field("time", &AttachmentKey::time).field("name", &AttachmentKey::name);
}
void SlotTimeline::Reflect(Reflector<SlotTimeline>& r) {
  r.field("slot", &SlotTimeline::slot)
      .field("offset", &SlotTimeline::offset)
      .field("rotation", &SlotTimeline::rotation)
      .field("scale", &SlotTimeline::scale)
      .field("color", &SlotTimeline::color)
      .field("attachment", &SlotTimeline::attachment);
}
void AnimationData::Reflect(Reflector<AnimationData>& r) {
  r.field("duration", &AnimationData::duration).field("timelines", &AnimationData::timelines);
}
void SkeletonData::Reflect(Reflector<SkeletonData>& r) {
  r.field("attachments", &SkeletonData::attachments)
      .field("slots", &SkeletonData::slots)
      .field("animations", &SkeletonData::animations);
}

namespace {

template <class Keys>
void CheckKeys(const Keys& keys, const std::string& where, float duration) {
  float last = -1;
  for (const auto& key : keys) {
    // Written as a negation so that a NaN time is refused too, since such a comparison with NaN is
    // false.
    if (!(key.time >= 0) || key.time > duration)
      throw DataError(where + ": a key at " + std::to_string(key.time) + " s lies outside the animation's " +
                      std::to_string(duration) + " s");
    // Equal times pass: two keys at 0.5 make a jump there instead of a ramp.
    if (key.time < last) throw DataError(where + ": keys must be in time order");
    last = key.time;
  }
}

// The keyed value at `time`: held before the first key and after the last, linear in between.
template <class Keys, class Mix>
auto Sample(const Keys& keys, float time, Mix mix) {
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      // The divisor is above 0, because time has reached a's key but not b's. With 0 at 0 s and
      // 0.1 at 0.6 s, time 0.3 gives the fraction 0.5 and the value 0.05.
      return mix(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
  }
  return keys.back().value;
}

Vec2 MixVec2(Vec2 a, Vec2 b, float f) { return a + (b - a) * f; }
float MixFloat(float a, float b, float f) { return a + (b - a) * f; }
Color MixColor(Color a, Color b, float f) {
  return {MixFloat(a.r, b.r, f), MixFloat(a.g, b.g, f), MixFloat(a.b, b.b, f), MixFloat(a.a, b.a, f)};
}

}  // namespace

void SkeletonData::Validate(const std::string& file) const {
  for (const auto& [name, sprite] : attachments)
    if (name.empty() || sprite.empty()) throw DataError(file + ": attachment '" + name + "' needs a name and a sprite");
  std::set<std::string> names;
  for (const SlotData& slot : slots) {
    if (slot.name.empty()) throw DataError(file + ": every slot needs a name");
    if (!names.insert(slot.name).second) throw DataError(file + ": slot '" + slot.name + "' is listed twice");
    if (!slot.attachment.empty() && !HasAttachment(slot.attachment))
      throw DataError(file + ": slot '" + slot.name + "' shows attachment '" + slot.attachment +
                      "', which the skeleton does not have");
  }
  for (const auto& [name, animation] : animations) {
    const std::string where = file + ": animation '" + name + "'";
    // The looping code takes the time modulo the duration, which has no usable result for 0. The
    // negated test also refuses NaN.
    if (!(animation.duration > 0)) throw DataError(where + " needs a duration above 0");
    for (const SlotTimeline& line : animation.timelines) {
      // FireAttachmentKeys and Apply count on each timeline naming a listed slot when they use the
      // pointer FindSlot gives them.
      if (!FindSlot(line.slot)) throw DataError(where + " moves slot '" + line.slot + "', which the skeleton does not have");
      const std::string at = where + ", slot '" + line.slot + "'";
      CheckKeys(line.offset, at + " offset", animation.duration);
      CheckKeys(line.rotation, at + " rotation", animation.duration);
      CheckKeys(line.scale, at + " scale", animation.duration);
      CheckKeys(line.color, at + " color", animation.duration);
      CheckKeys(line.attachment, at + " attachment", animation.duration);
      for (const AttachmentKey& key : line.attachment)
        if (!key.name.empty() && !HasAttachment(key.name))
          throw DataError(at + " switches to attachment '" + key.name + "', which the skeleton does not have");
    }
  }
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
  for (const SlotData& slot : slots)
    if (slot.name == name) return &slot;
  return nullptr;
}

// ---- Skeleton ----------------------------------------------------------------------------------

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) return;
  slots_.reserve(data_->slots.size());
  // Each slot points into the record's own list, which data_ keeps alive. SetToSetupPose then
  // fills in the placement left blank here.
  for (const SlotData& slot : data_->slots) slots_.push_back(Slot{&slot, slot.attachment, {}, 0, {}, {}});
  SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
  ResetPlacement();
  for (Slot& slot : slots_) slot.attachment = slot.data->attachment;
}

// Leaves attachments alone because Apply calls this on every update, while an attachment key fires
// only as time passes it; resetting the picture here would undo the switch at once.
void Skeleton::ResetPlacement() {
  for (Slot& slot : slots_) {
    slot.position = slot.data->position;
    slot.rotation = slot.data->rotation;
    slot.scale = slot.data->scale;
    slot.color = slot.data->color;
  }
}

// The pointer leads into slots_, so it must not be kept across SkeletonAnimation::Initialize,
// which replaces the skeleton.
Slot* Skeleton::FindSlot(std::string_view name) {
  for (Slot& slot : slots_)
    if (slot.name() == name) return &slot;
  return nullptr;
}

Slot& Skeleton::GetSlot(std::string_view name, std::string_view skeletonName) {
  if (Slot* slot = FindSlot(name)) return *slot;
  throw EngineError("MissingSlot: skeleton '" + std::string(skeletonName) + "' has no slot '" + std::string(name) + "'");
}

void Skeleton::SetAttachment(Slot& slot, std::string_view attachment, std::string_view skeletonName) {
  if (!attachment.empty() && !data_->HasAttachment(attachment))
    throw EngineError("MissingAttachment: skeleton '" + std::string(skeletonName) + "' has no attachment '" +
                      std::string(attachment) + "' for slot '" + slot.name() + "'");
  slot.attachment = attachment;
}

// ---- AnimationState ----------------------------------------------------------------------------

TrackEntry& AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const auto found = data_ ? data_->animations.find(std::string(name)) : decltype(data_->animations.end()){};
  if (!data_ || found == data_->animations.end())
    throw EngineError("MissingAnimation: skeleton '" + name_ + "' has no animation '" + std::string(name) + "'");
  // The entry keeps a plain pointer to the animation inside the record that data_ holds. Putting
  // it on the track drops what played there before, whose completion handler is then not called.
  auto entry = std::make_shared<TrackEntry>(found->second, found->first, loop);
  tracks_[track] = entry;
  return *entry;
}

TrackEntry* AnimationState::GetCurrent(int track) {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.get();
}

void AnimationState::FireAttachmentKeys(const TrackEntry& entry, float from, float to, bool includeFrom,
                                        Skeleton& skeleton) {
  for (const SlotTimeline& line : entry.animation().timelines) {
    if (line.attachment.empty()) continue;
    Slot* slot = skeleton.FindSlot(line.slot);
    // The span excludes its start and includes its end, so a key at 0.3 fires in the step from 0
    // to 0.3 and not again from 0.3 to 0.6. When a step passes several keys, the last one in the
    // list stays.
    for (const AttachmentKey& key : line.attachment)
      if ((key.time > from || (includeFrom && key.time == from)) && key.time <= to) slot->attachment = key.name;
  }
}

void AnimationState::Update(float seconds, Skeleton& skeleton) {
  for (auto& [track, entry] : tracks_) {
    const float duration = entry->animation().duration;
    const float from = entry->time_;
    // True only on the entry's first update, where the start counts as passed too; without it a
    // key at 0 would be missed.
    const bool first = !std::exchange(entry->begun_, true);
    entry->time_ += seconds;
    if (entry->loop_) {
      if (entry->time_ >= duration) {
        // Wrapping splits the step in two. With a duration of 1.2, moving 0.3 on from 1.1 fires
        // keys up to 1.2, wraps 1.4 to 0.2, then fires keys from 0 to 0.2, including 0 because a
        // new round starts there.
        FireAttachmentKeys(*entry, from, duration, first, skeleton);
        entry->time_ = std::fmod(entry->time_, duration);
        FireAttachmentKeys(*entry, 0, entry->time_, true, skeleton);
      } else {
        FireAttachmentKeys(*entry, from, entry->time_, first, skeleton);
      }
    } else {
      entry->time_ = std::min(entry->time_, duration);
      FireAttachmentKeys(*entry, from, entry->time_, first, skeleton);
    }
  }
  // Posing comes before the handlers, so they find the skeleton at this update's times. An
  // animation a handler starts is first posed by a later Apply.
  Apply(skeleton);
  // A completion handler may replace or clear the tracks, so the walk starts over after each one;
  // an entry that has completed is passed over. Completions are rare, so this costs nothing.
  for (bool ran = true; ran;) {
    ran = false;
    for (auto& [track, entry] : tracks_) {
      if (entry->loop_ || entry->completed_ || entry->time_ < entry->animation().duration) continue;
      const std::shared_ptr<TrackEntry> keep = entry;  // alive while its handler runs
      keep->completed_ = true;
      // Moving the handler into a local lets it give its entry a new handler without destroying
      // the function that is running. With no handler the walk simply goes on, since nothing has
      // changed the map.
      if (auto handler = std::move(keep->onComplete_)) {
        handler();
        ran = true;
        break;
      }
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.ResetPlacement();
  // Tracks are walked in ascending number and each result is computed from the setup data, so for
  // the same slot property a higher track replaces a lower one: offsets of 0.1 on track 0 and 0.3
  // on track 1 leave the slot 0.3 from its place.
  for (const auto& [track, entry] : tracks_) {
    const float time = entry->time_;
    for (const SlotTimeline& line : entry->animation().timelines) {
      Slot* slot = skeleton.FindSlot(line.slot);
      if (!line.offset.empty()) slot->position = slot->data->position + Sample(line.offset, time, MixVec2);
      if (!line.rotation.empty()) slot->rotation = slot->data->rotation + Sample(line.rotation, time, MixFloat);
      if (!line.scale.empty()) {
        const Vec2 s = Sample(line.scale, time, MixVec2);
        slot->scale = {slot->data->scale.x * s.x, slot->data->scale.y * s.y};
      }
      if (!line.color.empty()) slot->color = Sample(line.color, time, MixColor);
    }
  }
}

// ---- SkeletonAnimation -------------------------------------------------------------------------

void SkeletonAnimation::Reflect(Reflector<SkeletonAnimation>& r) {
  r.field("skeletonData", &SkeletonAnimation::skeletonData)
      .field("animationName", &SkeletonAnimation::animationName)
      .field("loop", &SkeletonAnimation::loop)
      .field("timeScale", &SkeletonAnimation::timeScale)
      .field("color", &SkeletonAnimation::color)
      .field("sortingOrder", &SkeletonAnimation::sortingOrder);
}

void SkeletonAnimation::Initialize(bool /*overwrite*/) {
  if (!skeletonData) throw EngineError("MissingReference: the skeleton on '" + gameObject().Path() + "' has no data");
  const std::shared_ptr<const SkeletonData>& data = skeletonData.shared();
  skeleton_ = Skeleton(data);
  state_ = AnimationState();
  state_.Bind(data, SkeletonName());
  initialized_ = true;
  if (!animationName.empty()) state_.SetAnimation(0, animationName, loop);
  // Shows the pose at time 0 before the first Update; attachment keys at 0 wait for that update.
  state_.Apply(skeleton_);
}

// Lets other scripts use the component before its Awake has run.
void SkeletonAnimation::EnsureInitialized() {
  if (!initialized_) Initialize(false);
}

Skeleton& SkeletonAnimation::skeleton() {
  EnsureInitialized();
  return skeleton_;
}

AnimationState& SkeletonAnimation::state() {
  EnsureInitialized();
  return state_;
}

TrackEntry& SkeletonAnimation::PlayAnimation(int track, std::string_view name, bool loopIt) {
  TrackEntry& entry = state().SetAnimation(track, name, loopIt);
  if (Trace::Enabled())
    Trace::Emit("animation", {{"path", gameObject().Path()}, {"track", track}, {"name", name}, {"loop", loopIt}});
  return entry;
}

void SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
  Skeleton& pose = skeleton();
  pose.SetAttachment(pose.GetSlot(slot, SkeletonName()), attachment, SkeletonName());
  if (Trace::Enabled())
    Trace::Emit("attach", {{"path", gameObject().Path()}, {"slot", slot}, {"attachment", attachment}});
}

void SkeletonAnimation::ClearSlot(std::string_view slot) { SetAttachment(slot, ""); }

void SkeletonAnimation::Awake() {
  // A setup already made through skeleton() or state() is kept; rebuilding would drop animations
  // started since.
  if (!initialized_) Initialize(false);
}

// A timeScale of 0 still runs the update with a step of 0, so the pose is applied again and a
// first update still fires keys at 0.
void SkeletonAnimation::Update() { state_.Update(Time::deltaTime() * timeScale, skeleton_); }

MARBLE_COMPONENT(SkeletonAnimation)

}  // namespace marble::engine
