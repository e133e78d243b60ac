#pragma once
// The state of something that completes over several frames (a scene load, a web request).

namespace marble::engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

  void Report(float progress) { progress_ = progress; }
  void Finish(bool failed = false) {
    done_ = true;
    failed_ = failed;
    if (!failed) progress_ = 1;
  }

 private:
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool allowActivation_ = true;
};

}  // namespace marble::engine
