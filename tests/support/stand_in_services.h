#pragma once
// Stand-ins for the ads manager and the analytics component, which the game scene does not carry
// yet: they record what the game asks of them. A test adds them to the running scene with Add().

#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble::testing {

class AdsManager : public Component {
 public:
  static void Reflect(Reflector<AdsManager>& r);
  static AdsManager& Add();
  void showIntertital() { calls.push_back("showIntertital"); }
  void LoadInter() { calls.push_back("LoadInter"); }
  std::vector<std::string> calls;
};

class HandleFireBase : public Component {
 public:
  static void Reflect(Reflector<HandleFireBase>& r);
  static HandleFireBase& Add();
  void LogEventWithString(const std::string& name) { events.push_back(name); }
  std::vector<std::string> events;
};

}  // namespace marble::testing
