/*
 * Puts a pending review sheet to the player as a blocking message box and passes the stars, or 0
 * for none, to the callback that ShowSheet stored. The engine loses focus just before the box
 * opens and regains it before the callback runs.
 */
#include "platform/desktop/review_dialog.h"

#include <array>
#include <string>

namespace marble::desktop {

namespace {

constexpr int kNotNow = 0;

}  // namespace

void ReviewDialog::ShowPending(engine::Engine& engine) {
  if (!pending_) return;
  // Taken out first, so a sheet launched from inside the callback is kept for the next call.
  const auto closed = std::move(pending_);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  pending_ = nullptr;

  // Buttons by the stars they give; SDL lays them out in this order.
  const std::array<SDL_MessageBoxButtonData, 6> buttons{{
      {0, 1, "1 star"},
      {0, 2, "2 stars"},
      {0, 3, "3 stars"},
      {0, 4, "4 stars"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 5, "5 stars"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNotNow, "Not now"},
  }};
  const std::string title = "Rate " + engine.app().productName;
  const std::string message = "Enjoying " + engine.app().productName +
                              "?\nHow many stars would you give it?\n\n(A stand-in for the store's review sheet: "
                              "your choice is only written to the log.)";
  const SDL_MessageBoxData dialog{SDL_MESSAGEBOX_INFORMATION, parent_, title.c_str(), message.c_str(),
                                  static_cast<int>(buttons.size()), buttons.data(), nullptr};

  engine.SetFocus(false);
  int chosen = kNotNow;
  if (ask_(&dialog, &chosen) != 0) {
    engine::Debug::LogError(std::string("In-app review: the dialog cannot be shown (") + SDL_GetError() +
                            "); taken as \"Not now\"");
    chosen = kNotNow;
  }
  if (chosen < 1 || chosen > 5) chosen = kNotNow;  // closed without a choice
  engine.SetFocus(true);
  closed(engine::ReviewChoice{chosen});
}

}  // namespace marble::desktop
