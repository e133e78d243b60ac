#pragma once
// Lays out the level list: one copy of a button template per level template, numbered from 1,
// in pages of columns × rows. Each button calls PanelListLevel.Level with its 0-based index. The
// list opens on the page of the level being played, with that level marked, the levels up to the
// furthest stored one drawn as reached and the ones beyond it as still ahead (all can be chosen).
// A page arrow shows only where there is a page to go to.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/rich_text.h"

namespace marble {

class SpawnLevel;

class LevelButtonGrid : public Component {
 public:
  static void Reflect(Reflector<LevelButtonGrid>& r);

  enum class Mark { Current, Reached, Ahead };

  void NextPage();
  void PreviousPage();
  // How the button of `level` is drawn now.
  Mark MarkOf(std::int32_t level) const;
  std::int32_t page() const { return page_; }
  std::int32_t pageCount() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowPage(std::int32_t page);
  void MarkLevels();

  Ref<SpawnLevel> spawner;       // whose level list is offered
  Ref<GameObject> list;          // the object with the PanelListLevel the buttons call
  Ref<GameObject> buttonTemplate;  // a hidden button with a RichTextLabel on it or a child
  Ref<RichTextLabel> pageLabel;  // "2 / 7"
  Ref<GameObject> previousButton, nextButton;
  std::string currentSprite, reachedSprite, aheadSprite;
  std::int32_t columns = 4;
  std::int32_t rows = 5;
  Vec2 firstButton{-360, 520};  // canvas position of the top-left button, relative to this object
  Vec2 spacing{240, 240};

  std::vector<Ref<GameObject>> buttons_;
  std::int32_t page_ = 0;
};

}  // namespace marble
