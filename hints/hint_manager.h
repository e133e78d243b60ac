#pragma once
// The hint steps of one level: up to four ordered steps, each with a pointer object that shows
// what to do next. Nothing shows until a hint is granted; from then on the pointer of the first
// step still open is shown, and the level's pieces move it on as they complete steps.

#include "platform/engine.h"

namespace marble {

class HintManager : public Component {
 public:
  static void Reflect(Reflector<HintManager>& r);

  // The manager of the level created last. A destroyed level's manager reads as empty.
  static Ref<HintManager>& Instance() { return instance; }

  Action m_Hint;  // the hint request; invoked by the gameplay panel when a hint is granted
  bool isHint = false;
  bool isHint1 = true, isHint2 = true, isHint3 = true, isHint4 = true;

  // Grants the hint and shows the first open step, using the check that fits the number of
  // pointer objects the level has.
  void CallHint();
  void CheckHint();    // three-step levels
  void CheckHint_1();  // one-step levels
  void CheckHint_2();  // two-step levels
  void CheckHint_4();  // four-step levels

  // Whether step `step` (1 to 4) has its pointer object.
  bool HasPointer(int step) const;
  // Step `step`'s pointer object (1 to 4); null when it has none.
  GameObject* Pointer(int step) const;

 protected:
  void Awake() override { instance = this; }
  void Start() override;

 private:
  // Shows the pointers of the first `steps` steps by the rule: a step's pointer shows when it is
  // open and every earlier one is done.
  void ShowFirstOpen(int steps);

  static inline Ref<HintManager> instance;
  Ref<GameObject> hint1, hint2, hint3, hint4;
};

}  // namespace marble
