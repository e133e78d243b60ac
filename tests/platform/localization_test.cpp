/*
 * Looks up texts in a small two-language table, both directly through Format and through a label
 * in a scene. The tests follow a text from its key, the current language and the parameters to
 * what the label shows, and check what appears when any of these is missing. Restarting the game
 * shows that the chosen language is kept, and the last test builds an engine by hand around a
 * table that cannot be read.
 */
#include "platform/localization.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace marble::engine {
namespace {

class LocalizationTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The gaps are deliberate: greeting has no Vietnamese text, and broken has its unclosed brace
    // in the English text alone.
    data.Write("texts/strings.json", R"({"asset": "StringTable", "fields": {
      "languages": ["English", "Vietnamese"],
      "strings": {
        "level": {"English": "Level {level}", "Vietnamese": "Màn {level}"},
        "greeting": {"English": "Hello"},
        "broken": {"English": "Level {level", "Vietnamese": "Màn"}}}})");
    WriteScene("Main", R"([{"name": "Label", "components": [{"type": "RichTextLabel"},
      {"type": "LocalizedLabel", "fields": {"key": "level", "parameters": {"level": "1"}}}]}])");
    StartGame();
    game->OpenScene("Main");
  }
  // Fetched on each call and not kept, because a restart within a test replaces the engine it
  // belongs to.
  Localization& package() { return Localization::Current(); }
  std::string shown() { return Get<RichTextLabel>("Label").text(); }
};

TEST_F(LocalizationTest, LabelsShowTheirKeyInTheCurrentLanguageWithParameters) {
  EXPECT_EQ(package().currentLanguage(), "English") << "the table's first language";
  EXPECT_EQ(shown(), "Level 1");
  auto& label = Get<LocalizedLabel>("Label");
  label.SetParameter("level", "12");
  EXPECT_EQ(shown(), "Level 1") << "parameters apply at the next refresh";
  label.RefreshString();
  EXPECT_EQ(shown(), "Level 12");
  package().SetCurrentLanguage("Vietnamese");
  // No refresh is called here, and the parameter set earlier is still used.
  EXPECT_EQ(shown(), "Màn 12") << "a language change refreshes live labels";
}

TEST_F(LocalizationTest, MissingTextsShowTheKeyAndLogAnError) {
  const std::pair<const char*, const char*> cases[] = {
      {"nothing", "'nothing': no text with this key"},
      {"broken", "'broken': an unclosed '{'"},
  };
  for (const auto& [key, error] : cases) {
    // A text that cannot be produced gives back its key and does not throw, so a label still has
    // something to show.
    EXPECT_EQ(package().Format(key, {}), key);
    EXPECT_TRUE(log.Contains(error)) << error;
  }
  // The same holds when a parameter is missing: the whole text gives way to the key and is not
  // shown half filled.
  EXPECT_EQ(package().Format("level", {}), "level");
  EXPECT_TRUE(log.Contains("'level': no value for the parameter 'level'"));
  package().SetCurrentLanguage("Vietnamese");
  // The English text exists but is not used in its place.
  EXPECT_EQ(package().Format("greeting", {}), "greeting");
  EXPECT_TRUE(log.Contains("'greeting': no Vietnamese text"));
  // The brace error belongs to one language's text, so the same key works in the other.
  EXPECT_EQ(package().Format("broken", {}), "Màn");
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndChangesNothing) {
  package().SetCurrentLanguage("Klingon");
  EXPECT_EQ(package().currentLanguage(), "English");
  EXPECT_TRUE(log.Contains("there is no language named 'Klingon'"));
}

TEST_F(LocalizationTest, TheChosenLanguageIsRememberedForTheNextRun) {
  package().SetCurrentLanguage("Vietnamese");
  StartGame();  // a restart: the same player's store, a new engine
  // The restart leaves no scene open, and the label is needed for the check below.
  game->OpenScene("Main");
  EXPECT_EQ(package().currentLanguage(), "Vietnamese");
  EXPECT_EQ(shown(), "Màn 1") << "labels show it from their first refresh";

  // A remembered name the table no longer lists falls back to the first language, saying so.
  PlayerPrefs::Plain().SetString(Localization::kRememberedLanguageKey, "Klingon");
  // The name was put straight into the store because SetCurrentLanguage would have refused it. It
  // is checked against the table after the restart.
  StartGame();
  game->OpenScene("Main");
  EXPECT_EQ(package().currentLanguage(), "English");
  EXPECT_TRUE(log.Contains("the remembered language 'Klingon' is not in the table"));
}

TEST(LocalizationTable, ABrokenTableIsLoggedAndEveryTextShowsItsKey) {
  testing::TempDir dir;
  dir.Write("app.json", R"({"identifier": "com.test.marble", "version": "1", "productName": "T", "firstScene": "Main"})");
  // Gives a plain text where an object with one text per language is expected, and lists no
  // languages.
  dir.Write("texts/strings.json", R"({"asset": "StringTable", "fields": {"strings": {"a": "not per language"}}})");
  EngineConfig config;
  config.gameData = dir.path();
  config.network = std::make_unique<SwitchableNetwork>();
  // The configuration is moved from because it owns the network object, so it must not be used
  // after this line.
  Engine engine(std::move(config));
  testing::LogCapture log;
  engine.AddLogSink(&log);
  EXPECT_EQ(Localization::Current().Format("a", {}), "a");
  EXPECT_TRUE(log.Contains("texts/strings.json")) << "the error names the file";
  // With no usable table there is no first language to fall back to, so the name stays empty.
  EXPECT_EQ(Localization::Current().currentLanguage(), "");
}

}  // namespace
}  // namespace marble::engine
