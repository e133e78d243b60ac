#pragma once
// The words a level is told in. A level class lists its fields once and states its script as a
// table: what its pieces do on their first frame, each role with its turn and its arrival, the
// goal, and the order in which an arrival runs them. The mechanic (levels/drag_piece.h) runs the
// table, and `marble lint` reads what the data must hold from the same table.
//
//   class Dg : public LevelPiece<Dg> {
//     Ref<SkeletonAnimation> anim1;
//     std::string name1, name2, name3;
//     bool isGo = false, isCo = false, isAo = false;
//
//    public:
//     MARBLE_FIELDS(anim1, name1, name2, name3, isGo, isCo, isAo)
//     Script script() const {
//       return {.created = {reload(anim1, name1)},
//               .roles = {{isGo, anyTime, {hint(1, CheckHint), play(anim1, name2)}},
//                         {isCo, atCount(1), {hint(2, CheckHint), attach(anim1, "leaf", "leaf_TURNON")}},
//                         {isAo, atCount(2), {hint(3, CheckHint)}}},
//               .goal = {3, {play(anim1, name3), winNow}}};
//     }
//   };
//   MARBLE_LEVEL(Dg)
//
// The words name the class's own fields, never copies of them: `play(anim1, name2)` plays
// whatever animation the scene data put in `name2` when the arrival runs. What a table cannot say
// stays code: override RoleArrival(), Goal(), Accepts() or Arrive() (see levels/drag_piece.h).
// docs/levels.md walks through adding a level.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/drag_piece.h"
#include "platform/animator.h"

namespace marble {

class ScriptedPiece;

// A field of the piece, by reference: the table reads the field's value when it runs. A temporary
// (a literal animation name) does not bind, so a table cannot hold a value that the data does not
// set.
template <class T>
class FieldRef {
 public:
  FieldRef(const T& field) : field_(&field) {}  // NOLINT: a field stands for itself
  FieldRef(T&&) = delete;
  const T& operator*() const { return *field_; }
  const T* operator->() const { return field_; }
  const void* address() const { return field_; }

 private:
  const T* field_;
};
using SkeletonField = FieldRef<Ref<SkeletonAnimation>>;
using NameField = FieldRef<std::string>;

// One step of a script: what it does, what it asks of the scene data, and the hint steps it
// clears.
struct Act {
  enum class Mark { None, RoleActions, GoalTest };
  std::function<void(ScriptedPiece&)> run;
  std::function<void(const ScriptedPiece&, LevelNeeds&)> needs;
  std::vector<int> hintSteps;
  Mark mark = Mark::None;
};
using Acts = std::vector<Act>;

// When a role's piece may be placed.
struct Turn {
  enum class Kind { AnyTime, AtCount, Never };
  Kind kind = Kind::AnyTime;
  std::int32_t count = 0;
};
inline constexpr Turn anyTime{};
constexpr Turn atCount(std::int32_t k) { return {Turn::Kind::AtCount, k}; }
// Never placed: the piece is let go anywhere and slides home.
inline constexpr Turn never{Turn::Kind::Never, 0};

// A role: the flag that marks its pieces, its turn, what its arrival does, and what its pieces do
// on their first frame after the level's own creation steps.
struct Role {
  FieldRef<bool> flag;
  Turn turn = anyTime;
  Acts arrival = {};
  Acts created = {};
  bool counted = true;
  bool late = false;

