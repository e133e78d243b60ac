// Interface buttons on a canvas: clicks, what they cover, their calls bound by name and checked at
// load, and the canvas scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

// Stands in for game code that a button calls. Its methods do nothing but write a journal line,
// and the line starts with the name of the object and not of the component, so "Panel:Open" relies
// on the scene object being called "Panel" as well.
class Panel : public Component {
 public:
  static void Reflect(Reflector<Panel>& r) {
    // A scene's "method" text has to match one of these names exactly, case included: the load
    // test below expects "open" to be refused although "Open" is listed. A method left out of this
    // list could not be named by a binding in a scene.
    r.method("Open", &Panel::Open)
        .method("Show", &Panel::Show)
        .method("Add", &Panel::Add)
        .method("Scale", &Panel::Scale)
        .method("Say", &Panel::Say)
        .method("Rebind", &Panel::Rebind)
        .field("button", &Panel::button);
  }
  // The scenes leave this reference unset. A test must point it at a button before a click reaches
  // Rebind, which goes straight through it.
  Ref<Button> button;
  void Open() { testing::Note(*this, "Open"); }
  void Show(bool on) { testing::Note(*this, on ? "Show(true)" : "Show(false)"); }
  void Add(std::int32_t n) { testing::Note(*this, "Add(" + std::to_string(n) + ")"); }
  // std::to_string prints a float with six decimals, so an argument of 1.5 is expected in the
  // journal as "Scale(1.500000)" and a whole 3 as "Scale(3.000000)".
  void Scale(float f) { testing::Note(*this, "Scale(" + std::to_string(f) + ")"); }
  void Say(const std::string& text) { testing::Note(*this, "Say(" + text + ")"); }
  // Binds more calls to its button while that button runs its calls.
  void Rebind() {
    testing::Note(*this, "Rebind");
    // The list grows while the engine is still going through it. Eight additions to a list of one
    // are enough to outgrow small spare storage, so a runner holding a reference into the list
    // would be caught out here.
    for (int i = 0; i < 8; ++i) button->onClick.push_back({&gameObject(), "Panel", "Open", nullptr});
  }
};
MARBLE_COMPONENT(Panel)

class FloorProbe : public Component {
 public:
  // Both handlers write to the journal, so a press that gets past the interface leaves
  // "Floor:down" and "Floor:up". An empty journal therefore shows that neither a button call nor
  // the floor received anything.
  void OnMouseDown() override { testing::Note(*this, "down"); }
  void OnMouseUp() override { testing::Note(*this, "up"); }
};
MARBLE_COMPONENT(FloorProbe)

class TraceCapture : public TraceSink {
 public:
  // Keeps the object path of each click event and drops other events. A click event without a text
  // "path" makes the JSON library throw, so a change to that field's name shows up as a failing
  // test.
  void Emit(std::string_view event, const nlohmann::json& fields) override {
    if (event == "click") clicks.push_back(fields.at("path").get<std::string>());
  }
  // Grows over the whole test. Clearing the journal does not clear it, so a second tap adds to the
  // paths of the first.
  std::vector<std::string> clicks;
};

// The button "Play" sits 600 canvas units below the centre, 400 x 200; on the 1080 x 1920 screen
// (one pixel a unit) its centre is pixel (540, 360), which the camera sees at world (0, -3.125).
// A floor collider lies in the world right under it.
std::string UiScene(const std::string& buttonFields, const std::string& moreButtons = "") {
  // Both arguments are pasted into the middle of JSON, so each must be empty or begin with a
  // comma: buttonFields continues the fields after "size", and moreButtons continues the canvas's
  // children after "Play". The camera shows 10 world units over 1920 pixels, 192 pixels a unit, so
  // pixel y 360 is (360 - 960) / 192 = -3.125. The floor then covers pixels 60 to 1020 across and
  // 72 to 648 up, wider and taller than the button's 340 to 740 and 260 to 460.
  return testing::MainCameraObject() + R"(,
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "position": [0, -600], "components": [{"type": "Button", "fields": {"size": [400, 200])" +
         buttonFields + R"(}}]})" + moreButtons + R"(]},
    {"name": "Panel", "id": "panel", "components": [{"type": "Panel"}]},
    {"name": "Floor", "position": [0, -3.125, 0], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [5, 3]}}, {"type": "FloorProbe"}]})";
}

