// Reflection: the one table a class declares in Reflect — fields, methods by name and the
// component registry built from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

// Declares small components whose Reflect functions fill a type table, then checks that fields,
// methods and component types can be found and used by name through it. Lamp is the instrument:
// its callable methods append their name and argument to a list, so a test can see what ran, in
// which order and with what value. Methods are reached in two ways, directly through the table
// with an exact argument kind, or through a ButtonCall, which fits a loosely typed value to the
// parameter first. The calling tests open a new world each time, so that list starts empty.
class Lamp : public Component {
 public:
  // The order of the calls is the order in which the table lists its members, and the strings are
  // the names used for lookup. The argument kind follows from the method's signature: Switch(bool)
  // is listed as ArgKind::Bool without being told so.
  static void Reflect(Reflector<Lamp>& r) {
    r.field("colour", &Lamp::colour)
        .field("brightness", &Lamp::brightness)
        .method("Toggle", &Lamp::Toggle)
        .method("Switch", &Lamp::Switch)
        .method("Dim", &Lamp::Dim)
        .method("Fade", &Lamp::Fade)
        .method("Label", &Lamp::Label)
        .method("Blink", &Lamp::Blink);
  }
  std::string colour = "white";
  std::int32_t brightness = 0;
  // Not declared in Reflect, so it stays out of the field list that the first test compares.
  std::vector<std::string> calls;

  void Toggle() { calls.push_back("Toggle"); }
  void Switch(bool on) { calls.push_back(on ? "Switch(true)" : "Switch(false)"); }
  void Dim(std::int32_t steps) { calls.push_back("Dim(" + std::to_string(steps) + ")"); }
  // std::to_string prints six decimals, so 0.5 is recorded as "Fade(0.500000)".
  void Fade(float seconds) { calls.push_back("Fade(" + std::to_string(seconds) + ")"); }
  void Label(const std::string& text) { calls.push_back("Label(" + text + ")"); }
  void Blink() { calls.push_back("Blink"); }
  void Hidden() {}  // not declared: not callable by name
};
// Enters the type in the component registry. Having a Reflect function is not enough for
// FindComponent to know a class.
MARBLE_COMPONENT(Lamp)

// Declares a method of its base class by name, and no fields of its own.
class StreetLamp : public Lamp {
 public:
  // The table holds just these two entries. Lamp's own declarations are not merged in, so Dim
  // cannot be found by name on a StreetLamp although the class inherits it.
  static void Reflect(Reflector<StreetLamp>& r) { r.field("pole", &StreetLamp::pole).method("Toggle", &Lamp::Toggle); }
  float pole = 3;
};
MARBLE_COMPONENT(StreetLamp)

// Never registered with MARBLE_COMPONENT.
class Unlisted : public Component {};

// A plain record, not a Component: its fields can be read by name, but Create refuses it.
struct Bulb {
  static void Reflect(Reflector<Bulb>& r) { r.field("watts", &Bulb::watts); }
  std::int32_t watts = 40;
};

// Keeps the table's order, so comparing the result checks order as well as content.
std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields()) names.push_back(f.name);
  return names;
}

TEST(Reflection, TypeIsKnownByItsShortNameWithItsFieldsAndMethodsInOrder) {
  const TypeInfo& lamp = TypeInfo::Of<Lamp>();
  EXPECT_EQ(lamp.name(), "Lamp");
  EXPECT_EQ(FieldNames(lamp), (std::vector<std::string>{"colour", "brightness"}));
  struct Case {
    const char* name;
    ArgKind kind;
  };
  for (const Case c : {Case{"Toggle", ArgKind::None}, Case{"Switch", ArgKind::Bool}, Case{"Dim", ArgKind::Int},
                       Case{"Fade", ArgKind::Float}, Case{"Label", ArgKind::String}}) {
    const MethodInfo* m = lamp.FindMethod(c.name);
    // ASSERT ends the test here, because the next line dereferences the pointer.
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->arg, c.kind) << c.name;
  }
  EXPECT_EQ(lamp.FindMethod("Hidden"), nullptr);
  EXPECT_EQ(lamp.FindMethod("toggle"), nullptr) << "names are matched exactly";
  EXPECT_EQ(lamp.FindField("Colour"), nullptr);
  // A derived class lists what it declares itself, base members included only when it names them.
  const TypeInfo& street = TypeInfo::Of<StreetLamp>();
  EXPECT_EQ(FieldNames(street), (std::vector<std::string>{"pole"}));
  EXPECT_NE(street.FindMethod("Toggle"), nullptr);
  EXPECT_EQ(street.FindMethod("Dim"), nullptr);
  EXPECT_EQ(&TypeInfo::Of<Lamp>(), &lamp) << "one table per type";
}

