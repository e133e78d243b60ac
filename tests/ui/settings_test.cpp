// The settings panel and the language panel, played through their buttons as a player would.
#include "ui/panel_setting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/util_game.h"
#include "platform/localization.h"
#include "tests/support/game_scene_fixture.h"
#include "ui/panel_languages.h"

namespace marble {
namespace {

constexpr const char* kSettings = "Canvas/PanelSetting";
constexpr const char* kLanguages = "Canvas/PanelLanguages";
// Ends in a slash, unlike the two paths above, so a row or button name can be appended directly.
constexpr const char* kCard = "Canvas/PanelSetting/Card/";
constexpr std::array<const char*, 5> kFlags{"FlagUS", "FlagVN", "FlagES", "FlagRU", "FlagFR"};
// In the order of the stored language index, because the language test picks the button by that
// index: 3 gives BtnRussian.
constexpr std::array<const char*, 5> kLanguageButtons{"BtnEnglish", "BtnVietnamese", "BtnSpanish", "BtnRussian",
                                                      "BtnFrench"};

class SettingsTest : public testing::GameSceneFixture {
 protected:
  // A tap on the button's centre, through the pointer: whatever is on top there takes it.
  void Tap(const std::string& path) {
    const Vec2 centre = Get<Button>(path).CenterOnScreen();
    game->PointerDown(centre);
    game->PointerUp(centre);
    // The frame after the release means that every check following a tap sees the game one frame
    // later.
    Frames(1);
  }
  void OpenSettings() {
    Tap("Canvas/PanelGamePlay/BtnSetting");
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(shown(kSettings));
  }
  // Counts the button clicks heard since the trace was last cleared, so tests compare it with a
  // count taken just before the tap.
  int clicks() const {
    int n = 0;
    for (const auto& e : trace.Of("sound")) n += e["clip"] == "sounds/button";
    return n;
  }
  // Joins the names of all visible flags, so comparing with a single name also proves that no
  // other flag shows: two at once would give "FlagUS FlagVN", and none an empty string.
  std::string flagShown() const {
    std::string flags;
    for (const char* flag : kFlags)
      if (shown(std::string(kCard).append("Language/BtnLanguage/").append(flag))) {
        if (!flags.empty()) flags += ' ';
        flags += flag;
      }
    return flags;
  }
  // Works like flagShown, for the tick marks of the language panel.
  std::string tickShown() const {
    std::string ticks;
    for (const char* button : kLanguageButtons)
      if (shown(std::string(kLanguages).append("/Card/").append(button).append("/Tick"))) {
        if (!ticks.empty()) ticks += ' ';
        ticks += button;
      }
    return ticks;
  }
  // Which of the setting's pair shows: "on", "off", or "both"/"none" when the pair is broken.
  std::string pair(const std::string& setting) const {
    const bool on = shown(kCard + setting + "/BtnOn"), off = shown(kCard + setting + "/BtnOff");
    return on && off ? "both" : on ? "on" : off ? "off" : "none";
  }
};

TEST_F(SettingsTest, AFreshInstallShowsEverythingOnWithTheEnglishFlagAndTick) {
  OpenGame();
  OpenSettings();
  EXPECT_EQ(pair("Music"), "on");
  EXPECT_EQ(pair("Sound"), "on");
  EXPECT_EQ(pair("Vibration"), "on");
  EXPECT_EQ(flagShown(), "FlagUS");
  EXPECT_EQ(label(std::string(kCard) + "Version").text(), "Version 1.0.5") << "the running version";
  Tap(std::string(kCard) + "Language/BtnLanguage");
  EXPECT_FALSE(shown(kSettings));
  EXPECT_TRUE(shown(kLanguages));
  EXPECT_EQ(tickShown(), "BtnEnglish");
}

TEST_F(SettingsTest, EachSwitchStoresItsSettingAndSwapsItsButtons) {
  struct Case {
    const char* row;
    // Held by pointer, so each check reads the setting after the tap and not a copy made with the
    // table.
    StoredBool* setting;
  };
  const Case cases[] = {{"Music", &GameData::Music}, {"Sound", &GameData::Sound}, {"Vibration", &GameData::Vibrate}};
  OpenGame();
  OpenSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // BtnOn is the button that shows while the setting is on, so tapping it switches the setting
    // off; BtnOff does the reverse.
    Tap(kCard + std::string(c.row) + "/BtnOn");
    EXPECT_FALSE(*c.setting);
    // Read back by the setting's own key, which checks the stored number as well as the bool.
    EXPECT_EQ(UtilGame::GetDataInt(c.setting->key(), -1, "none"), 0) << "stored as 0";
    EXPECT_EQ(pair(c.row), "off");
    Tap(kCard + std::string(c.row) + "/BtnOff");
    EXPECT_TRUE(*c.setting);
    EXPECT_EQ(pair(c.row), "on");
  }
}

TEST_F(SettingsTest, MusicOffStopsTheMusicAndMusicOnPlaysHomeFromTheStart) {
  OpenGame();
  OpenSettings();
  // Opening the scene has already started the music; clearing the trace leaves only the events of
  // the two taps.
  trace.events.clear();
  Tap(std::string(kCard) + "Music/BtnOn");
  ASSERT_EQ(trace.Of("music").size(), 1u);
  EXPECT_EQ(trace.Of("music")[0]["action"], "stop");
  EXPECT_FALSE(Get<AudioSource>("AudioManager/Music").isPlaying());
  Tap(std::string(kCard) + "Music/BtnOff");
  // Two in all, so switching on adds the play event and no second stop.
  ASSERT_EQ(trace.Of("music").size(), 2u);
  const auto play = trace.Of("music")[1];
  EXPECT_EQ(play["action"], "play");
  EXPECT_EQ(play["clip"], "sounds/home");
  EXPECT_EQ(play["loop"], true);
  // PlaySoundBG mutes the source when it finds music off, so switching on has to undo the mute as
  // well.
  EXPECT_EQ(play["mute"], false);
}

// PlaySoundFX reads the stored setting at the moment it is called, so the outcome depends on the
// new value being stored before the click is asked for: off is then silent and on is heard.
TEST_F(SettingsTest, TheSoundSwitchsOwnPressClicksOnlyWhenItSwitchesSoundOn) {
  OpenGame();
  OpenSettings();
  const int before = clicks();
  Tap(std::string(kCard) + "Sound/BtnOn");  // sound off: silent
  EXPECT_EQ(clicks(), before);
  Tap(std::string(kCard) + "Vibration/BtnOn");  // every other button obeys it too
  EXPECT_EQ(clicks(), before);
  Tap(std::string(kCard) + "Sound/BtnOff");  // sound on: this very press clicks
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(SettingsTest, StoredValuesOutsideTheUsualOnesReadSafely) {
  // A stored Music of 2 is not 1, so it reads as off.
  StartGame();
  // Written as an integer by key, since assigning a bool could not store 2, and before OpenGame,
  // because the background music reads the setting as the scene starts.
  UtilGame::SetDataInt(GameData::Music.key(), 2, "none");
  OpenGame();
  OpenSettings();
  EXPECT_EQ(pair("Music"), "off");
  EXPECT_FALSE(Get<AudioSource>("AudioManager/Music").isPlaying());

  // A stored language of 9 leaves the flag and the ticks as they were last shown.
  GameData::Language = 2;
  // The language was set without the language panel, so the settings must read the index again on
  // reopening to show FlagES.
  Tap(std::string(kCard) + "BtnResume");
  OpenSettings();
  EXPECT_EQ(flagShown(), "FlagES");
  // 9 lies outside the five flags, so FlagES from index 2 must stay rather than every flag
  // disappearing.
  GameData::Language = 9;
  Tap(std::string(kCard) + "BtnResume");
  OpenSettings();
  EXPECT_EQ(flagShown(), "FlagES");
  // The language panel opens here for the first time, with index 9 already stored; index 2 never
  // reached its ticks.
  Tap(std::string(kCard) + "Language/BtnLanguage");
  EXPECT_EQ(tickShown(), "BtnEnglish") << "as the scene set them";
}

TEST_F(SettingsTest, ResumeGivesTheLevelBackAndTheLevelListOpensOverTheSettings) {
  OpenGame();
  controller().isOnSetting = true;  // as the settings button of the gameplay panel leaves it
  OpenSettings();
  Tap(std::string(kCard) + "BtnLevels");
  EXPECT_TRUE(shown("Canvas/PanelListLevel"));
  EXPECT_TRUE(shown(kSettings)) << "the list opens over the settings";
  // The list has to close first: Tap goes through the pointer, so a panel lying on top would take
  // the press meant for BtnResume.
  Tap("Canvas/PanelListLevel/BtnClose");
  const int before = clicks();
  Tap(std::string(kCard) + "BtnResume");
  EXPECT_FALSE(shown(kSettings));
  EXPECT_FALSE(controller().isOnSetting);
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(SettingsTest, EachLanguageButtonSwitchesTicksFontsTheStoredIndexAndTheQuestionAtOnce) {
  struct Case {
    // The name Localization reports as current. Index 4 is "France" here, as in kLanguageNames,
    // although its button is BtnFrench.
    const char* package;
    const char* question;
    const char* levelLabel;
    const char* labelFont;
    const char* questionFont;
  };
  const Case cases[] = {
      {"English", "en 0", "Level 1", "fonts/SRN", "fonts/Baloo"},
      {"Vietnamese", "vi 0", "Màn 1", "fonts/SRN", "fonts/Baloo"},
      {"Spanish", "es 0", "Nivel 1", "fonts/SRN", "fonts/Baloo"},
      {"Russian", "ru 0", "Уровень 1", "fonts/Russian", "fonts/Russian"},
      {"France", "fr 0", "Niveau 1", "fonts/SRN", "fonts/Baloo"},
  };
  OpenGame();
  OpenSettings();
  Tap(std::string(kCard) + "Language/BtnLanguage");
  // Russian first, so that every other language is seen switching the fonts back.
  for (int index : {3, 0, 1, 2, 3, 4}) {
    const Case& c = cases[index];
    SCOPED_TRACE(c.package);
    Seconds(1);  // the clicks before have died away, so the pool has a free source
    const int before = clicks();
    Tap(std::string(kLanguages) + "/Card/" + kLanguageButtons[static_cast<std::size_t>(index)]);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(tickShown(), kLanguageButtons[static_cast<std::size_t>(index)]);
    EXPECT_EQ(GameData::Language, index);
    EXPECT_EQ(Localization::Current().currentLanguage(), c.package);
    // The gameplay labels are read while the language panel is still open, so the change may not
    // wait for it to close.
    EXPECT_EQ(question(), c.question);
    EXPECT_EQ(levelLabel(), c.levelLabel);
    EXPECT_EQ(label("Canvas/PanelGamePlay/LevelLabel").font().name(), c.labelFont);
    EXPECT_EQ(label("Canvas/PanelGamePlay/QuestionLabel").font().name(), c.questionFont);
  }
  Tap(std::string(kLanguages) + "/Card/BtnClose");
  EXPECT_TRUE(shown(kSettings));
  EXPECT_FALSE(shown(kLanguages));
  EXPECT_EQ(flagShown(), "FlagFR") << "the settings show the new flag";
}

TEST_F(SettingsTest, ALanguageIndexOutsideTheFiveOnlyClicksAndRendersTheQuestionAgain) {
  OpenGame();
  ObjectAt(kLanguages).SetActive(true);
  // Russian first, so that the tick, the index and the font all differ from the English start and
  // a reset to the defaults would be noticed.
  Tap(std::string(kLanguages) + "/Card/BtnRussian");
  // With the label overwritten, only a fresh rendering can bring "ru 0" back.
  label("Canvas/PanelGamePlay/QuestionLabel").SetText("scribbled over");
  const int before = clicks();
  // Called directly, as the panel's five buttons only stand for 0 to 4.
  Get<PanelLanguages>(kLanguages).Language(7);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(question(), "ru 0");
  EXPECT_EQ(GameData::Language, 3);
  EXPECT_EQ(tickShown(), "BtnRussian");
  EXPECT_EQ(label("Canvas/PanelGamePlay/QuestionLabel").font().name(), "fonts/Russian");
}

TEST_F(SettingsTest, EveryChoiceIsStillThereAfterARestartAndTheFirstQuestionIsInTheChosenLanguage) {
  OpenGame();
  OpenSettings();
  // Sound is left on, so the checks after the restart see both a changed and an unchanged switch.
  Tap(std::string(kCard) + "Music/BtnOn");
  Tap(std::string(kCard) + "Vibration/BtnOn");
  Tap(std::string(kCard) + "Language/BtnLanguage");
  Tap(std::string(kLanguages) + "/Card/BtnVietnamese");

  StartGame();  // the next launch, on the same stored values
  // The first session showed "en 0" itself; its texts must be gone before the loop below looks for
  // that one.
  trace.events.clear();
  OpenGame();
  for (const auto& e : trace.Of("text"))
    EXPECT_NE(e["text"], "en 0") << "the first question of the start is already in Vietnamese";
  EXPECT_EQ(question(), "vi 0");
  EXPECT_EQ(levelLabel(), "Màn 1");
  OpenSettings();
  EXPECT_EQ(pair("Music"), "off");
  EXPECT_EQ(pair("Sound"), "on");
  EXPECT_EQ(pair("Vibration"), "off");
  EXPECT_EQ(flagShown(), "FlagVN");
}

}  // namespace
}  // namespace marble