// Starts with a comma because it follows "size" in the button's fields. The target is the id
// "panel" and not the object's name.
constexpr const char* kAddTwo = R"(, "onClick": [{"target": "panel", "component": "Panel", "method": "Add", "arg": 2}])";

class UiTest : public testing::WorldFixture {
 protected:
  // The sink is attached after the scene opens because OpenWorld is what starts the game when
  // there is none yet. Events sent during the load itself are therefore not captured.
  void OpenUi(const std::string& buttonFields, const std::string& moreButtons = "") {
    OpenWorld(UiScene(buttonFields, moreButtons));
    game->SetTraceSink(&trace);
  }
  // Press and release are both handed over before the frame runs, so the engine has to make a
  // click out of two steps that arrive together. Tests that need the button held across frames
  // call PointerDown and PointerUp themselves.
  void TapScreen(Vec2 screen) {
    game->PointerDown(screen);
    game->PointerUp(screen);
    Frames(1);
  }
  // Looks the button up again on each use, so it follows whichever scene is open at that moment.
  Button& play() { return Get<Button>("Canvas/Play"); }
  TraceCapture trace;
};

TEST_F(UiTest, TapOnAButtonRunsItsCallsAndNotTheWorldBeneath) {
  OpenUi(kAddTwo);
  EXPECT_EQ(play().CenterOnScreen(), (Vec2{540, 360}));
  TapScreen({540, 360});
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)"}));
  EXPECT_EQ(trace.clicks, (Lines{"Canvas/Play"}));
  // Beside the button the same floor takes the press.
  Journal().clear();
  // Pixel 790 is 50 past the button's right edge at 740 but still within the floor, which reaches
  // 1020.
  TapScreen({540 + 250, 360});
  EXPECT_EQ(Journal(), (Lines{"Floor:down", "Floor:up"}));
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  OpenUi(kAddTwo);
  game->PointerDown({540, 360});
  Frames(2);
  // Pixel y 900 lies above the floor's top edge at 648 as well as off the button. The floor thus
  // stays out of the journal in both halves of this check, and an empty journal speaks for the
  // button alone.
  game->PointerUp({540, 900});  // slid off before lifting
  Frames(1);
  game->PointerDown({540, 900});
  Frames(1);
  game->PointerUp({540, 360});  // slid on from outside: the press belongs to nothing
  Frames(1);
  EXPECT_TRUE(Journal().empty());
  // Sliding around and coming back before lifting still clicks.
  game->PointerDown({350, 270});  // the button's bottom-left corner
  // The finger leaves the button here, whose pixels run from 340 to 740 and 260 to 460, and is
  // released 10 pixels inside the opposite corner. What counts is where the press and the release
  // land, not the path between them.
  game->PointerMove({100, 100});
  Frames(1);
  game->PointerUp({730, 450});  // its top-right corner
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)"}));
}

TEST_F(UiTest, NonInteractableButtonDoesNotClickButStillCoversTheWorld) {
  OpenUi(std::string(kAddTwo) + R"(, "interactable": false)");
  TapScreen({540, 360});
  EXPECT_TRUE(Journal().empty()) << "neither the button's calls nor the floor beneath";
  EXPECT_TRUE(trace.clicks.empty());
  // The flag is changed on the live button and the next tap already obeys it, with no reload. The
  // same tap that was swallowed before now runs the call.
  play().interactable = true;
  TapScreen({540, 360});
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)"}));
}

