// Platform queries: the application's identity from app.json, network reachability, screen size
// and seeded random numbers.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/game_fixture.h"

namespace marble {
namespace {

using testing::GameFixture;

// Checks the engine's static queries about application, network, screen and random numbers by
// setting up their source, starting a game and comparing the answers. Most tests go through the
// fixture: app.json is written first where it matters, StartGame then brings up the engine, and
// only after that do the static calls have something to answer for. The route-table tests stand
// apart, pointing a network probe at files in a temporary folder without starting an engine.
// Random numbers come from one shared generator, so there the order of draws and seeding decides
// the result.
class PlatformTest : public GameFixture {};

TEST_F(PlatformTest, IdentityComesFromAppJson) {
  // WriteApp takes only the identifier and version, so the product name and first scene expected
  // below are the values the fixture fills in itself.
  WriteApp("com.example.marbles", "2.3.1");
  StartGame();
  EXPECT_EQ(Application::identifier(), "com.example.marbles");
  EXPECT_EQ(Application::version(), "2.3.1");
  EXPECT_EQ(Application::productName(), "Marble Test");
  EXPECT_EQ(game->app().firstScene, "Main");
}

TEST_F(PlatformTest, IdentityGivenInTheConfigSkipsAppJson) {
  // Text that cannot be parsed turns any attempt to read the file into a failed start, so a
  // successful start shows the config alone was used.
  data.Write("app.json", "not even JSON");
  EngineConfig config;
  config.gameData = data.path();
  config.app = {"com.given.app", "9", "Given", "Start"};
  config.network = std::make_unique<SwitchableNetwork>();
  // The config owns its network through a unique_ptr, so it can only be moved into the engine, not
  // copied.
  Engine engine(std::move(config));
  EXPECT_EQ(Application::identifier(), "com.given.app");
  EXPECT_EQ(Application::version(), "9");
}

TEST_F(PlatformTest, MalformedAppJsonIsRefusedNamingTheFileAndKey) {
  struct Case {
    const char* what;
    std::string text;
    std::string part;
  };
  // Both arguments are spliced in as raw JSON, so a caller supplies the quotes when text is
  // wanted: app("7") yields the number 7, while app(R"("marble")") yields a string.
  auto app = [](const std::string& identifier, const std::string& version = R"("1.0")") {
    return R"({"identifier": )" + identifier + R"(, "version": )" + version +
           R"(, "productName": "Marble", "firstScene": "Main"})";
  };
  // Each part is a fragment of the expected message, not the whole of it. An empty array has no
  // keys, so it is reported through "identifier". The last name is valid until its final dash, so
  // the check has to walk about 200,000 characters before refusing it, which a matcher recursing
  // once per character may not survive.
  const Case cases[] = {
      {"syntax error", R"({"identifier": "com.a.b",)", "app.json:1:"},
      {"not an object", "[]", R"(app.json: "identifier" must be given as text)"},
      {"no version", R"({"identifier": "com.a.b", "productName": "M", "firstScene": "Main"})",
       R"(app.json: "version" must be given as text)"},
      {"version as a number", app(R"("com.a.b")", "1"), R"(app.json: "version" must be given as text)"},
      {"empty version", app(R"("com.a.b")", R"("")"), R"(app.json: "version" must be given as text)"},
      {"no first scene", R"({"identifier": "com.a.b", "version": "1", "productName": "M"})",
       R"(app.json: "firstScene" must be given as text)"},
      {"empty identifier", app(R"("")"), R"(app.json: "identifier" must be given as text)"},
      {"identifier as a number", app("7"), R"(app.json: "identifier" must be given as text)"},
      {"one part", app(R"("marble")"), "must be a package name such as com.example.game, not 'marble'"},
      {"trailing dot", app(R"("com.marble.")"), "not 'com.marble.'"},
      {"leading dot", app(R"(".com.marble")"), "not '.com.marble'"},
      {"empty part", app(R"("com..marble")"), "not 'com..marble'"},
      {"part starting with a digit", app(R"("com.1marble")"), "not 'com.1marble'"},
      {"dash", app(R"("com.marble-quest")"), "not 'com.marble-quest'"},
      {"space", app(R"("com.marble quest")"), "not 'com.marble quest'"},
      {"folder climb", app(R"("../com.marble")"), "not '../com.marble'"},
      {"slash", app(R"("com/marble.app")"), "not 'com/marble.app'"},
      {"very long, with a dash at the end", app("\"com." + std::string(200000, 'a') + "-\""), "must be a package name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.Write("app.json", c.text);
    // Only DataError is caught here; a refusal of another type escapes the loop and fails the
    // test.
    try {
      StartGame();
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
    EXPECT_EQ(Engine::TryCurrent(), nullptr) << "a refused start leaves no engine behind";
  }
  // The loop leaves its last bad app.json behind, so it has to go before the missing-file case can
  // be reached.
  std::filesystem::remove(data / "app.json");
  try {
    StartGame();
    ADD_FAILURE() << "started without app.json";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("app.json: the file cannot be read"), std::string::npos) << e.what();
  }
}

TEST_F(PlatformTest, PackageNamesAreAccepted) {
  // The accepted counterpart of the very long refused name: 200,004 characters with no fault in
  // them, so length alone is no reason to refuse.
  const std::string longest = "com." + std::string(200000, 'a');
  for (const std::string& identifier : {std::string("com.marblequest.tumble"), std::string("a.b"),
                                        std::string("Com.Example_Game.v2"), std::string("io.x_1.y2"), longest}) {
    WriteApp(identifier, "1");
    // The failure text shows just the first 40 characters, or the longest name would flood the
    // log.
    EXPECT_NO_THROW(StartGame()) << identifier.substr(0, 40);
    // EXPECT_NO_THROW lets the test carry on after a failed start, so the game has to be checked
    // before the identifier is queried.
    if (game) {
      EXPECT_EQ(Application::identifier(), identifier);
    }
  }
}

TEST_F(PlatformTest, ReachabilityFollowsTheNetwork) {
  StartGame();
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // No frame runs between the switch and the query, so the answer must reflect the network at the
  // moment of asking.
  network->SetOnline(false);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  network->SetOnline(true);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated row with the header's eleven columns. Only the interface, destination
// and flags vary, since the cases below turn on those.
std::string Route(const std::string& iface, const std::string& destination, const std::string& flags) {
  return iface + "\t" + destination + "\t0101A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}

TEST(HostNetworkProbeTest, ReachableWithADefaultRouteThroughAnInterfaceThatIsUp) {
  struct Case {
    const char* what;
    std::string table;
    bool reachable;
  };
  const std::string header = kRouteHeader;
  // A row counts when its destination is all zeros, its lowest flag bit (up) is set and its
  // interface is not loopback. So 0003 and 0001 pass while 0002, which has only the gateway bit,
  // fails. Rows are judged one by one: a local route ahead of the default one does not hide it,
  // and malformed lines are passed over without an exception.
  const Case cases[] = {
      {"default route, up", header + Route("eth0", "00000000", "0003"), true},
      {"default route, up without gateway flag", header + Route("wlan0", "00000000", "0001"), true},
      {"default route after a local one", header + Route("eth0", "0001A8C0", "0001") + Route("eth0", "00000000", "0003"),
       true},
      {"default route, down", header + Route("eth0", "00000000", "0002"), false},
      {"default route over loopback", header + Route("lo", "00000000", "0003"), false},
      {"only a local network", header + Route("eth0", "0001A8C0", "0001"), false},
      {"header only", header, false},
      {"empty", "", false},
      {"garbage", header + "eth0 zz\n\t\t\n" + std::string(300, 'x') + "\n", false},
  };
  testing::TempDir folder;
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "route" + std::to_string(index++);
    folder.Write(name, c.table);
    // Each case needs its own probe, because a probe may answer from its previous reading.
    engine::HostNetworkProbe probe(folder / name);
    EXPECT_EQ(probe.Check(), c.reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                         : NetworkReachability::NotReachable);
  }
  engine::HostNetworkProbe missing(folder / "no-such-table");
  EXPECT_EQ(missing.Check(), NetworkReachability::NotReachable);
}

TEST(HostNetworkProbeTest, TableIsNotReadAgainWithinASecond) {
  // Two checks in a row: the second answers from the first reading even though the table changed.
  testing::TempDir folder;
  folder.Write("route", std::string(kRouteHeader) + Route("eth0", "00000000", "0003"));
  // The reading is kept inside the probe, so both checks must go through this same object.
  engine::HostNetworkProbe probe(folder / "route");
  ASSERT_EQ(probe.Check(), NetworkReachability::ReachableViaLocalAreaNetwork);
  folder.Write("route", kRouteHeader);
  EXPECT_EQ(probe.Check(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // A fresh probe reads the table as it is now.
  EXPECT_EQ(engine::HostNetworkProbe(folder / "route").Check(), NetworkReachability::NotReachable);
}

TEST_F(PlatformTest, ScreenSizeComesFromTheConfigAndNeverDropsBelowOnePixel) {
  StartGame();
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  game->SetScreenSize(720, 1280);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  // Zero and negative sizes are raised to 1, each side separately, instead of being refused.
  game->SetScreenSize(0, -4);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST_F(PlatformTest, TargetFrameRateStartsUnsetAndCanBeSet) {
  StartGame();
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

// Integer arguments select the whole-number Range, whose high bound is excluded. Each call moves
// the shared generator on by count draws, so two calls match only if the seed is set again between
// them.
std::vector<int> Draws(int count, int low, int high) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(Random::Range(low, high));
  return values;
}

TEST_F(PlatformTest, SameSeedGivesTheSameSequence) {
  StartGame();
  const std::vector<int> started = Draws(50, 0, 1000);  // the engine starts on seed 1
  Random::InitState(1);
  EXPECT_EQ(Draws(50, 0, 1000), started);
  Random::InitState(77);
  const std::vector<int> seventySeven = Draws(50, 0, 1000);
  EXPECT_NE(seventySeven, started);
  Random::InitState(77);
  EXPECT_EQ(Draws(50, 0, 1000), seventySeven);
  // Float draws come from the same generator.
  Random::InitState(5);
  // Float literals select the other Range overload; reseeding with 5 must rewind it just as it
  // does the whole-number one.
  const float a = Random::Range(0.0f, 1.0f);
  Random::InitState(5);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
}

TEST_F(PlatformTest, WholeNumberRangeIncludesTheLowBoundAndExcludesTheHighOne) {
  StartGame();
  // Comparing sets checks two things at once: nothing outside 3 to 6 appears, and each of the four
  // values turns up. With 2000 draws, missing one by chance is practically impossible.
  const std::vector<int> values = Draws(2000, 3, 7);
  EXPECT_EQ(std::set<int>(values.begin(), values.end()), (std::set<int>{3, 4, 5, 6}));
  for (int v : Draws(50, -2, -1)) EXPECT_EQ(v, -2);
  struct Case {
    int low, high;
  };
  // An empty or reversed range yields its low bound, even for INT_MAX down to INT_MIN.
  for (const Case c : {Case{5, 5}, Case{9, 2}, Case{INT_MAX, INT_MIN}}) EXPECT_EQ(Random::Range(c.low, c.high), c.low);
  // This range is 4294967295 wide, more than an int can hold, so computing high - low in int would
  // overflow.
  for (int v : Draws(200, INT_MIN, INT_MAX)) EXPECT_LT(v, INT_MAX);
}

TEST_F(PlatformTest, NumberRangeStaysWithinItsBounds) {
  StartGame();
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Range(-1.5f, 2.5f);
    EXPECT_GE(v, -1.5f);
    // The high bound itself is allowed here, unlike in the whole-number version.
    EXPECT_LE(v, 2.5f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f) << "an empty range gives its low bound";
}

}  // namespace
}  // namespace marble
