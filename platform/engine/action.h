#pragma once
// A parameterless multicast callback: handlers run in the order they were added. Callers invoke it
// only when it is set, as in `if (m_WinAction) m_WinAction();`.

#include <functional>
#include <utility>
#include <vector>

namespace marble::engine {

class Action {
 public:
  void Add(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  void Clear() { handlers_.clear(); }
  explicit operator bool() const { return !handlers_.empty(); }

  void operator()() const {
    const auto handlers = handlers_;  // a handler may add more; they run from the next call on
    for (const auto& handler : handlers) handler();
  }

 private:
  std::vector<std::function<void()>> handlers_;
};

}  // namespace marble::engine
