#pragma once
// The rate prompt, shown over level 5 with the pieces held. Its rate button runs the store's
// in-app review: a second's pause, a request for a review flow and, when that succeeds, the
// store's sheet; the prompt closes once the sheet is done, whatever the player chose there. A
// request that fails leaves the prompt up without a word, so the player can still close it.
//
// One review runs at a time: a second press meanwhile only clicks, so the sheet is never shown
// twice. Closing the prompt ends a review still waiting for its answer, so no sheet comes up
// after the prompt has gone and nothing clears the input block later behind another panel.

#include <memory>

#include "platform/engine.h"
#include "platform/review.h"

namespace marble {

class PanelRate : public Component {
 public:
  static void Reflect(Reflector<PanelRate>& r);

  void OnRateButton();
  void ExitRate();
  bool isReviewing() const { return reviewing_; }

 protected:
  void Start() override { reviewManager_ = std::make_unique<ReviewManager>(); }
  // Hiding the panel stops its routine.
  void OnDisable() override { reviewing_ = false; }

 private:
  Routine review();
  void Close();

  std::unique_ptr<ReviewManager> reviewManager_;
  std::shared_ptr<ReviewInfo> playReviewInfo_;  // held between the request and the launch only
  bool reviewing_ = false;
};

}  // namespace marble
