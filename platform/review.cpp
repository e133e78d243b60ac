/*
 * Runs the two-step review flow on delayed work. A request asks the backend for a delay and a
 * code, and the delayed callback fills in the operation the caller already holds; on success it
 * also records a new ReviewInfo in unused_. A launch must present one of those records, uses it
 * up, and finishes its operation when the backend reports the sheet closed.
 */
#include "platform/review.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/engine/json.h"

namespace marble::engine {

namespace {

void Report(const nlohmann::json& fields, const std::string& line) {
  if (Trace::Enabled()) Trace::Emit("review", fields);
  Debug::Log("In-app review: " + line);
}

std::string Said(ReviewChoice choice) {
  if (choice.stars <= 0) return "the player chose \"Not now\"";
  return "the player gave " + std::to_string(choice.stars) + (choice.stars == 1 ? " star" : " stars") +
         "; nothing is sent anywhere";
}

// The headless default: answers and a sheet that take the scripted time. Like a phone's sheet, and
// the window's dialog, it takes the game's focus while it is up and gives it back before the game
// hears that it closed.
class HeadlessReview final : public ReviewBackend {
 public:
  explicit HeadlessReview(ReviewService& service) : service_(service) {}
  ReviewAnswer AnswerRequest() override { return service_.script().answer; }
  void ShowSheet(std::function<void(ReviewChoice)> closed) override {
    const ReviewScript& script = service_.script();
    Engine::Current().SetFocus(false);
    // The choice is copied when the sheet opens, so scripting another one while it is up affects
    // the next sheet.
    service_.After(script.sheetSeconds, [closed = std::move(closed), choice = script.choice] {
      Engine::Current().SetFocus(true);
      closed(choice);
    });
  }

 private:
  ReviewService& service_;
};

}  // namespace

// The base is built before script_ and due_ exist, so the backend may only store the reference
// here; HeadlessReview reads the script later, when called.
ReviewService::ReviewService() : PlatformService(std::make_unique<HeadlessReview>(*this)) {}
ReviewService::~ReviewService() = default;

ReviewService& ReviewService::Current() { return Engine::Current().Service<ReviewService>(); }

std::shared_ptr<ReviewOperation> ReviewService::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewOperation>();
  const ReviewAnswer answer = backend().AnswerRequest();
  Report({{"step", "request"}}, "a review flow was requested");
  // Capturing the operation keeps it alive until the answer is due, even if the caller drops it.
  After(answer.seconds, [this, operation, code = answer.code] {
    operation->done_ = true;
    operation->error_ = code;
    if (code == ReviewErrorCode::NoError) {
      operation->info_ = std::make_shared<ReviewInfo>();
      unused_.push_back(operation->info_);
    }
    const auto number = static_cast<std::int32_t>(code);
    Report({{"step", "answer"}, {"code", number}},
           code == ReviewErrorCode::NoError ? "the request succeeded"
                                            : "the request failed with code " + std::to_string(number));
  });
  return operation;
}

std::shared_ptr<ReviewOperation> ReviewService::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
  auto operation = std::make_shared<ReviewOperation>();
  const auto unused = std::find(unused_.begin(), unused_.end(), info);
  if (!info || unused == unused_.end()) {
    operation->done_ = true;
    operation->error_ = ReviewErrorCode::InvalidRequest;
    Report({{"step", "launch"}, {"code", static_cast<std::int32_t>(operation->error_)}},
           "a launch without fresh review information was refused");
    return operation;
  }
  // Erased before the sheet opens, so a second launch with the same information is refused even
  // while the first sheet is still up.
  unused_.erase(unused);
  Report({{"step", "launch"}}, "the review sheet is shown");
  // error_ stays NoError for any choice, so 0 stars and 5 stars look the same to the game.
  backend().ShowSheet([operation](ReviewChoice choice) {
    operation->done_ = true;
    Report({{"step", "closed"}, {"stars", choice.stars}}, Said(choice));
  });
  return operation;
}

void ReviewService::After(double seconds, std::function<void()> work) { due_.After(seconds, std::move(work)); }

}  // namespace marble::engine