  // Its pieces are placed without adding to the count.
  Role uncounted() const {
    Role copy = *this;
    copy.counted = false;
    return copy;
  }
  // Its pieces are shown in the middle of the level: their first frame leaves the count and the
  // level's creation steps alone and runs only the role's own.
  Role shownLate() const {
    Role copy = *this;
    copy.late = true;
    return copy;
  }
};

// The goal: when the class's count reaches `count`, the actions run; tested at each arrival, or
// at each accepted release.
struct GoalRule {
  enum class When { Arrival, Release };
  std::int32_t count = 0;  // 0: the level has no count goal
  Acts actions = {};
  When at = When::Arrival;
};
inline constexpr GoalRule::When atRelease = GoalRule::When::Release;

// What a release does with a piece whose flags match none of the class's roles: the standard rule,
// or nothing at all (the piece stays where it was let go, still movable).
enum class Roleless { Standard, StaysPut };
inline constexpr Roleless staysPut = Roleless::StaysPut;

// A routine called by name (`call("WaitAnim", 1)`); its name is declared with MARBLE_ROUTINES.
struct NamedRoutine {
  std::string name;
  Acts actions;
};

// Markers for the arrival order, and the words that need no argument.
extern const Act roleActions;  // the arriving piece's role's actions
extern const Act goalTest;     // the goal test, when the goal is tested at arrival
extern const Act hideSelf;     // the piece's own object is deactivated
extern const Act winNow;       // the game controller's win action, if it is set

// A level's script. The members are written in this order.
struct Script {
  Acts created = {};  // every piece's first frame, after the mechanic's own
  std::vector<Role> roles = {};
  Roleless roleless = Roleless::Standard;  // a piece with none of the roles' flags
  GoalRule goal = {};
  Acts arrival = {roleActions, goalTest, hideSelf};
  std::vector<NamedRoutine> routines = {};
  bool layered = true;  // raised to layerUp while held
  // Hint steps of the level that another script clears (a tap, a drag trigger), so that the
  // steps this table clears may leave a gap for them.
  std::vector<int> hintsElsewhere = {};
};

// ---- the words ---------------------------------------------------------------------------------

// Hint step `step` is done; then the hint manager's check shows the next pointer.
Act hint(int step, void (HintManager::*check)());
// Slot `slot` shows the attachment of the same name, or `attachment`.
Act attach(SkeletonField skeleton, std::string slot);
Act attach(SkeletonField skeleton, std::string slot, std::string attachment);
// Each slot shows nothing.
Act clear(SkeletonField skeleton, std::vector<std::string> slots);
template <class... Slots>
Act clear(SkeletonField skeleton, const char* slot, Slots... more) {
  return clear(skeleton, std::vector<std::string>{slot, more...});
}
// `name` looped on track 1.
Act play(SkeletonField skeleton, NameField name);
// The skeleton rebuilt from its data (earlier slot changes dropped), `name` looped, setup pose.
Act reload(SkeletonField skeleton, NameField name);
// `name` once on track 1; when it has played, `then` runs.
Act once(SkeletonField skeleton, NameField name, Acts then);
// `name` once, then `looped` looped.
Act onceThenLooped(SkeletonField skeleton, NameField name, NameField looped);
Act show(FieldRef<Ref<GameObject>> object);
Act hide(FieldRef<Ref<GameObject>> object);
Act hide(FieldRef<std::vector<Ref<GameObject>>> objects);
Act show(FieldRef<std::vector<Ref<GameObject>>> objects);
// A component's object shown (an animator whose object carries its picture).
Act show(FieldRef<Ref<Animator>> animator);
// The animator is switched on, which plays its clip.
Act enable(FieldRef<Ref<Animator>> animator);
// The animator's object shown and its clip played again from the start, however far it had got.
Act restart(FieldRef<Ref<Animator>> animator);
// A sound effect of the audio manager (`FanFall` is `QuatRoi`).
Act effect(LevelScript::Sound sound);
// The class's own `WaitWin`, called by name after `seconds`.
Act waitWin(double seconds);
// A method of the class called by name after `seconds`; it runs even after the piece has hidden.
Act call(std::string method, double seconds);
// `then` runs only when the class's count is `k` at that moment.
Act whenCount(std::int32_t k, Acts then);

// ---- the piece that runs a script --------------------------------------------------------------

class ScriptedPiece : public DragPiece {
 public:
  static constexpr auto CheckHint = &HintManager::CheckHint;
  static constexpr auto CheckHint_1 = &HintManager::CheckHint_1;
  static constexpr auto CheckHint_2 = &HintManager::CheckHint_2;
  static constexpr auto CheckHint_4 = &HintManager::CheckHint_4;
  static constexpr Sound FanFall = Sound::FanFall;

  // What the table asks of this piece's data, then what the mechanic asks.
  void DescribeNeeds(LevelNeeds& needs) const override;
  // The field at `address` by the name the scene data gives it; "" when it is not a listed field.
  virtual std::string_view FieldName(const void* /*address*/) const { return {}; }
  // The level's script, stated by the class (once per piece, when it is first needed).
  const Script& Stated() const;
  // Runs the routine of that name in the script; called by the methods MARBLE_ROUTINES declares.
  void RunRoutine(std::string_view name);
  void Run(const Acts& actions);

 protected:
  // The class's statement of its script.
  virtual Script Build() const = 0;

  void SetUp() override;
  bool ResetsCount() const override;
  bool UsesSortingRaise() const override { return Stated().layered; }
  Release Decide() override;
  bool Accepts() override;
  bool Counts() const override;
  void Accepted() override;
  void Arrive() override;
  void RoleArrival() override;
  void Goal() override;