TEST_F(UiTest, ButtonThatStopsBeingInteractableWhileHeldDoesNotClick) {
  OpenUi(kAddTwo);
  game->PointerDown({540, 360});
  Frames(1);
  // The press was accepted while the button was still interactable, so the flag has to be looked
  // at again on release. Checking it on the press alone would let this click through.
  play().interactable = false;
  game->PointerUp({540, 360});
  Frames(1);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(UiTest, HiddenOrDisabledButtonsAndButtonsOffCanvasLetTheWorldTakeThePress) {
  struct Case {
    const char* what;
    std::string scene;
  };
  const std::string floor = R"(, {"name": "Floor", "position": [0, -3.125, 0], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [5, 3]}}, {"type": "FloorProbe"}]})";
  const std::string button = R"({"type": "Button", "fields": {"size": [400, 200]}})";
  // These scenes are written out in full because each breaks the setup at a different level: the
  // button's object, the button component, the canvas's object, or the missing canvas. None has a
  // panel or a call, so the floor is the one thing that can write to the journal.
  const Case cases[] = {
      {"inactive button", testing::MainCameraObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}],
         "children": [{"name": "Play", "active": false, "position": [0, -600], "components": [)" + button + "]}]}" + floor},
      {"disabled button", testing::MainCameraObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}],
         "children": [{"name": "Play", "position": [0, -600], "components": [{"type": "Button", "enabled": false,
         "fields": {"size": [400, 200]}}]}]})" + floor},
      {"inactive canvas", testing::MainCameraObject() + R"(, {"name": "Canvas", "active": false, "components": [
         {"type": "Canvas"}], "children": [{"name": "Play", "position": [0, -600], "components": [)" + button + "]}]}" + floor},
      {"no canvas above", testing::MainCameraObject() + R"(, {"name": "Play", "position": [0, -600], "components": [)" +
         button + "]}" + floor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal is a static list that outlives the scene, so without this the lines of one case
    // would be counted in the next.
    Journal().clear();
    OpenWorld(c.scene);
    TapScreen({540, 360});
    EXPECT_EQ(Journal(), (Lines{"Floor:down", "Floor:up"}));
  }
}

TEST_F(UiTest, OverlappingButtonsLaterInTheHierarchyAreOnTop) {
  // "Over" is centred 100 units to the right of "Play" and covers pixels 440 to 840, while "Play"
  // covers 340 to 740. Pixel 540 is on both and 400 is on "Play" alone. The buttons make different
  // calls, so the journal tells which one took each tap.
  OpenUi(kAddTwo, R"(, {"name": "Over", "position": [100, -600], "components": [{"type": "Button", "fields": {
      "size": [400, 200], "onClick": [{"target": "panel", "component": "Panel", "method": "Open"}]}}]})");
  TapScreen({540, 360});  // on both
  TapScreen({400, 360});  // on Play only
  EXPECT_EQ(Journal(), (Lines{"Panel:Open", "Panel:Add(2)"}));
}

