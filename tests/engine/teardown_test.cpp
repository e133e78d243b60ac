// Tearing down part of a busy scene: whatever goes takes its pending routines and deferred calls
// along, at once, and what stays keeps every one of its own.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// How many routine bodies of Busy components are still held (a stopped routine frees its body).
int& BusyBodiesHeld() {
  static int held = 0;
  return held;
}

struct HeldBody {
  HeldBody() { ++BusyBodiesHeld(); }
  ~HeldBody() { --BusyBodiesHeld(); }
  HeldBody(const HeldBody&) = delete;
  HeldBody& operator=(const HeldBody&) = delete;
};

// Keeps a routine ticking every frame, one that ends by itself, a call due every frame and one
// due much later.
class Busy : public Component {
 public:
  static void Reflect(Reflector<Busy>& r) { r.method("Call", &Busy::Call).method("Later", &Busy::Later); }
  void Start() override {
    StartCoroutine(Ticking());
    StartCoroutine(Brief());
    Invoke("Call", 0.01);
    Invoke("Later", 60);
  }
  void Call() {
    ++calls;
    Invoke("Call", 0.01);
  }
  void Later() { ++calls; }
  Routine Ticking() {
    HeldBody held;
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine Brief() {
    HeldBody held;
    co_await NextFrame{};
  }
  int ticks = 0, calls = 0;
};
MARBLE_COMPONENT(Busy)

class EngineTeardownTest : public EngineFixture {
 protected:
  static constexpr int kCrates = 24;
  static std::string Crate(int i) { return "Crate" + std::to_string(i); }

  // Crates, each busy, with a busy lid.
  void OpenCrates() {
    std::string objects = "[";
    for (int i = 0; i < kCrates; ++i)
      objects += std::string(i ? ", " : "") + R"({"name": ")" + Crate(i) +
                 R"(", "components": [{"type": "Busy"}], "children": [{"name": "Lid", "components": [{"type": "Busy"}]}]})";
    Open(objects + "]");
    Frames(3);  // every brief routine has ended, so the lists hold finished entries too
  }

  // Every Busy of the crates, crate by crate, the crate's before its lid's.
  std::vector<Ref<Busy>> AllBusy() {
    std::vector<Ref<Busy>> all;
    for (int i = 0; i < kCrates; ++i) {
      all.emplace_back(&Get<Busy>(Crate(i)));
      all.emplace_back(&Get<Busy>(Crate(i) + "/Lid"));
    }
    return all;
  }
};

TEST_F(EngineTeardownTest, WhatIsDestroyedTakesItsRoutinesAndCallsAndTheRestKeepTheirs) {
  struct Case {
    const char* what;
    std::function<void(int crate)> destroy;  // for every other crate
    bool crateGoes, lidGoes;
  };
  const Case cases[] = {
      {"the crates", [this](int i) { Destroy(ObjectAt(Crate(i))); }, true, true},
      {"the crates' own components", [this](int i) { Destroy(Get<Busy>(Crate(i))); }, true, false},
      {"the lids", [this](int i) { Destroy(ObjectAt(Crate(i) + "/Lid")); }, false, true},
      {"the crates, each listed after its lid",
       [this](int i) {
         Destroy(ObjectAt(Crate(i) + "/Lid"));
         Destroy(ObjectAt(Crate(i)));
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenCrates();
    const std::vector<Ref<Busy>> all = AllBusy();
    EXPECT_EQ(BusyBodiesHeld(), 2 * kCrates) << "one ticking routine each";
    std::vector<bool> goes;
    for (int i = 0; i < kCrates; ++i) {
      goes.push_back(i % 2 == 0 && c.crateGoes);
      goes.push_back(i % 2 == 0 && c.lidGoes);
    }
    for (int i = 0; i < kCrates; i += 2) c.destroy(i);
    Frames(1);

    std::vector<int> ticks, calls;
    int staying = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
      EXPECT_EQ(!all[k], goes[k]) << k;
      if (goes[k]) continue;
      ++staying;
      ticks.push_back(all[k]->ticks);
      calls.push_back(all[k]->calls);
    }
    EXPECT_EQ(BusyBodiesHeld(), staying) << "the routines of what went are freed with it";

    Frames(2);
    for (std::size_t k = 0, s = 0; k < all.size(); ++k) {
      if (goes[k]) continue;
      EXPECT_EQ(all[k]->ticks, ticks[s] + 2) << k;
      EXPECT_EQ(all[k]->calls, calls[s] + 2) << k;
      EXPECT_TRUE(all[k]->IsInvoking("Call")) << k;
      EXPECT_TRUE(all[k]->IsInvoking("Later")) << k;
      ++s;
    }

    // What stays still reaches exactly its own routines and calls.
    for (std::size_t k = 0; k < all.size(); k += 3) {
      if (goes[k]) continue;
      all[k]->StopAllCoroutines();
      all[k]->CancelInvoke("Call");
      --staying;
    }
    EXPECT_EQ(BusyBodiesHeld(), staying);
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (goes[k]) continue;
      EXPECT_EQ(all[k]->IsInvoking("Call"), k % 3 != 0) << k;
      EXPECT_TRUE(all[k]->IsInvoking("Later")) << k;
    }
    EXPECT_TRUE(Errors().empty());
  }
}

}  // namespace
}  // namespace marble::enginetest