  // The first role whose flag is set on this piece, or none.
  const Role* OwnRole() const;

 private:
  // The built script belongs to this piece: a copy of the piece builds its own.
  struct Cache {
    Cache() = default;
    Cache(const Cache&) {}
    Cache& operator=(const Cache&) { return *this; }
    std::optional<Script> script;
  };
  mutable Cache cache_;
};

// The base of a level class: the mechanic with its script, the class's own class-wide `count`
// (shared by every piece of the class and readable by other classes: `Drag20a::count`), and the
// reading of the fields that MARBLE_FIELDS lists.
template <class Level>
class LevelPiece : public ScriptedPiece {
 public:
  using Self = Level;
  static inline std::int32_t count = 0;
  std::int32_t& ClassCount() override { return count; }

  static void Reflect(Reflector<Level>& r) {
    ReflectPiece(r);
    if constexpr (requires { Level::ReflectFields(r); }) Level::ReflectFields(r);
    if constexpr (requires { Level::ReflectRoutines(r); }) Level::ReflectRoutines(r);
  }


 private:
  // A class without a script is the plain mechanic.
  Script Build() const override {
    if constexpr (requires(const Level& level) { level.script(); })
      return static_cast<const Level&>(*this).script();
    else
      return Script();
  }
};

}  // namespace marble

// ---- listing a class's fields and routines --------------------------------------------------------

#define MARBLE_PARENS ()
#define MARBLE_EXPAND(...) MARBLE_EXPAND3(MARBLE_EXPAND3(MARBLE_EXPAND3(MARBLE_EXPAND3(__VA_ARGS__))))
#define MARBLE_EXPAND3(...) MARBLE_EXPAND2(MARBLE_EXPAND2(MARBLE_EXPAND2(MARBLE_EXPAND2(__VA_ARGS__))))
#define MARBLE_EXPAND2(...) MARBLE_EXPAND1(MARBLE_EXPAND1(MARBLE_EXPAND1(MARBLE_EXPAND1(__VA_ARGS__))))
#define MARBLE_EXPAND1(...) __VA_ARGS__
#define MARBLE_FOR_EACH(macro, ...) __VA_OPT__(MARBLE_EXPAND(MARBLE_FOR_EACH_NEXT(macro, __VA_ARGS__)))
#define MARBLE_FOR_EACH_NEXT(macro, first, ...) \
  macro(first) __VA_OPT__(MARBLE_FOR_EACH_AGAIN MARBLE_PARENS(macro, __VA_ARGS__))
#define MARBLE_FOR_EACH_AGAIN() MARBLE_FOR_EACH_NEXT

#define MARBLE_REFLECT_FIELD(f) .field(#f, &Self::f)
#define MARBLE_NAME_FIELD(f) \
  if (address == static_cast<const void*>(&f)) return #f;
#define MARBLE_DECLARE_ROUTINE(f) \
  void f() { RunRoutine(#f); }
#define MARBLE_REFLECT_ROUTINE(f) .method(#f, &Self::f)

// The class's fields read from the scene data, by their own names. Write it in a public section.
#define MARBLE_FIELDS(...)                                                                      \
  static void ReflectFields(::marble::engine::Reflector<Self>& r) {                             \
    r MARBLE_FOR_EACH(MARBLE_REFLECT_FIELD, __VA_ARGS__);                                       \
  }                                                                                             \
  std::string_view FieldName(const void* address) const override {                              \
    MARBLE_FOR_EACH(MARBLE_NAME_FIELD, __VA_ARGS__)                                             \
    return {};                                                                                  \
  }

// Methods called by name (deferred calls, clip events) that run the script's routine of the same
// name. Write it in a public section.
#define MARBLE_ROUTINES(...)                                            \
  MARBLE_FOR_EACH(MARBLE_DECLARE_ROUTINE, __VA_ARGS__)                  \
  static void ReflectRoutines(::marble::engine::Reflector<Self>& r) {   \
    r MARBLE_FOR_EACH(MARBLE_REFLECT_ROUTINE, __VA_ARGS__);             \
  }

// Makes a level class known to the scene data. Its base must be its own LevelPiece (or, for
// another kind of piece, its own CountedPiece): a class whose count is another class's (a file
// copied without its base renamed) does not compile.
#define MARBLE_LEVEL(Type)                                                                       \
  static_assert(std::is_same_v<typename Type::Self, Type>,                                       \
                #Type " must derive LevelPiece<" #Type "> or CountedPiece<" #Type ", Kind>: its count is its own"); \
  MARBLE_COMPONENT(Type)