TEST_F(UiTest, ButtonsShownLaterKeepTheirPlaceInTheHierarchy) {
  // Every button built here has the same size and offset, so parents without a position of their
  // own put them on one spot and order alone decides the tap. The children text goes inside a JSON
  // list and may be empty.
  auto button = [](const std::string& name, const std::string& call, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "position": [0, -600], "components": [{"type": "Button", "fields": {
        "size": [400, 200], "onClick": [)" + call + R"(]}}], "children": [)" + children + "]}";
  };
  const std::string open = R"({"target": "panel", "component": "Panel", "method": "Open"})";
  const std::string add = R"({"target": "panel", "component": "Panel", "method": "Add", "arg": 2})";
  const std::string say = R"({"target": "panel", "component": "Panel", "method": "Say", "arg": "pin"})";
  OpenWorld(testing::MainCameraObject() + R"(, {"name": "Panel", "id": "panel", "components": [{"type": "Panel"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Hud", "active": false, "children": [)" + button("Hint", open) + R"(]},
      {"name": "Popup", "children": [)" + button("Ok", add) + R"(]}]})");
  // "Hint" becomes active after "Ok" did. Picking the button that was activated last would give
  // "Panel:Open", whereas the expected "Panel:Add(2)" follows the place of "Popup" after "Hud" in
  // the hierarchy.
  ObjectAt("Canvas/Hud").SetActive(true);  // shown later, but still drawn under the popup
  TapScreen({540, 360});
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)"}));

  // Hidden the other way round: the popup, later in the hierarchy, shown after the hint.
  Journal().clear();
  // Hiding and showing takes the popup's button out of play and brings it back, and it must return
  // to its place above the hint.
  ObjectAt("Canvas/Popup").SetActive(false);
  ObjectAt("Canvas/Popup").SetActive(true);
  TapScreen({540, 360});
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)"}));

  // A button inside another one is drawn after it, so on top of it.
  Journal().clear();
  // "Pin" has no position, so it sits at the centre of its parent "Card" and covers it exactly.
  // The expected "pin" shows that a child wins over its own parent.
  OpenWorld(testing::MainCameraObject() + R"(, {"name": "Panel", "id": "panel", "components": [{"type": "Panel"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
            button("Card", open, R"({"name": "Pin", "components": [{"type": "Button", "fields": {"size": [400, 200],
              "onClick": [)" + say + "]}}]}") + "]}");
  TapScreen({540, 360});
  EXPECT_EQ(Journal(), (Lines{"Panel:Say(pin)"}));
}

TEST_F(UiTest, TheElementDrawnOnTopTakesTheTapWhateverOrderItCameIn) {
  // Two buttons on one spot: one on the kept canvas, shown only after the level opened, and one
  // on the level's canvas. Each has a picture whose sorting order is the case's.
  struct Case {
    const char* what;
    // The sorting orders given to the image on the kept button and to the one on the level's
    // button. The first case ties them, so there the scenes themselves must decide.
    int keptOrder, levelOrder;
    Lines tap;
  };
  const Case cases[] = {
      {"at one sorting order the kept scene is drawn beneath the level", 0, 0, {"Panel:Say(level)"}},
      {"a higher sorting order is drawn above", 1, 0, {"Panel:Say(kept)"}},
      {"and the level's higher order above the kept one", 2, 3, {"Panel:Say(level)"}},
  };
  // The image carries the sorting order and the button beside it on the same object takes the tap,
  // so the button has to take its drawing order from that picture. Both panels are named "Panel",
  // which is why the text passed to Say is what tells the two buttons apart.
  auto button = [](const std::string& name, const std::string& target, const std::string& say, int order) {
    return R"({"name": ")" + name + R"(", "position": [0, -600], "components": [
        {"type": "Image", "fields": {"size": [400, 200], "sortingOrder": )" + std::to_string(order) + R"(}},
        {"type": "Button", "fields": {"size": [400, 200], "onClick": [
          {"target": ")" + target + R"(", "component": "Panel", "method": "Say", "arg": ")" + say + R"("}]}}]})";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the previous case's game together with the canvas it kept. Otherwise that canvas would
    // still be there, with a button on the same spot, when the next case taps.
    game.reset();
    WriteScene("Keeper", "[" + testing::MainCameraObject() + R"(,
      {"name": "Keeper", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "id": "keptPanel", "components": [{"type": "Panel"}]},
        {"name": "Hud", "active": false, "children": [)" + button("Kept", "keptPanel", "kept", c.keptOrder) + "]}]}]");
    StartGame();
    game->OpenScene("Keeper");
    // Has to come before the level is opened, since opening it would otherwise remove this canvas.
    // The kept button's target panel is a child of "Keeper", so it survives along with the button
    // that calls it.
    game->DontDestroyOnLoad(ObjectAt("Keeper"));
    OpenWorld(testing::MainCameraObject() + R"(, {"name": "Panel", "id": "panel", "components": [{"type": "Panel"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
              button("Play", "panel", "level", c.levelOrder) + "]}");
    ObjectAt("Keeper/Hud").SetActive(true);  // came into the world last
    Journal().clear();
    TapScreen({540, 360});
    EXPECT_EQ(Journal(), c.tap);
  }
}

