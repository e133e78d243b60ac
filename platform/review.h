#pragma once
// The in-app review service: the store's own rating sheet, reached in two steps as on a phone. A
// client requests a review flow, an operation that ends with the review information or an error
// code; then it launches the flow with that information, an operation that ends when the sheet is
// closed. The game never learns what the player chose. The stand-ins put the choice in the trace
// and the log, and send nothing anywhere.
//
// A platform service (platform/engine/service.h): the service answers through the backend a
// front end installs (the desktop window's dialog), else through its headless default, which
// behaves like the real service (an answer takes a while, the sheet stays up a while) and which
// the headless runner scripts. Answers reach the game on the main thread, at the posted-work step
// of the frame in which they are due.
//
//   auto request = client.RequestReviewFlow();
//   co_await WaitUntil([r = request.get()] { return r->isDone(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/due_work.h"
#include "platform/engine/service.h"

namespace marble::engine {

class Engine;

// Anything but NoError is a failure; the runner may script any other code.
enum class ReviewErrorCode : std::int32_t {
  NoError = 0,
  PlayStoreNotFound = -1,
  InvalidRequest = -2,
  InternalError = -100,
};

// What the player did on the sheet: a rating of 1 to 5 stars, or 0 for "Not now".
struct ReviewChoice {
  std::int32_t stars = 0;
};

// The handle a successful request gives; it launches one flow.
class ReviewInfo {};

class ReviewService;

// An answer that arrives later.
class ReviewOperation {
 public:
  bool isDone() const { return done_; }
  ReviewErrorCode error() const { return error_; }
  // The review information of a request that succeeded; empty otherwise.
  const std::shared_ptr<ReviewInfo>& result() const { return info_; }

 private:
  friend class ReviewService;
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  std::shared_ptr<ReviewInfo> info_;
};

// How a backend answers a request: after how long, and with what code.
struct ReviewAnswer {
  double seconds = 0.3;
  ReviewErrorCode code = ReviewErrorCode::NoError;
};

class ReviewBackend {
 public:
  virtual ~ReviewBackend() = default;
  virtual ReviewAnswer AnswerRequest() = 0;
  // Shows the sheet. The backend calls `closed` on the main thread once the player is done, or
  // asks the service to after a while (ReviewService::After).
  virtual void ShowSheet(std::function<void(ReviewChoice)> closed) = 0;
};

// What the headless default does, as the runner scripts it.
struct ReviewScript {
  ReviewAnswer answer;      // 0.3 s, no error, unless scripted
  double sheetSeconds = 2;  // how long the sheet stays up
  ReviewChoice choice;      // what the player picks there ("Not now" unless scripted)
};

class ReviewService : public PlatformService<ReviewBackend> {
 public:
  // The service of the running engine.
  static ReviewService& Current();

  ReviewService();
  ~ReviewService() override;

  // The headless default's answers, the sheet's time and the player's choice there.
  ReviewScript& script() { return script_; }

  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  // Launches the flow a request gave; information that was already used, or none, fails at once
  // with InvalidRequest.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);

  // Runs `work` on the main thread, at the posted-work step of the first frame `seconds` of real
  // time from now.
  void After(double seconds, std::function<void()> work);

 private:
  ReviewScript script_;
  DueWork due_;
  std::vector<std::shared_ptr<ReviewInfo>> unused_;  // requests answered and not yet launched
};

// The client the game holds: made once, used for every request.
class ReviewManager {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() { return ReviewService::Current().RequestReviewFlow(); }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
    return ReviewService::Current().LaunchReviewFlow(info);
  }
};

}  // namespace marble::engine
