#pragma once
// Work a service has promised for later: each piece runs on the main thread, at the posted-work
// step of the first frame that is `seconds` of real time past the moment it was added. While any
// is left the list looks again every frame; once the owner is gone, a posted look finds nothing.

#include <functional>
#include <memory>
#include <vector>

namespace marble::engine {

class DueWork {
 public:
  DueWork() = default;
  ~DueWork() { *alive_ = false; }
  DueWork(const DueWork&) = delete;
  DueWork& operator=(const DueWork&) = delete;

  void After(double seconds, std::function<void()> work);
  bool empty() const { return due_.empty(); }

 private:
  void Watch();
  void RunDue();

  struct Due {
    double at;
    std::function<void()> work;
  };
  std::vector<Due> due_;
  bool watching_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace marble::engine