TEST_F(UiTest, AnImageThatStopsTapsHoldsEverythingDrawnBeneathIt) {
  // A shade over the button and the floor, and a button of its own panel drawn above the shade.
  struct Case {
    const char* what;
    std::string shadeFields;
    bool shadeShown;
    // What each of the three taps should leave in the journal. In the hidden case the whole popup
    // is inactive, its own button included, so the tap at the centre falls through to "Play" and
    // gives Add(2) instead of Say(ok).
    Lines onTheButton, besideIt, onThePanelButton;
  };
  const Lines nothing;
  const Lines floor{"Floor:down", "Floor:up"};
  const Case cases[] = {
      {"a blocking shade", R"("raycastTarget": true)", true, nothing, nothing, {"Panel:Say(ok)"}},
      {"a plain picture", R"("raycastTarget": false)", true, {"Panel:Add(2)"}, floor, {"Panel:Say(ok)"}},
      {"unmarked, as images are by default", R"("color": [0, 0, 0, 0.5])", true, {"Panel:Add(2)"}, floor,
       {"Panel:Say(ok)"}},
      {"a hidden blocking shade", R"("raycastTarget": true)", false, {"Panel:Add(2)"}, floor, {"Panel:Add(2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The popup follows "Play" in the hierarchy and is therefore drawn above it. Its shade is 2400
    // units a side around the canvas centre, more than the 1080 x 1920 screen, so each tap below
    // lands on it. "Ok" comes after the shade and covers pixels 490 to 590 across.
    OpenUi(kAddTwo, R"(, {"name": "Popup", "active": )" + std::string(c.shadeShown ? "true" : "false") + R"(,
        "children": [
          {"name": "Shade", "components": [{"type": "Image", "fields": {"size": [2400, 2400], )" + c.shadeFields + R"(}}]},
          {"name": "Ok", "position": [0, -600], "components": [{"type": "Button", "fields": {"size": [100, 100],
            "onClick": [{"target": "panel", "component": "Panel", "method": "Say", "arg": "ok"}]}}]}]})");
    Journal().clear();
    // Pixel 660 is inside "Play", which ends at 740, and outside "Ok", which ends at 590.
    TapScreen({540 + 120, 360});  // on Play, beside the popup's own button
    EXPECT_EQ(Journal(), c.onTheButton) << "on the button";
    Journal().clear();
    TapScreen({540 + 250, 360});
    EXPECT_EQ(Journal(), c.besideIt) << "beside it";
    Journal().clear();
    TapScreen({540, 360});
    EXPECT_EQ(Journal(), c.onThePanelButton) << "on the popup's button";
  }
}

TEST_F(UiTest, AShadeShownOverAHeldButtonKeepsItsReleaseFromClicking) {
  OpenUi(kAddTwo, R"(, {"name": "Shade", "active": false, "components": [
      {"type": "Image", "fields": {"size": [2400, 2400], "raycastTarget": true}}]})");
  game->PointerDown({540, 360});
  Frames(1);
  // The shade is the canvas's last child, so once shown it is on top. The release then meets the
  // shade and not the button that was pressed, and the finger being still over the button is not
  // enough for a click.
  ObjectAt("Canvas/Shade").SetActive(true);
  game->PointerUp({540, 360});
  Frames(1);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(UiTest, CallsBoundWhileAClickRunsWaitForTheNextClick) {
  OpenUi(R"(, "onClick": [{"target": "panel", "component": "Panel", "method": "Rebind"}])");
  Get<Panel>("Panel").button = &play();
  TapScreen({540, 360});
  // The first click runs just the call that was bound when it began. The eight new ones are in the
  // list by then, 1 + 8 = 9, but have not run.
  EXPECT_EQ(Journal(), (Lines{"Panel:Rebind"}));
  EXPECT_EQ(play().onClick.size(), 9u);
  Journal().clear();
  TapScreen({540, 360});
  // The second click runs the nine calls present at its start, Rebind and eight times Open. Rebind
  // adds eight more meanwhile; if those ran too, the journal would hold 17 lines.
  EXPECT_EQ(Journal().size(), 9u);
  EXPECT_EQ(Journal().front(), "Panel:Rebind");
  EXPECT_EQ(Journal().back(), "Panel:Open");
}

