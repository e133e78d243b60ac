#pragma once
// The scene's own remote-configuration check: when created it checks the dependencies (its
// continuation runs on a worker thread), registers the defaults and fetches; after each
// successful fetch, once the fetched values are active, "maxCountToShowAds" decides `isRun`.
// `Fesh` shows while `isRun` is false.

#include <atomic>
#include <memory>

#include "platform/analytics.h"
#include "platform/engine.h"

namespace marble {

class MyFireBaseRemoteConfig : public Component {
 public:
  static void Reflect(Reflector<MyFireBaseRemoteConfig>& r);

  Ref<GameObject> Fesh;

  // Written on the remote configuration's worker, read here every frame.
  bool isRun() const { return isRun_->load(); }

  void FetchFireBase() { FetchDataAsync(); }
  void FetchDataAsync();
  void ShowData();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Shared with the worker, so a completion that ends after the scene closed writes nothing freed.
  std::shared_ptr<std::atomic<bool>> isRun_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace marble
