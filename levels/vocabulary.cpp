/*
 * Builds the steps of a level's script and runs them for a piece. Each word returns an Act that
 * pairs the deed with the data it needs, so the same table serves both play and lint. A piece
 * builds its script once, finds its role by its flags, and lets that role decide the turn, the
 * counting and the arrival. The acts hold pointers to the piece's fields and read them when they
 * run, so a script is valid only as long as the piece it was built from.
 */
#include "levels/vocabulary.h"

#include <algorithm>
#include <set>

#include "core/game_controller.h"
#include "platform/engine/reflection.h"

namespace marble {

namespace {

std::string FieldLabel(const ScriptedPiece& piece, const void* address, std::string_view fallback) {
  const std::string_view name = piece.FieldName(address);
  return std::string(name.empty() ? fallback : name);
}

void RunAll(const Acts& actions, ScriptedPiece& piece) {
  for (const Act& action : actions) action.run(piece);
}

// `needs` may be empty and is tested, since calling an empty function throws. `run` is called
// untested in RunAll, so an Act has to come with one.
void NeedsOfAll(const Acts& actions, const ScriptedPiece& piece, LevelNeeds& needs) {
  for (const Act& action : actions)
    if (action.needs) action.needs(piece, needs);
}

// Steps are returned in table order with duplicates kept; DescribeNeeds puts them in a set.
std::vector<int> StepsOf(const Acts& actions) {
  std::vector<int> steps;
  for (const Act& action : actions) steps.insert(steps.end(), action.hintSteps.begin(), action.hintSteps.end());
  return steps;
}

// A marker's `run` does nothing, so one placed in a list other than the arrival is harmless there.
// Only Arrive looks at the mark.
Act Marker(Act::Mark mark) {
  Act action;
  action.run = [](ScriptedPiece&) {};
  action.mark = mark;
  return action;
}

}  // namespace

// ---- the words ---------------------------------------------------------------------------------

const Act roleActions = Marker(Act::Mark::RoleActions);
const Act goalTest = Marker(Act::Mark::GoalTest);
const Act hideSelf{[](ScriptedPiece& piece) { piece.gameObject().SetActive(false); }, {}, {}};
const Act winNow{[](ScriptedPiece& piece) { piece.WinNow(); }, {}, {}};

Act hint(int step, void (HintManager::*check)()) {
  return {[step, check](ScriptedPiece& piece) { piece.Step(step, check); }, {}, {step}};
}

Act attach(SkeletonField skeleton, std::string slot) { return attach(skeleton, slot, slot); }

Act attach(SkeletonField skeleton, std::string slot, std::string attachment) {
  return {[skeleton, slot, attachment](ScriptedPiece&) { (*skeleton)->SetAttachment(slot, attachment); },
          [skeleton, slot, attachment](const ScriptedPiece&, LevelNeeds& needs) {
            needs.Attachment(*skeleton, slot, attachment);
          },
          {}};
}

Act clear(SkeletonField skeleton, std::vector<std::string> slots) {
  return {[skeleton, slots](ScriptedPiece&) {
            for (const std::string& slot : slots) (*skeleton)->ClearSlot(slot);
          },
          [skeleton, slots](const ScriptedPiece&, LevelNeeds& needs) {
            for (const std::string& slot : slots) needs.Slot(*skeleton, slot);
          },
          {}};
}

namespace {
// The label is looked up when lint asks, because the field's name is known to the piece and not to
// the field reference.
std::function<void(const ScriptedPiece&, LevelNeeds&)> NeedsAnimation(SkeletonField skeleton, NameField name) {
  return [skeleton, name](const ScriptedPiece& piece, LevelNeeds& needs) {
    needs.Animation(*skeleton, FieldLabel(piece, name.address(), "an animation name"), *name);
  };
}
}  // namespace

Act play(SkeletonField skeleton, NameField name) {
  return {[skeleton, name](ScriptedPiece&) { DragPiece::LoadAnimName(**skeleton, *name); },
          NeedsAnimation(skeleton, name), {}};
}

Act reload(SkeletonField skeleton, NameField name) {
  return {[skeleton, name](ScriptedPiece&) { DragPiece::LoadAnim(**skeleton, *name); }, NeedsAnimation(skeleton, name),
          {}};
}

Act once(SkeletonField skeleton, NameField name, Acts then) {
  Act action;
  action.run = [skeleton, name, then](ScriptedPiece& piece) {
    (*skeleton)->PlayAnimation(1, *name, false).SetCompleteHandler([self = Ref<ScriptedPiece>(&piece), then] {
      // The animation may outlast the piece, so the handler holds a reference and tests it. It
      // also owns a copy of `then`, which leaves it independent of the piece's cached script.
      if (self) RunAll(then, *self);
    });
  };
  action.needs = [skeleton, name, then](const ScriptedPiece& piece, LevelNeeds& needs) {
    NeedsAnimation(skeleton, name)(piece, needs);
    NeedsOfAll(then, piece, needs);
  };
  // The nested steps are copied up to this act, because the hint check reads only the outer list
  // and would otherwise report them as gaps.
  action.hintSteps = StepsOf(then);
  return action;
}

Act onceThenLooped(SkeletonField skeleton, NameField name, NameField looped) {
  return once(skeleton, name, {play(skeleton, looped)});
}

namespace {
template <class T>
std::function<void(const ScriptedPiece&, LevelNeeds&)> NeedsReference(FieldRef<T> field) {
  return [field](const ScriptedPiece& piece, LevelNeeds& needs) {
    needs.Reference(FieldLabel(piece, field.address(), "an object"), *field);
  };
}
}  // namespace

Act show(FieldRef<Ref<GameObject>> object) {
  return {[object](ScriptedPiece&) { (*object)->SetActive(true); }, NeedsReference(object), {}};
}

Act hide(FieldRef<Ref<GameObject>> object) {
  return {[object](ScriptedPiece&) { (*object)->SetActive(false); }, NeedsReference(object), {}};
}

namespace {
// Every object of the list (de)activated; lint asks for each reference, by its place in the list.
Act SetListActive(FieldRef<std::vector<Ref<GameObject>>> objects, bool active) {
  return {[objects, active](ScriptedPiece&) {
            for (const Ref<GameObject>& object : *objects) object->SetActive(active);
          },
          [objects](const ScriptedPiece& piece, LevelNeeds& needs) {
            const std::string name = FieldLabel(piece, objects.address(), "objects");
            // An unset entry is reported by position: the third object of a field `leaves` appears
            // as `leaves[2]`.
            for (std::size_t i = 0; i < objects->size(); ++i)
              needs.Reference(name + "[" + std::to_string(i) + "]", (*objects)[i]);
          },
          {}};
}
}  // namespace

Act hide(FieldRef<std::vector<Ref<GameObject>>> objects) { return SetListActive(objects, false); }

Act show(FieldRef<std::vector<Ref<GameObject>>> objects) { return SetListActive(objects, true); }

Act show(FieldRef<Ref<Animator>> animator) {
  return {[animator](ScriptedPiece&) { (*animator)->gameObject().SetActive(true); }, NeedsReference(animator), {}};
}

Act enable(FieldRef<Ref<Animator>> animator) {
  return {[animator](ScriptedPiece&) { (*animator)->set_enabled(true); }, NeedsReference(animator), {}};
}

Act restart(FieldRef<Ref<Animator>> animator) {
  return {[animator](ScriptedPiece&) {
            (*animator)->gameObject().SetActive(true);
            (*animator)->Restart();
          },
          NeedsReference(animator), {}};
}

Act effect(LevelScript::Sound sound) {
  return {[sound](ScriptedPiece&) { LevelScript::PlaySound(sound); }, {}, {}};
}

Act waitWin(double seconds) { return call("WaitWin", seconds); }

Act call(std::string method, double seconds) {
  return {[method, seconds](ScriptedPiece& piece) { piece.Invoke(method, seconds); },
          [method](const ScriptedPiece& piece, LevelNeeds& needs) {
            // The method is found by its text, which the compiler can't check, so lint looks it up
            // in the piece's type.
            if (!piece.type().FindMethod(method))
              needs.Problem("calls '" + method + "' by name, but " + piece.type().name() + " has no such method");
          },
          {}};
}

Act whenCount(std::int32_t k, Acts then) {
  Act action;
  action.run = [k, then](ScriptedPiece& piece) {
    // Compared when the act runs, not when the table is built, and only for equality: with k = 2,
    // a count of 3 runs nothing.
    if (piece.ClassCount() == k) RunAll(then, piece);
  };
  // The needs are asked whatever the count is now, since the branch may be reached later in the
  // level.
  action.needs = [then](const ScriptedPiece& piece, LevelNeeds& needs) { NeedsOfAll(then, piece, needs); };
  action.hintSteps = StepsOf(then);
  return action;
}

// ---- running the script ------------------------------------------------------------------------

const Script& ScriptedPiece::Stated() const {
  // Built on first use, when the piece's own fields can be referred to. Cache copies nothing,
  // because a copied script would still point at the fields of the piece it came from.
  if (!cache_.script) cache_.script = Build();
  return *cache_.script;
}

const Role* ScriptedPiece::OwnRole() const {
  // Flags are read on each call, so a flag changed during play changes the role. With two flags
  // set, the role listed first wins.
  for (const Role& role : Stated().roles)
    if (*role.flag) return &role;
  return nullptr;
}

void ScriptedPiece::Run(const Acts& actions) { RunAll(actions, *this); }

void ScriptedPiece::RunRoutine(std::string_view name) {
  for (const NamedRoutine& routine : Stated().routines)
    if (routine.name == name) return Run(routine.actions);
  throw EngineError(type().name() + " has no routine '" + std::string(name) + "' in its script");
}

bool ScriptedPiece::ResetsCount() const {
  // A piece without a role resets the count like an ordinary one; only a late role holds it back.
  const Role* role = OwnRole();
  return !role || !role->late;
}

void ScriptedPiece::SetUp() {
  const Role* role = OwnRole();
  // The level's steps come before the role's, so a role can build on them or override them. A late
  // piece skips the level's, which would undo progress already shown.
  if (!role || !role->late) Run(Stated().created);
  if (role) Run(role->created);
}

DragPiece::Release ScriptedPiece::Decide() {
  const Script& s = Stated();
  // A level that lists no roles keeps the standard rule even with `staysPut`, as no piece there
  // could ever match one.
  if (s.roleless == Roleless::StaysPut && !s.roles.empty() && !OwnRole()) return Release::Leave;
  return DragPiece::Decide();
}

bool ScriptedPiece::Accepts() {
  const Role* role = OwnRole();
  // Without a role the turn is open, so reach alone decides.
  const Turn turn = role ? role->turn : anyTime;
  switch (turn.kind) {
    case Turn::Kind::AnyTime: return WithinReach();
    // With atCount(1), a piece is refused at count 0 and again at count 2, however close it is.
    case Turn::Kind::AtCount: return ClassCount() == turn.count && WithinReach();
    case Turn::Kind::Never: return false;
  }
  return false;
}

bool ScriptedPiece::Counts() const {
  const Role* role = OwnRole();
  return !role || role->counted;
}

void ScriptedPiece::Accepted() {
  const GoalRule& goal = Stated().goal;
  // Goal makes the same test for arrivals, and `at` lets just one of the two act. A count of 0
  // means no goal, so a fresh counter can't win at once.
  if (goal.at == GoalRule::When::Release && goal.count > 0 && ClassCount() == goal.count) Run(goal.actions);
}

void ScriptedPiece::Arrive() {
  // The order is the script's own. Markers go through virtual calls, so a class that overrides
  // RoleArrival or Goal keeps its place in that order.
  for (const Act& action : Stated().arrival) {
    switch (action.mark) {
      case Act::Mark::RoleActions: RoleArrival(); break;
      case Act::Mark::GoalTest: Goal(); break;
      case Act::Mark::None: action.run(*this); break;
    }
  }
}

void ScriptedPiece::RoleArrival() {
  if (const Role* role = OwnRole()) Run(role->arrival);
}

void ScriptedPiece::Goal() {
  const GoalRule& goal = Stated().goal;
  if (goal.at == GoalRule::When::Arrival && goal.count > 0 && ClassCount() == goal.count) Run(goal.actions);
}

// ---- what the script asks of the data ----------------------------------------------------------

void ScriptedPiece::DescribeNeeds(LevelNeeds& needs) const {
  DragPiece::DescribeNeeds(needs);
  const Script& s = Stated();
  const Role* role = OwnRole();
  // Follows the same condition as SetUp, so a late piece isn't asked for data that its first frame
  // never uses.
  if (!role || !role->late) NeedsOfAll(s.created, *this, needs);
  if (role) {
    NeedsOfAll(role->created, *this, needs);
    NeedsOfAll(role->arrival, *this, needs);
  }
  NeedsOfAll(s.goal.actions, *this, needs);
  NeedsOfAll(s.arrival, *this, needs);
  for (const NamedRoutine& routine : s.routines) {
    // The script runs a routine by name, but a deferred call needs a reflected method to reach it.
    if (!type().FindMethod(routine.name))
      needs.Problem("its script has a routine '" + routine.name + "' that nothing can call: it is not listed in MARBLE_ROUTINES");
    NeedsOfAll(routine.actions, *this, needs);
  }

  // The hint steps the whole table clears, whichever piece clears them: 1 to the last, none
  // missing, each with its pointer.
  std::set<int> steps;
  // All roles are gathered, not just this piece's, because the steps of one level are spread over
  // its pieces.
  const auto add = [&](const Acts& actions) {
    for (int step : StepsOf(actions)) steps.insert(step);
  };
  add(s.created);
  add(s.goal.actions);
  add(s.arrival);
  for (const Role& r : s.roles) {
    add(r.created);
    add(r.arrival);
  }
  for (const NamedRoutine& routine : s.routines) add(routine.actions);
  steps.insert(s.hintsElsewhere.begin(), s.hintsElsewhere.end());
  // A table that clears no step doesn't need a hint manager.
  if (steps.empty()) return;
  const int last = *steps.rbegin();
  // For steps 1, 2 and 4, `last` is 4 and step 3 is reported, unless `hintsElsewhere` names it.
  for (int step = 1; step < last; ++step)
    if (!steps.contains(step))
      needs.Problem("its script clears hint step " + std::to_string(last) + " but never step " + std::to_string(step));
  if (*steps.begin() < 1 || last > 4) needs.Problem("its script names a hint step outside 1 to 4");
  // Capped at 4, the highest step that Step accepts: a table naming step 6 is reported above, and
  // pointers are asked for 1 to 4 only.
  needs.HintSteps(hintManager, std::min(last, 4));
}

}  // namespace marble