TEST_F(UiTest, CallsRunInOrderWithEveryArgumentKindAndAFailedOneEndsOnlyItself) {
  // The third call aims at an object that exists at load, so the binding is accepted, and is
  // destroyed before the tap. The whole number 3 is there for Scale because a float parameter must
  // accept it as well as 1.5.
  OpenUi(R"(, "onClick": [
      {"target": "panel", "component": "Panel", "method": "Open"},
      {"target": "panel", "component": "Panel", "method": "Show", "arg": true},
      {"target": "gone", "component": "Panel", "method": "Add", "arg": -7},
      {"target": "panel", "component": "Panel", "method": "Scale", "arg": 1.5},
      {"target": "panel", "component": "Panel", "method": "Scale", "arg": 3},
      {"target": "panel", "component": "Panel", "method": "Say", "arg": "hello"}])",
         R"(, {"name": "Gone", "id": "gone", "components": [{"type": "Panel"}]})");
  // The target goes after the load and a frame passes before the tap, so the click finds a
  // reference that has become empty.
  Destroy(ObjectAt("Canvas/Gone"));
  Frames(1);
  TapScreen({540, 360});
  // Add(-7) is missing while the three calls after it are present and in order: the failed call is
  // skipped and logged, and the rest of the list still runs.
  EXPECT_EQ(Journal(), (Lines{"Panel:Open", "Panel:Show(true)", "Panel:Scale(1.500000)", "Panel:Scale(3.000000)",
                              "Panel:Say(hello)"}));
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "MissingReference: the GameObject reference is empty (never set, or its object was destroyed) "
                      "[object 'Canvas/Play', component 'Button', step 'onClick']"));
}

TEST_F(UiTest, ACallOnTheTargetObjectItselfShowsOrHidesIt) {
  OpenUi(R"(, "onClick": [{"target": "panel", "component": "GameObject", "method": "SetActive", "arg": false},
                          {"target": "panel", "component": "Panel", "method": "Open"}])");
  TapScreen({540, 360});
  EXPECT_FALSE(ObjectAt("Panel").activeSelf());
  EXPECT_EQ(Journal(), (Lines{"Panel:Open"})) << "the component of a hidden object still takes a call";
  // The panel is inactive at this point, so this also shows that a hidden object can be shown
  // again by a call on itself.
  play().onClick = {{&ObjectAt("Panel"), ButtonCall::kObject, "SetActive", true}};
  TapScreen({540, 360});
  EXPECT_TRUE(ObjectAt("Panel").activeSelf());
  // Calls assigned in code do not pass through the scene loader, so the wrong argument comes to
  // light at the click, as a log entry and not as a DataError.
  play().onClick = {{&ObjectAt("Panel"), ButtonCall::kObject, "SetActive", 3}};
  TapScreen({540, 360});
  EXPECT_TRUE(log.Contains("WrongArgument: the only call on a GameObject is SetActive(true or false)"));
}

