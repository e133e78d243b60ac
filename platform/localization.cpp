/*
 * Turns a key into text in the current language and keeps the labels up to date when that language
 * changes. The table and the current language are both fetched at first use, the language from the
 * player's plain store if the table still lists it. Labels register on entering the world, so
 * choosing a language can refresh the active ones; an inactive label catches up in its OnEnable.
 * Errors in the table, the key or the parameters are logged, and the caller gets the key back.
 */
#include "platform/localization.h"

#include "platform/prefs.h"

namespace marble::engine {

namespace {

const std::string kNoLanguage;

// Fills "{name}" with the parameter's value. Returns false when a parameter is missing or a brace
// is left open.
bool FillParameters(const std::string& pattern, const std::map<std::string, std::string>& parameters,
                    std::string& out, std::string& problem) {
  out.clear();
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '{') {
      // A closing brace with no opening one before it also comes through here and is copied as it
      // stands.
      out += pattern[i++];
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string::npos) {
      problem = "an unclosed '{'";
      return false;
    }
    // For "Level {level}" the braces are at 6 and 12, so the name is the 5 characters from 7, and
    // reading goes on at 13.
    const std::string name = pattern.substr(i + 1, close - i - 1);
    const auto it = parameters.find(name);
    if (it == parameters.end()) {
      problem = "no value for the parameter '" + name + "'";
      return false;
    }
    // The value goes straight to the output and is not scanned again, so braces inside it are
    // shown as they are.
    out += it->second;
    i = close + 1;
  }
  return true;
}

}  // namespace

void StringTable::Reflect(Reflector<StringTable>& r) {
  r.field("languages", &StringTable::languages).field("strings", &StringTable::strings);
}

Localization& Localization::Current() { return Engine::Current().Service<Localization>(); }

const StringTable& Localization::table() {
  if (!table_) {
    try {
      table_ = Engine::Current().assets().Load<StringTable>(kTableAsset);
    } catch (const DataError& e) {
      Debug::LogError(std::string("Localization: ") + e.what());
      // An empty table stands in after a failed load, so the load is not tried again and the error
      // is logged once. Lookups then find no key and give the key back.
      table_ = std::make_shared<StringTable>();
    }
  }
  return *table_;
}

std::string Localization::RememberedOrFirst() {
  if (std::optional<std::string> remembered = PlayerPrefs::Plain().GetString(kRememberedLanguageKey)) {
    if (Knows(*remembered)) return *remembered;
    Debug::LogError("Localization: the remembered language '" + *remembered + "' is not in the table; using the first");
  }
  const auto& known = table().languages;
  return known.empty() ? kNoLanguage : known.front();
}

const std::string& Localization::currentLanguage() {
  // The default is not written to the store, so until a player chooses, each run takes the table's
  // first language as it is then.
  if (current_.empty()) current_ = RememberedOrFirst();
  return current_;
}

void Localization::SetCurrentLanguage(const std::string& name) {
  if (!Knows(name)) {
    Debug::LogError("Localization: there is no language named '" + name + "'");
    return;
  }
  // Must be set before the labels refresh, because they read it back through Format.
  current_ = name;
  PlayerPrefs::Plain().SetString(kRememberedLanguageKey, name);
  const std::vector<LocalizedLabel*> labels = labels_;  // a refresh may add or remove labels
  // Labels skipped here would waste a lookup; they fetch the new text when they are enabled.
  for (LocalizedLabel* label : labels)
    if (label->isActiveAndEnabled()) label->RefreshString();
}

std::string Localization::Format(const std::string& key, const std::map<std::string, std::string>& parameters) {
  const auto entry = table().strings.find(key);
  const std::string& language = currentLanguage();
  std::string problem, text;
  // Each failed branch sets problem and falls through to the shared error below. An empty
  // translation counts as missing, and a text half filled when a parameter is missing is thrown
  // away.
  if (entry == table().strings.end()) {
    problem = "no text with this key";
  } else if (auto it = entry->second.find(language); it == entry->second.end() || it->second.empty()) {
    problem = "no " + language + " text";
  } else if (FillParameters(it->second, parameters, text, problem)) {
    return text;
  }
  Debug::LogError("Localization: '" + key + "': " + problem);
  return key;
}

void Localization::Register(LocalizedLabel& label) { labels_.push_back(&label); }
void Localization::Unregister(LocalizedLabel& label) { std::erase(labels_, &label); }

void LocalizedLabel::Reflect(Reflector<LocalizedLabel>& r) {
  r.field("key", &LocalizedLabel::key_).field("parameters", &LocalizedLabel::parameters_);
}

// Refreshes at once, so parameters the new text needs should be set before the key. Otherwise
// Format logs an error and the label shows the key until the next refresh.
void LocalizedLabel::SetKey(std::string key) {
  key_ = std::move(key);
  RefreshString();
}

void LocalizedLabel::SetParameter(const std::string& name, std::string value) { parameters_[name] = std::move(value); }

void LocalizedLabel::RefreshString() {
  RichTextLabel& label = *Ref<RichTextLabel>(GetComponent<RichTextLabel>());  // an error without a label
  label.SetText(Localization::Current().Format(key_, parameters_));
}

void LocalizedLabel::OnEnterWorld(Engine& engine) { engine.Service<Localization>().Register(*this); }
// The service holds plain pointers, so a label has to take itself off the list before it goes
// away.
void LocalizedLabel::OnLeaveWorld(Engine& engine) { engine.Service<Localization>().Unregister(*this); }

void LanguageSelector::Reflect(Reflector<LanguageSelector>& r) {
  r.method("SetCurrentLanguage", &LanguageSelector::SetCurrentLanguage);
}

MARBLE_COMPONENT(LocalizedLabel)
MARBLE_COMPONENT(LanguageSelector)

}  // namespace marble::engine
