#pragma once
// The mechanic every level piece is built on, written once: the piece follows the finger, and
// when it is let go near its target it glides onto it and counts as placed; anywhere else it
// glides back home. A level class says only how it differs, as a table in the words of
// levels/vocabulary.h; the virtual moments below are for what a table cannot say.
//
// The other kinds of piece (tapped, rubbed, drag triggers, decoys, bounded drags) share its base,
// levels/level_script.h. docs/levels.md walks through adding a level of each kind.

#include <cstdint>
#include <string>

#include "levels/level_script.h"

namespace marble {

class DragPiece : public LevelScript {
 public:
  // ---- from the scene data --------------------------------------------------------------------
  Ref<GameObject> obj;     // the item tested and moved at release; normally the piece itself
  Ref<GameObject> objFit;  // the target it must be dropped on
  float dis = 0.5f;        // the snap distance, world units
  Ref<SpriteRenderer> sprite;  // drawn at layerUp while held, at layerDown once let go
  std::int32_t layerDown = 0;
  std::int32_t layerUp = 0;

  // ---- kept by the mechanic -------------------------------------------------------------------
  Vec3 screenPoint;  // the piece on the screen at the press; z is its depth
  Vec3 offset;       // piece minus finger, in the world, fixed at the press
  Vec3 curPosition;  // where the last drag frame put the piece
  Vec3 _initPos;     // home: obj's world position on the first frame

  static constexpr float kGlideSpeed = 2.5f;

  void DescribeNeeds(LevelNeeds& needs) const override;

  // Glide `Target` onto `TargetPos` (x and y; the piece keeps its depth). The first one then runs
  // the arrival, the second the end of the way home.
  Routine SmoothMoveWin(Transform& Target, Vec3 TargetPos, float Speed);
  Routine SmoothMoveBack(Transform& Target, Vec3 TargetPos, float Speed);
  // Rebuilds the skeleton, plays `name` looped on track 1 and shows the setup pose.
  static void LoadAnim(SkeletonAnimation& animCurrent, const std::string& name);
  // Plays `name` looped on track 1.
  static void LoadAnimName(SkeletonAnimation& animCurrent, const std::string& name);

  // What a release does, once past the guards.
  enum class Release {
    Accept,         // snaps: `khopVao`, counted, glides onto the target, then the arrival
    AcceptInPlace,  // `khopVao`, counted, and the arrival at once where it was let go
    SendBack,       // `thaXuong`, `SentBack()`, glides home, then `ArrivedHome()`
    Leave,          // stays where it was let go, silent and still movable
  };

 protected:
  // The base fields and WaitWin, for every level class's Reflect.
  template <class T>
  static void ReflectPiece(Reflector<T>& r) {
    ReflectScript(r);
    r.field("obj", &DragPiece::obj)
        .field("objFit", &DragPiece::objFit)
        .field("dis", &DragPiece::dis)
        .field("sprite", &DragPiece::sprite)
        .field("layerDown", &DragPiece::layerDown)
        .field("layerUp", &DragPiece::layerUp);
  }

  // ---- the moments, the same for every class ---------------------------------------------------
  void StartKind() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // ---- what a level class may change -----------------------------------------------------------
  // After the guard of a press, before the sound (a sprite swap on press).
  virtual void Pressed() {}
  // Whether the piece is raised to layerUp while held.
  virtual bool UsesSortingRaise() const { return true; }
  // A gate on the release alone, before anything else: closed, the release does nothing at all,
  // and the piece stays where it was let go, still raised and movable.
  virtual bool ReleaseOpen() const { return true; }
  // What the release does; by default the accept rule decides between Accept and SendBack.
  virtual Release Decide() { return Accepts() ? Release::Accept : Release::SendBack; }
  // Whether the release places the piece.
  virtual bool Accepts() { return WithinReach(); }
  // Whether a placed piece adds to the class's count.
  virtual bool Counts() const { return true; }
  // After an accepted release has been counted (levels whose goal is tested at release).
  virtual void Accepted() {}
  // A refused release, as the glide home starts, and the end of that glide.
  virtual void SentBack() {}
  virtual void ArrivedHome() {}
  // The arrival on the target: role actions, goal test, then the piece disappears.
  virtual void Arrive();
  virtual void RoleArrival() {}
  virtual void Goal() {}

  // ---- helpers for level classes ---------------------------------------------------------------
  // obj and objFit closer than `dis` (all three axes).
  bool WithinReach() const;

 private:
  void Snap(bool glide);
  Routine Glide(Transform& Target, Vec3 TargetPos, float Speed, bool arrive);
};

}  // namespace marble
