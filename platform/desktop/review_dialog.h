#pragma once
// The in-app review service in the desktop window. A request is answered after a short while, as
// a store's is; the sheet is a modal dialog with the five ratings and "Not now". Like a phone's
// review sheet it takes the game's focus while it is up and gives it back when it closes. The
// choice goes to the trace and the log; nothing is sent anywhere.
//
// The dialog waits for the player, so it is shown between frames, from the front end's loop.

#include <SDL2/SDL.h>

#include <functional>
#include <utility>

#include "platform/engine.h"
#include "platform/review.h"

namespace marble::desktop {

class ReviewDialog : public engine::ReviewBackend {
 public:
  // How the dialog is put to the player, in SDL_ShowMessageBox's form: 0 and the id of the
  // button chosen (-1 when the dialog was closed without one), or a negative result when no
  // dialog can be shown. Tests answer in the player's place.
  using Ask = std::function<int(const SDL_MessageBoxData* dialog, int* chosen)>;

  explicit ReviewDialog(SDL_Window* parent, Ask ask = SDL_ShowMessageBox) : parent_(parent), ask_(std::move(ask)) {}

  engine::ReviewAnswer AnswerRequest() override { return {kAnswerSeconds, engine::ReviewErrorCode::NoError}; }
  void ShowSheet(std::function<void(engine::ReviewChoice)> closed) override { pending_ = std::move(closed); }

  // Shows the sheet the game launched since the last call, if any, and waits for the player.
  void ShowPending(engine::Engine& engine);

 private:
  static constexpr double kAnswerSeconds = 0.6;
  SDL_Window* parent_;
  Ask ask_;
  std::function<void(engine::ReviewChoice)> pending_;
};

}  // namespace marble::desktop
