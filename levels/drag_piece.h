#pragma once
// The mechanic every level piece is built on, written once: the piece follows the finger, and
// when it is let go near its target it glides onto it and counts as placed; anywhere else it
// glides back home. A level class says only how it differs, as a table in the words of
// levels/vocabulary.h; the virtual moments below are for what a table cannot say.
//
// docs/levels.md walks through adding a level.

#include <cstdint>
#include <string>

#include "hints/hint_manager.h"
#include "levels/level_needs.h"
#include "platform/engine.h"
#include "platform/skeleton.h"

namespace marble {

class GameController;

class DragPiece : public Component {
 public:
  // ---- from the scene data --------------------------------------------------------------------
  Ref<GameObject> obj;     // the item tested and moved at release; normally the piece itself
  Ref<GameObject> objFit;  // the target it must be dropped on
  float dis = 0.5f;        // the snap distance, world units
  Ref<SpriteRenderer> sprite;  // drawn at layerUp while held, at layerDown once let go
  std::int32_t layerDown = 0;
  std::int32_t layerUp = 0;
  Ref<HintManager> hintManager;

  // ---- kept by the mechanic -------------------------------------------------------------------
  Vec3 screenPoint;  // the piece on the screen at the press; z is its depth
  Vec3 offset;       // piece minus finger, in the world, fixed at the press
  Vec3 curPosition;  // where the last drag frame put the piece
  Vec3 _initPos;     // home: obj's world position on the first frame
  bool isDrag = true;

  static constexpr float kGlideSpeed = 2.5f;

  // The number of pieces of this piece's class placed so far; one counter per class.
  virtual std::int32_t& ClassCount() = 0;
  // Lists what the script asks of the data; `marble lint` reports what is missing.
  virtual void DescribeNeeds(LevelNeeds& needs) const;

  // Invokes the game controller's win action, when there is one. Called by name after a delay.
  void WaitWin();
  // Invokes the win action at once, when there is one.
  void WinNow();
  // Hint step `step` is done; then the level's check shows the next pointer.
  void Step(int step, void (HintManager::*check)());
  // Glide `Target` onto `TargetPos` (x and y; the piece keeps its depth). The first one then runs
  // the arrival.
  Routine SmoothMoveWin(Transform& Target, Vec3 TargetPos, float Speed);
  Routine SmoothMoveBack(Transform& Target, Vec3 TargetPos, float Speed);
  // Rebuilds the skeleton, plays `name` looped on track 1 and shows the setup pose.
  static void LoadAnim(SkeletonAnimation& animCurrent, const std::string& name);
  // Plays `name` looped on track 1.
  static void LoadAnimName(SkeletonAnimation& animCurrent, const std::string& name);

 protected:
  // The base fields and WaitWin, for every level class's Reflect.
  template <class T>
  static void ReflectPiece(Reflector<T>& r) {
    r.field("obj", &DragPiece::obj)
        .field("objFit", &DragPiece::objFit)
        .field("dis", &DragPiece::dis)
        .field("sprite", &DragPiece::sprite)
        .field("layerDown", &DragPiece::layerDown)
        .field("layerUp", &DragPiece::layerUp)
        .field("hintManager", &DragPiece::hintManager)
        .method("WaitWin", &DragPiece::WaitWin);
  }

  // ---- the moments, the same for every class ---------------------------------------------------
  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // ---- what a level class may change -----------------------------------------------------------
  // The class's own creation steps, after the common ones.
  virtual void SetUp() {}
  // Whether the first frame sets the class's count to 0 (not for a piece shown mid-level).
  virtual bool ResetsCount() const { return true; }
  // An extra gate on all three touch moments (another class's count, a second flag).
  virtual bool TouchOpen() const { return true; }
  // Whether the piece is raised to layerUp while held.
  virtual bool UsesSortingRaise() const { return true; }
  // Whether the release places the piece.
  virtual bool Accepts() { return WithinReach(); }
  // Whether a placed piece adds to the class's count.
  virtual bool Counts() const { return true; }
  // After an accepted release has been counted (levels whose goal is tested at release).
  virtual void Accepted() {}
  // The arrival on the target: role actions, goal test, then the piece disappears.
  virtual void Arrive();
  virtual void RoleArrival() {}
  virtual void Goal() {}

  // ---- helpers for level classes ---------------------------------------------------------------
  // obj and objFit closer than `dis` (all three axes).
  bool WithinReach() const;
  static GameController& Controller();
  enum class Sound { PickUp, SnapIn, SendBack };
  static void PlaySound(Sound sound);

 private:
  bool InputBlocked() const;
  Routine Glide(Transform& Target, Vec3 TargetPos, float Speed, bool arrive);
  Vec3 FingerInWorld() const;
};

}  // namespace marble
