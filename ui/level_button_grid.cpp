/*
 * Builds one button per level from a template when it wakes and shows them a page at a time. Each
 * button calls Level on the level list panel with its own index. Whenever the grid is enabled it
 * refreshes the sprites from the current and the highest level and turns to the page of the
 * current one; paging afterwards only switches buttons on and off.
 */
#include "ui/level_button_grid.h"

#include <algorithm>

#include "core/game_data.h"
#include "core/spawn_level.h"
#include "ui/ui_controller.h"

namespace marble {

void LevelButtonGrid::Reflect(Reflector<LevelButtonGrid>& r) {
  r.field("spawner", &LevelButtonGrid::spawner)
      .field("list", &LevelButtonGrid::list)
      .field("buttonTemplate", &LevelButtonGrid::buttonTemplate)
      .field("pageLabel", &LevelButtonGrid::pageLabel)
      .field("previousButton", &LevelButtonGrid::previousButton)
      .field("nextButton", &LevelButtonGrid::nextButton)
      .field("currentSprite", &LevelButtonGrid::currentSprite)
      .field("reachedSprite", &LevelButtonGrid::reachedSprite)
      .field("aheadSprite", &LevelButtonGrid::aheadSprite)
      .field("columns", &LevelButtonGrid::columns)
      .field("rows", &LevelButtonGrid::rows)
      .field("firstButton", &LevelButtonGrid::firstButton)
      .field("spacing", &LevelButtonGrid::spacing)
      .method("NextPage", &LevelButtonGrid::NextPage)
      .method("PreviousPage", &LevelButtonGrid::PreviousPage);
}

// Rounds up, so a part-filled last page counts: 45 buttons at 20 a page give (45 + 19) / 20 = 3.
// With no buttons there is still one page, which keeps the clamp in ShowPage valid.
std::int32_t LevelButtonGrid::pageCount() const {
  const auto perPage = std::max(1, columns * rows);
  return std::max<std::int32_t>(1, (static_cast<std::int32_t>(buttons_.size()) + perPage - 1) / perPage);
}

void LevelButtonGrid::Awake() {
  if (columns < 1 || rows < 1) throw EngineError("WrongArgument: the level grid needs at least one column and row");
  const GameObject& original = *buttonTemplate;
  const auto levels = static_cast<std::int32_t>(spawner->dataLevel->entitys.size());
  const std::int32_t perPage = columns * rows;
  for (std::int32_t i = 0; i < levels; ++i) {
    GameObject& button = Engine::Current().Instantiate(original, &transform());
    button.set_name("Level" + std::to_string(i + 1));
    // The position restarts on every page, so pages lie on top of one another. With 4 columns and
    // 5 rows, index 22 gets slot 2: third column, top row.
    const std::int32_t slot = i % perPage;
    button.transform().SetLocalPosition(
        {firstButton.x + spacing.x * static_cast<float>(slot % columns),
         firstButton.y - spacing.y * static_cast<float>(slot / columns), 0});
    if (auto* label = button.GetComponentInChildren<RichTextLabel>(true)) label->SetText(std::to_string(i + 1));
    Button& press = *Ref<Button>(button.GetComponent<Button>());
    // Replaces any calls copied from the template. The index passed counts from 0, while the name
    // and the label count from 1.
    press.onClick = {ButtonCall{list, "PanelListLevel", "Level", i}};
    buttons_.push_back(&button);
  }
  ShowPage(0);
}

void LevelButtonGrid::OnEnable() {
  const std::int32_t perPage = columns * rows;
  // Guards the division below.
  if (perPage <= 0) return;
  MarkLevels();
  ShowPage(UiController::Instance().currentQuiz / perPage);
}

LevelButtonGrid::Mark LevelButtonGrid::MarkOf(std::int32_t level) const {
  // Tested first, since the current level usually lies within the reached range as well.
  if (level == UiController::Instance().currentQuiz) return Mark::Current;
  return level <= GameData::HighestQuiz ? Mark::Reached : Mark::Ahead;
}

void LevelButtonGrid::MarkLevels() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const Mark mark = MarkOf(static_cast<std::int32_t>(i));
    const std::string& sprite = mark == Mark::Current ? currentSprite : mark == Mark::Reached ? reachedSprite : aheadSprite;
    // A mark without a sprite name leaves the button's image as it is.
    if (!sprite.empty()) Ref<Image>(buttons_[i]->GetComponent<Image>())->SetSprite(sprite);
  }
}

void LevelButtonGrid::NextPage() { ShowPage(page_ + 1); }
void LevelButtonGrid::PreviousPage() { ShowPage(page_ - 1); }

void LevelButtonGrid::ShowPage(std::int32_t page) {
  // Clamping makes NextPage on the last page and PreviousPage on the first stay where they are.
  page_ = std::clamp(page, 0, pageCount() - 1);
  const std::int32_t perPage = columns * rows;
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->SetActive(static_cast<std::int32_t>(i) / perPage == page_);
  if (pageLabel) pageLabel->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
  if (previousButton) previousButton->SetActive(page_ > 0);
  if (nextButton) nextButton->SetActive(page_ < pageCount() - 1);
}

MARBLE_COMPONENT(LevelButtonGrid)

}  // namespace marble