TEST(Reflection, ComponentTypesAreFoundByNameAndCreated) {
  const TypeInfo* found = TypeInfo::FindComponent("Lamp");
  // Comparing addresses is meaningful because each type has a single table, and the registry must
  // hand out that same one.
  ASSERT_EQ(found, &TypeInfo::Of<Lamp>());
  EXPECT_TRUE(found->IsComponent());
  std::unique_ptr<Component> made = found->Create();
  // Create returns a base pointer, so the cast is what proves the object is really a Lamp.
  EXPECT_NE(dynamic_cast<Lamp*>(made.get()), nullptr);
  EXPECT_EQ(TypeInfo::FindComponent("StreetLamp"), &TypeInfo::Of<StreetLamp>());
  EXPECT_NE(TypeInfo::FindComponent("BoxCollider2D"), nullptr) << "the engine's own components are listed too";
  EXPECT_EQ(TypeInfo::FindComponent("Unlisted"), nullptr);
  EXPECT_EQ(TypeInfo::FindComponent("lamp"), nullptr);
  EXPECT_FALSE(TypeInfo::Of<Bulb>().IsComponent());
  // Asking a type that is not a component for an instance throws instead of returning null.
  EXPECT_THROW((void)TypeInfo::Of<Bulb>().Create(), EngineError);
}

class ReflectionCalls : public testing::WorldFixture {
 protected:
  // The base SetUp must come first, since the world is opened in what it prepares. The text is a
  // bare comma-separated list of objects with no enclosing brackets.
  void SetUp() override {
    WorldFixture::SetUp();
    OpenWorld(R"({"name": "Lamp", "components": [{"type": "Lamp"}]},
                 {"name": "Street", "components": [{"type": "StreetLamp"}]})");
  }
  Lamp& lamp() { return Get<Lamp>("Lamp"); }
  // Searches the table of the component's runtime type, so a StreetLamp passed as a Component is
  // looked up as a StreetLamp. Self then turns the reference into the pointer that this table's
  // call expects.
  void Call(Component& c, const std::string& method, const MethodArg& arg) {
    const MethodInfo* m = c.type().FindMethod(method);
    // Deliberately not an EngineError, so a misspelt name in a test is not swallowed by the
    // handlers that expect one.
    if (!m) throw std::runtime_error("no method " + method);
    m->call(c.type().Self(c), arg);
  }
};

TEST_F(ReflectionCalls, MethodsAreCalledByNameWithEveryArgumentKind) {
  // Call passes the argument through unconverted, so each value here already has the parameter's
  // exact type; empty braces mean no argument.
  Call(lamp(), "Toggle", {});
  Call(lamp(), "Switch", true);
  Call(lamp(), "Dim", std::int32_t{-3});
  Call(lamp(), "Fade", 0.5f);
  Call(lamp(), "Label", std::string("porch"));
  EXPECT_EQ(lamp().calls,
            (std::vector<std::string>{"Toggle", "Switch(true)", "Dim(-3)", "Fade(0.500000)", "Label(porch)"}));
  // A base-class method declared by the derived type runs on the derived object.
  auto& street = Get<StreetLamp>("Street");
  Call(street, "Toggle", {});
  EXPECT_EQ(street.calls, (std::vector<std::string>{"Toggle"}));
}

TEST_F(ReflectionCalls, WrongArgumentKindIsAnEngineErrorNamingTheMethod) {
  struct Case {
    const char* method;
    MethodArg arg;
    const char* message;
  };
  // No conversion happens on this path, not even from a whole number to a float. In the messages
  // "a number" stands for a float and "a whole number" for an int.
  const Case cases[] = {
      {"Switch", MethodArg{}, "Lamp.Switch takes a bool, but was given no argument"},
      {"Switch", std::int32_t{1}, "Lamp.Switch takes a bool, but was given a whole number"},
      {"Dim", 2.0f, "Lamp.Dim takes a whole number, but was given a number"},
      {"Fade", std::int32_t{2}, "Lamp.Fade takes a number, but was given a whole number"},
      {"Label", true, "Lamp.Label takes text, but was given a bool"},
      {"Toggle", std::string("now"), "Lamp.Toggle takes no argument, but was given text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    try {
      Call(lamp(), c.method, c.arg);
      ADD_FAILURE() << "called";
    } catch (const EngineError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("WrongArgument: ") + c.message);
    }
  }
  EXPECT_TRUE(lamp().calls.empty()) << "nothing ran";
}

