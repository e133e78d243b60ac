#pragma once
// What every script on a level's pieces shares, whatever kind of piece it is (dragged, tapped,
// rubbed, a drag trigger, a decoy): the input block, the press sound, the hint steps, the win
// call, the class's counter, the contact it reacts to and what it asks of the scene data.
// The kinds themselves are in drag_piece.h and piece_kinds.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hints/hint_manager.h"
#include "levels/level_needs.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/skeleton.h"

namespace marble {

class GameController;

class LevelScript : public Component {
 public:
  Ref<HintManager> hintManager;
  // The piece still takes the finger; a piece clears it once it has done its job (snapped, fired,
  // tapped once), so it acts only once.
  bool isDrag = true;

  // The counter of the piece's class (or of the piece itself, for a class that counts per piece).
  virtual std::int32_t& ClassCount() = 0;
  // Lists what the script asks of the data; `marble lint` reports what is missing. A kind lists
  // its own needs; a class adds its own after calling its kind's.
  virtual void DescribeNeeds(LevelNeeds& needs) const;

  // Invokes the game controller's win action, when there is one. Called by name after a delay; a
  // class may put its own in its place (its registration wins over the base's).
  virtual void WaitWin();
  // Invokes the win action at once, when there is one.
  void WinNow();
  // The audio manager's effects that level scripts play.
  enum class Sound { PickUp, SnapIn, SendBack, FanFall };
  static void PlaySound(Sound sound);
  // Hint step `step` is done; then the level's check shows the next pointer.
  void Step(int step, void (HintManager::*check)());

  // The three touch moments, for the guards below.
  enum class Moment { Press, Drag, Release };

 protected:
  // The base fields and WaitWin, for every level class's Reflect.
  template <class T>
  static void ReflectScript(Reflector<T>& r) {
    r.field("hintManager", &LevelScript::hintManager).method("WaitWin", &LevelScript::WaitWin);
  }

  // The first frame: the counter starts from nothing (unless the piece says otherwise), then the
  // kind's and the class's own set-up.
  void Start() override;
  virtual void StartKind() {}
  // The class's own creation steps, after the common ones.
  virtual void SetUp() {}
  // Whether this piece zeroes its class's counter on its first frame. A piece that is shown only
  // in the middle of its level has its first frame then, and must not undo what is already placed.
  virtual bool ResetsCount() const { return true; }

  // ---- the guard ------------------------------------------------------------------------------
  // Whether the game's input block (a panel, the hand tutorial) holds this moment back. Some
  // classes ignore it at some moments; that is the class's choice.
  virtual bool HonoursInputBlock(Moment) const { return true; }
  // An extra gate on all three touch moments (another class's count, a second flag).
  virtual bool TouchOpen() const { return true; }
  // The game's input block, where the class honours it at this moment.
  bool GameBlocks(Moment moment) const;
  // The whole guard: the block, `isDrag` and the gate.
  bool InputBlocked(Moment moment) const;
  // Whether a press that passes the guard plays `vuotLen`: the dragged kinds do, the kinds that
  // act by themselves are silent.
  virtual bool PressSound() const { return true; }
  // A kind that does nothing on a press but its sound.
  void OnMouseDown() override;

  // ---- contacts -------------------------------------------------------------------------------
  // The contact a script reacts to: a collider whose object carries `tag` starts touching the
  // piece's, as a solid contact or (trigger) entering a trigger area. Declared once, it drives
  // both the reaction and lint's checks of the template (the tag exists, a body on one side).
  struct Contact {
    std::string_view tag;  // empty: the script reacts to no contact
    bool trigger = false;
  };
  virtual Contact ReactsTo() const { return {}; }
  // The declared contact has begun. No touch guard applies; a class tests what it needs.
  virtual void Touched(Collider2D& /*other*/) {}
  void OnCollisionEnter2D(Collider2D& other) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // ---- helpers for level classes ---------------------------------------------------------------
  static GameController& Controller();
  // Shows or hides every object of a list.
  static void SetActive(const std::vector<Ref<GameObject>>& objects, bool active);

  // The finger's point in the world at depth `z` in front of the main camera.
  static Vec3 FingerInWorld(float z);
  static Camera& MainCamera(const GameObject& asking);

 private:
  void React(Collider2D& other, bool trigger);
};

// The base of a level class built on a kind of piece other than the scripted drag piece
// (`LevelPiece`, levels/vocabulary.h): gives the class its own class-wide `count`, shared by every
// piece of that class and readable by other classes (`Drag20a::count`).
//
//   class Drag20b : public CountedPiece<Drag20b, TapPiece> { ... };
//   MARBLE_LEVEL(Drag20b)
template <class Level, class Kind>
class CountedPiece : public Kind {
 public:
  using Self = Level;
  static inline std::int32_t count = 0;
  std::int32_t& ClassCount() override { return count; }
};

// A counter of the piece's own, for a class that counts per piece. It starts from the value the
// scene data gives ("count") and no first frame resets it.
template <class Kind>
class PieceCounted : public Kind {
 public:
  std::int32_t count = 0;
  std::int32_t& ClassCount() override { return count; }

 protected:
  bool ResetsCount() const override { return false; }
};

}  // namespace marble
