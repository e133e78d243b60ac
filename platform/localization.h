#pragma once
// The localization package: the current language by name and localized labels. Every text of
// every language sits in one table, data/texts/strings.json:
//
//   {"asset": "StringTable", "fields": {
//      "languages": ["English", "Vietnamese", "Spanish", "Russian", "France"],
//      "strings": {"level_label": {"English": "Level {level}", "Vietnamese": "Màn {level}", ...}}}}
//
// A localized label names a key and fills named parameters ("{level}") into its text. A missing
// key, text or parameter shows the key itself and logs an error; it never stops the game.
//
// Like the packages on phones, it remembers the language chosen last in the player's plain store,
// so a run starts in the language the previous one ended in.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/rich_text.h"

namespace marble::engine {

struct StringTable {
  static void Reflect(Reflector<StringTable>& r);
  std::vector<std::string> languages;                                  // the package's languages
  std::map<std::string, std::map<std::string, std::string>> strings;  // key → language → text
};

class LocalizedLabel;

class Localization {
 public:
  static constexpr const char* kTableAsset = "texts/strings";
  static constexpr const char* kRememberedLanguageKey = "localization.language";

  // The package of the running engine.
  static Localization& Current();

  // The language chosen last, in this run or an earlier one; the first of the table until one is.
  const std::string& currentLanguage();
  // Chooses a language the table lists, remembers it and refreshes every live label; any other
  // name is logged as an error and changes nothing.
  void SetCurrentLanguage(const std::string& name);
  const std::vector<std::string>& languages() { return table().languages; }

  // The text of `key` in the current language with its parameters filled in.
  std::string Format(const std::string& key, const std::map<std::string, std::string>& parameters);

  void Register(LocalizedLabel& label);
  void Unregister(LocalizedLabel& label);

 private:
  const StringTable& table();
  bool Knows(const std::string& name) {
    const auto& known = table().languages;
    return std::find(known.begin(), known.end(), name) != known.end();
  }
  std::string RememberedOrFirst();

  std::shared_ptr<const StringTable> table_;
  std::string current_;
  std::vector<LocalizedLabel*> labels_;
};

// Keeps the rich-text label on its object showing `key` in the current language.
class LocalizedLabel : public Component {
 public:
  static void Reflect(Reflector<LocalizedLabel>& r);

  const std::string& key() const { return key_; }
  void SetKey(std::string key);
  // Takes effect at the next refresh.
  void SetParameter(const std::string& name, std::string value);
  void RefreshString();

 protected:
  void OnEnable() override { RefreshString(); }
  void OnEnterWorld(Engine& engine) override;
  void OnLeaveWorld(Engine& engine) override;

 private:
  std::string key_;
  std::map<std::string, std::string> parameters_;
};

// Lets scene data choose the package's language by name, as a language button does:
//   {"target": "panelLanguages", "component": "LanguageSelector", "method": "SetCurrentLanguage", "arg": "France"}
class LanguageSelector : public Component {
 public:
  static void Reflect(Reflector<LanguageSelector>& r);
  void SetCurrentLanguage(const std::string& name) { Localization::Current().SetCurrentLanguage(name); }
};

}  // namespace marble::engine
