#pragma once
// One shipped level in the shipped game scene: the level's template, skeletons and clips come from
// data/, as the player gets them, and it is the only level in the list. A finger drags, taps and
// rubs its pieces by their paths below the level's root.

#include <string>
#include <vector>

#include "levels/vocabulary.h"
#include "tests/support/game_scene_fixture.h"

namespace marble::testing {

// The shipped templates in play order ("drag0a", "dg", ...), read from the level list.
std::vector<std::string> ShippedLevels();

class LevelFixture : public GameSceneFixture {
 protected:
  // Opens the game on the shipped template "levels/<name>" and lets its pieces take their first
  // frame. The templates `after` follow it in the level list; the screen has that many pixels when
  // a size is given.
  void OpenLevel(const std::string& name, const std::vector<std::string>& after = {}, int screenWidth = 0,
                 int screenHeight = 0);

  // The level's root and what lies below it.
  engine::GameObject& root() const;
  engine::GameObject& Part(const std::string& path) const;
  engine::Vec3 At(const std::string& path) const { return Part(path).transform().position(); }
  template <class T>
  T& PartComponent(const std::string& path) const {
    T* found = Part(path).GetComponent<T>();
    if (!found) throw std::runtime_error("no " + engine::ShortTypeName(typeid(T)) + " on '" + path + "'");
    return *found;
  }
  // The drag piece on `path`, the script of whatever kind on it, and its class's count.
  DragPiece& Piece(const std::string& path) const { return PartComponent<DragPiece>(path); }
  LevelScript& Script(const std::string& path) const { return PartComponent<LevelScript>(path); }
  std::int32_t CountOf(const std::string& path) const { return Script(path).ClassCount(); }

  // The finger presses the piece, moves it to `world` over a few frames and lets go there; the
  // release lands in the frame after.
  void DragTo(const std::string& piece, engine::Vec3 world);
  void Drag(const std::string& piece, const std::string& target) { DragTo(piece, At(target)); }
  // Drops `piece` on `target` and lets any glide finish (half a second).
  void Place(const std::string& piece, const std::string& target);
  // Runs frames until `piece` has landed and hidden itself; fails the test if it never does.
  void UntilArrived(const std::string& piece);
  // Drops `piece` on `target` and runs frames only until it has landed.
  void PlaceAndArrive(const std::string& piece, const std::string& target);
  void Tap(const std::string& path);
  // Presses `path` and holds it for `frames` frames, rubbing to and fro.
  void Rub(const std::string& path, int frames);

  bool won() const { return controller().IsLevelWon(); }
  // How often the sound effect `clip` ("khopVao") has played.
  int Sounds(const std::string& clip) const;
  // The error lines logged so far, leaving out the root's version lines, which are no faults.
  std::vector<std::string> Faults() const;
  // The names of the animations played on the skeleton at `path`, in order.
  std::vector<std::string> AnimationsPlayed(const std::string& path) const;
  // Whether slot `slot` of the skeleton at `path` shows `attachment` ("" for nothing).
  std::string Showing(const std::string& path, const std::string& slot) const;
  // Where a world point shows on the screen, for a test that moves the finger itself.
  engine::Vec2 OnScreen(engine::Vec3 world) const;
};

}  // namespace marble::testing