TEST_F(UiTest, BadBindingsAreRefusedAtLoadNamingTheFileObjectAndField) {
  struct Case {
    const char* what;
    std::string onClick;
    std::vector<std::string> parts;
  };
  // The quote around the field is left open on purpose. Each case closes it after its own suffix,
  // as in "onClick[1].method'", so the index and key of the faulty call are checked too.
  const std::string at = "scenes/World.json: object 'Canvas/Play', component 'Button', field 'onClick";
  // Each case gives the text of an onClick value and the pieces its error message must contain.
  // 2147483648 is one more than the largest 32-bit signed number, so it is whole and still
  // refused. "Button" as component is a known type that the panel object lacks, which is a
  // different error from the misspelt "Pannel".
  const Case cases[] = {
      {"unknown method", R"([{"target": "panel", "component": "Panel", "method": "Close"}])",
       {at + "[0].method'", "Panel has no method 'Close' that a button can call"}},
      {"unknown method in a later call",
       R"([{"target": "panel", "component": "Panel", "method": "Open"}, {"target": "panel", "component": "Panel", "method": "open"}])",
       {at + "[1].method'", "no method 'open'"}},
      {"unknown component type", R"([{"target": "panel", "component": "Pannel", "method": "Open"}])",
       {at + "[0].component'", "unknown component type 'Pannel'"}},
      {"target without that component", R"([{"target": "panel", "component": "Button", "method": "Open"}])",
       {at + "[0].component'", "'Panel' has no Button component"}},
      {"dangling target", R"([{"target": "ghost", "component": "Panel", "method": "Open"}])",
       {at + "[0].target'", "refers to 'ghost'"}},
      {"missing argument", R"([{"target": "panel", "component": "Panel", "method": "Add"}])",
       {at + "[0].method'", "Panel.Add takes a whole number, but the call passes nothing"}},
      {"argument to a method without one", R"([{"target": "panel", "component": "Panel", "method": "Open", "arg": 1}])",
       {at + "[0].method'", "Panel.Open takes no argument, but the call passes 1"}},
      {"fraction for a whole number", R"([{"target": "panel", "component": "Panel", "method": "Add", "arg": 2.5}])",
       {"takes a whole number, but the call passes 2.5"}},
      {"whole number past 32 bits", R"([{"target": "panel", "component": "Panel", "method": "Add", "arg": 2147483648}])",
       {"takes a whole number, but the call passes 2147483648"}},
      {"number for a bool", R"([{"target": "panel", "component": "Panel", "method": "Show", "arg": 1}])",
       {"Panel.Show takes a bool, but the call passes 1"}},
      {"text for a number", R"([{"target": "panel", "component": "Panel", "method": "Scale", "arg": "big"}])",
       {"Panel.Scale takes a number, but the call passes \"big\""}},
      {"number for text", R"([{"target": "panel", "component": "Panel", "method": "Say", "arg": 5}])",
       {"Panel.Say takes text, but the call passes 5"}},
      {"unknown key", R"([{"target": "panel", "component": "Panel", "method": "Open", "delay": 1}])",
       {at + "[0]'", "unknown key \"delay\" in a button call"}},
      {"missing method", R"([{"target": "panel", "component": "Panel"}])",
       {at + "[0]'", "needs \"target\", \"component\" and \"method\""}},
      {"call not an object", R"(["Panel.Open"])", {at + "[0]'", "expected {\"target\""}},
      {"not a list", R"({"target": "panel", "component": "Panel", "method": "Open"})", {at + "'", "expected a list"}},
      {"object call other than SetActive", R"([{"target": "panel", "component": "GameObject", "method": "Destroy"}])",
       {at + "[0].method'", "the only call on a GameObject is SetActive, not 'Destroy'"}},
      {"SetActive without a bool", R"([{"target": "panel", "component": "GameObject", "method": "SetActive", "arg": 1}])",
       {at + "[0].method'", "GameObject.SetActive takes true or false"}},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same scene file and opens it in the same game, so a refused load
    // must leave the engine able to try the next one.
    WriteScene("World", testing::JsonList({UiScene(R"(, "onClick": )" + c.onClick)}));
    try {
      game->OpenScene("World");
      // Reached when the scene opened without an exception. An exception of another type is not
      // caught here and fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      for (const std::string& part : c.parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

TEST(CanvasScale, PixelsPerUnitFollowTheScreenWidth) {
  struct Case {
    int screenWidth;
    Vec2 reference;
    float scaleFactor;
    float pixelsPerUnit;
  };
  // Declared before the engine so that it is destroyed after it, and the folder is there for as
  // long as the engine lives.
  testing::TempDir gameData;
  EngineConfig config;
  config.gameData = gameData.path();
  config.app = {"com.test.marble", "1", "Marble", "Main"};
  config.network = std::make_unique<SwitchableNetwork>();
  Engine engine(std::move(config));
  auto holder = GameObject::CreateDetached("Canvas");
  Canvas& canvas = holder->AddComponent<Canvas>();
  // The expected value is screen width / reference width * scaleFactor: 720 / 1440 * 1.5 = 0.75.
  // The height plays no part, since it stays at 1920 while the scale changes. With a reference of
  // {0, 0} there is no width to divide by and scaleFactor stands alone, 1.25.
  for (const Case c : {Case{1080, {1080, 1920}, 1, 1}, Case{540, {1080, 1920}, 1, 0.5f}, Case{1440, {1080, 1920}, 1, 4.0f / 3},
                       Case{1080, {1080, 1920}, 2, 2}, Case{720, {1440, 2560}, 1.5f, 0.75f}, Case{800, {0, 0}, 1.25f, 1.25f}}) {
    engine.SetScreenSize(c.screenWidth, 1920);
    canvas.referenceResolution = c.reference;
    canvas.scaleFactor = c.scaleFactor;
    EXPECT_FLOAT_EQ(canvas.PixelsPerUnit(), c.pixelsPerUnit) << c.screenWidth << " wide";
    // The canvas centre is the screen centre; a unit away is that many pixels away.
    const Vec2 centre{c.screenWidth / 2.0f, 960};
    EXPECT_EQ(canvas.CanvasToScreen({0, 0}), centre);
    const Vec2 p = canvas.CanvasToScreen({10, -20});
    EXPECT_FLOAT_EQ(p.x, centre.x + 10 * c.pixelsPerUnit);
    EXPECT_FLOAT_EQ(p.y, centre.y - 20 * c.pixelsPerUnit);
    // Turning the pixel back must give the starting point {10, -20}. The tolerance allows for
    // rounding where the scale is not exact in binary, such as 4/3.
    const Vec2 back = canvas.ScreenToCanvas(p);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, -20, 1e-4);
  }
}

TEST_F(UiTest, ButtonsFollowTheCanvasScaleOnAnotherScreen) {
  OpenUi(kAddTwo);
  // The width is half the reference, so the centre moves to (270, 480 - 300) = (270, 180) with the
  // scene already open. The floor scales with the camera, now 96 pixels a unit, and reaches from
  // 30 to 510 across, so it is still there to take the second tap at 375.
  game->SetScreenSize(540, 960);  // half a pixel a unit
  EXPECT_EQ(play().CenterOnScreen(), (Vec2{270, 180}));
  TapScreen({270 + 95, 180 + 45});  // just inside the corner: 400 x 200 units are 200 x 100 pixels
  TapScreen({270 + 105, 180});      // just outside: the floor takes it
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)", "Floor:down", "Floor:up"}));
}

TEST_F(UiTest, ButtonSizeFollowsItsOwnScaleWithinTheCanvas) {
  OpenUi(kAddTwo);
  // The half extents become 400 x 50, so 390 to the side is inside and 60 above is outside.
  // Without the scale they would be 200 x 100 and both taps would give the opposite result.
  play().transform().SetLocalScale({2, 0.5f, 1});  // 800 x 100 units
  TapScreen({540 + 390, 360});
  TapScreen({540, 360 + 60});
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)", "Floor:down", "Floor:up"}));
  Journal().clear();
  // If this scale were applied, the button would reach just 200 units to each side and the tap at
  // 390 would miss it.
  ObjectAt("Canvas").transform().SetLocalScale({0.5f, 0.5f, 1});  // a scaled canvas does not shrink its units
  TapScreen({540 + 390, 360});
  EXPECT_EQ(Journal(), (Lines{"Panel:Add(2)"}));
}

}  // namespace
}  // namespace marble