TEST_F(ReflectionCalls, ButtonCallsRunMethodsByNameWithTheirArgument) {
  GameObject& target = ObjectAt("Lamp");
  // Unlike a direct call, a ButtonCall widens a whole number for a float parameter: 2 reaches Fade
  // as 2.000000. A null argument is how a method without parameters is called.
  for (const ButtonCall& call : {ButtonCall{&target, "Lamp", "Toggle", nullptr}, ButtonCall{&target, "Lamp", "Switch", false},
                                 ButtonCall{&target, "Lamp", "Dim", 7}, ButtonCall{&target, "Lamp", "Fade", 2},
                                 ButtonCall{&target, "Lamp", "Fade", 0.25}, ButtonCall{&target, "Lamp", "Label", "hall"}})
    call.Run();
  EXPECT_EQ(lamp().calls, (std::vector<std::string>{"Toggle", "Switch(false)", "Dim(7)", "Fade(2.000000)",
                                                     "Fade(0.250000)", "Label(hall)"}));
}

TEST_F(ReflectionCalls, ButtonCallErrorsAreEngineErrors) {
  GameObject& target = ObjectAt("Lamp");
  struct Case {
    ButtonCall call;
    const char* message;
  };
  // Conversion stops where a value would change: 1 is not taken as true, 2.5 is not cut to 2, and
  // 4294967296, which is 2 to the power 32, is refused instead of wrapping to 0. A null argument
  // suits Toggle but is reported as "nothing" for Dim.
  const Case cases[] = {
      {{&target, "Lamp", "Hidden", nullptr}, "MissingMethod: Lamp has no method 'Hidden'"},
      {{&target, "StreetLamp", "Toggle", nullptr}, "MissingComponent: 'Lamp' has no StreetLamp"},
      {{nullptr, "Lamp", "Toggle", nullptr}, "MissingReference"},
      {{&target, "Lamp", "Switch", 1}, "WrongArgument: Lamp.Switch takes a bool, but the call passes 1"},
      {{&target, "Lamp", "Dim", 2.5}, "WrongArgument: Lamp.Dim takes a whole number, but the call passes 2.5"},
      {{&target, "Lamp", "Dim", 4294967296}, "WrongArgument: Lamp.Dim takes a whole number, but the call passes 4294967296"},
      {{&target, "Lamp", "Dim", nullptr}, "WrongArgument: Lamp.Dim takes a whole number, but the call passes nothing"},
      {{&target, "Lamp", "Fade", "slow"}, "WrongArgument: Lamp.Fade takes a number, but the call passes \"slow\""},
      {{&target, "Lamp", "Label", 3}, "WrongArgument: Lamp.Label takes text, but the call passes 3"},
      {{&target, "Lamp", "Toggle", true}, "WrongArgument: Lamp.Toggle takes no argument, but the call passes true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.call.Run();
      ADD_FAILURE() << "ran";
    } catch (const EngineError& e) {
      // rfind at position 0 tests for a prefix, so a message may go on after the expected text, as
      // the bare "MissingReference" case allows.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_TRUE(lamp().calls.empty());
}

TEST(Reflection, RecordFieldsReadByNameAndRefuseUnknownOnes) {
  Bulb bulb;
  // The name given here appears at the start of the error message checked below.
  LoadContext ctx("bulbs.json", nullptr, nullptr);
  TypeInfo::Of<Bulb>().ReadFields(&bulb, Json::parse(R"({"watts": 60})"), ctx);
  EXPECT_EQ(bulb.watts, 60);
  TypeInfo::Of<Bulb>().ReadFields(&bulb, Json::object(), ctx);
  EXPECT_EQ(bulb.watts, 60) << "absent fields are left alone";
  try {
    TypeInfo::Of<Bulb>().ReadFields(&bulb, Json::parse(R"({"volts": 230})"), ctx);
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), "bulbs.json, field 'volts': unknown field: Bulb has no field 'volts'");
  }
  // Fields can be read only from a JSON object; even an empty array is refused.
  EXPECT_THROW(TypeInfo::Of<Bulb>().ReadFields(&bulb, Json::array(), ctx), DataError);
}

}  // namespace
}  // namespace marble
