#pragma once
// Skeletal characters. A skeleton is a list of slots in drawing order; each slot shows one of the
// skeleton's attachments (a sprite) at its own placement, or nothing. Animations move, turn, scale
// and tint slots and swap their attachments over time; they play on numbered tracks, looped or
// once, and a once-played animation calls its completion handler when it ends.
//
// data/skeletons/<name>.json is a SkeletonData record:
//
//   {"asset": "SkeletonData", "fields": {
//     "attachments": {"body": "sprites/boy/body", "hat": "sprites/items/hat"},
//     "slots": [{"name": "body", "attachment": "body"},
//               {"name": "TurnOn-hat", "attachment": "hat", "position": [0, 1.8]}],
//     "animations": {"idle": {"duration": 1.2, "timelines": [
//       {"slot": "body", "offset": [{"time": 0, "value": [0, 0]}, {"time": 0.6, "value": [0, 0.1]},
//                                   {"time": 1.2, "value": [0, 0]}]}]}}}}
//
// Offsets add to the slot's placement, rotations (degrees) add to its turn, scales multiply its
// scale and colours replace its tint, each interpolated linearly between keys; attachment keys
// switch the slot's picture when the animation passes them ("" shows nothing).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace marble::engine {

struct SlotData {
  static void Reflect(Reflector<SlotData>& r);
  std::string name;
  std::string attachment;  // shown in the setup pose; "" for none
  Vec2 position{0, 0};     // from the skeleton's origin, in its object's units
  float rotation = 0;      // degrees, counter-clockwise
  Vec2 scale{1, 1};
  Color color;
};

struct Vec2Key {
  static void Reflect(Reflector<Vec2Key>& r);
  float time = 0;
  Vec2 value;
};

struct FloatKey {
  static void Reflect(Reflector<FloatKey>& r);
  float time = 0;
  float value = 0;
};

struct ColorKey {
  static void Reflect(Reflector<ColorKey>& r);
  float time = 0;
  Color value;
};

struct AttachmentKey {
  static void Reflect(Reflector<AttachmentKey>& r);
  float time = 0;
  std::string name;  // "" for none
};

struct SlotTimeline {
  static void Reflect(Reflector<SlotTimeline>& r);
  std::string slot;
  std::vector<Vec2Key> offset;
  std::vector<FloatKey> rotation;
  std::vector<Vec2Key> scale;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
};

struct AnimationData {
  static void Reflect(Reflector<AnimationData>& r);
  float duration = 1;  // seconds
  std::vector<SlotTimeline> timelines;
};

struct SkeletonData {
  static void Reflect(Reflector<SkeletonData>& r);
  std::map<std::string, std::string> attachments;  // attachment name → sprite asset name
  std::vector<SlotData> slots;                     // drawing order, first at the back
  std::map<std::string, AnimationData> animations;

  // Refuses, naming the file, slots, attachments and keys that do not fit together.
  void Validate(const std::string& file) const;
  const SlotData* FindSlot(std::string_view name) const;
  bool HasAttachment(std::string_view name) const { return attachments.find(std::string(name)) != attachments.end(); }
  bool HasAnimation(std::string_view name) const { return animations.find(std::string(name)) != animations.end(); }
};

// A slot as it is now: what it shows and where.
struct Slot {
  const SlotData* data = nullptr;
  std::string attachment;  // "" when it shows nothing
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Color color;
  const std::string& name() const { return data->name; }
};

// The live pose of one skeleton component.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);
  const SkeletonData* data() const { return data_.get(); }
  const std::vector<Slot>& slots() const { return slots_; }

  // Every slot back at its placement, showing its default attachment.
  void SetToSetupPose();
  // Placement and tint back to the setup pose, keeping what each slot shows.
  void ResetPlacement();
  Slot* FindSlot(std::string_view name);
  // Raise EngineError naming the skeleton when the slot or the attachment does not exist.
  Slot& GetSlot(std::string_view name, std::string_view skeletonName);
  void SetAttachment(Slot& slot, std::string_view attachment, std::string_view skeletonName);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Slot> slots_;
};

// One animation playing on one track.
class TrackEntry {
 public:
  TrackEntry(const AnimationData& animation, std::string name, bool loop)
      : animation_(&animation), name_(std::move(name)), loop_(loop) {}
  const std::string& animationName() const { return name_; }
  const AnimationData& animation() const { return *animation_; }
  bool loop() const { return loop_; }
  float trackTime() const { return time_; }
  bool complete() const { return completed_; }
  // Called once when a once-played animation reaches its end.
  void SetCompleteHandler(std::function<void()> handler) { onComplete_ = std::move(handler); }

 private:
  friend class AnimationState;
  const AnimationData* animation_;
  std::string name_;
  bool loop_;
  float time_ = 0;
  bool begun_ = false;  // keys at 0 fire once, on the first update
  bool completed_ = false;
  std::function<void()> onComplete_;
};

class AnimationState {
 public:
  // Raises EngineError naming the skeleton when there is no animation of that name.
  TrackEntry& SetAnimation(int track, std::string_view name, bool loop);
  void ClearTracks() { tracks_.clear(); }
  TrackEntry* GetCurrent(int track);
  bool empty() const { return tracks_.empty(); }

  // Moves every track on by `seconds` and poses the skeleton; completion handlers run here.
  void Update(float seconds, Skeleton& skeleton);
  // Poses the skeleton for the tracks' current times without moving them on.
  void Apply(Skeleton& skeleton) const;

  void Bind(std::shared_ptr<const SkeletonData> data, std::string name) {
    data_ = std::move(data);
    name_ = std::move(name);
  }

 private:
  static void FireAttachmentKeys(const TrackEntry& entry, float from, float to, bool includeFrom, Skeleton& skeleton);
  std::shared_ptr<const SkeletonData> data_;
  std::string name_;
  std::map<int, std::shared_ptr<TrackEntry>> tracks_;  // a handler may replace its own entry
};

// A skeletal character on a scene object. It is drawn with the object's placement and sorting
// order; `timeScale` 0 holds it still.
class SkeletonAnimation : public Renderer {
 public:
  static void Reflect(Reflector<SkeletonAnimation>& r);

  Asset<SkeletonData> skeletonData;
  std::string animationName;  // played on track 0 when the skeleton is set up; "" for none
  bool loop = true;
  float timeScale = 1;
  Color color;

  // Rebuilds the skeleton and the animation state from the data.
  void Initialize(bool overwrite);
  Skeleton& skeleton();
  AnimationState& state();
  const Skeleton& skeleton() const { return skeleton_; }

  // The level scripts' vocabulary, each reported to the trace.
  TrackEntry& PlayAnimation(int track, std::string_view name, bool loop);
  void SetAttachment(std::string_view slot, std::string_view attachment);
  void ClearSlot(std::string_view slot);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void EnsureInitialized();
  std::string SkeletonName() const { return skeletonData.name(); }
  Skeleton skeleton_;
  AnimationState state_;
  bool initialized_ = false;
};

}  // namespace marble::engine
