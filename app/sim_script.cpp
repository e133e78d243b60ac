/*
 * Reads a script line by line into SimCommand records that the runner can carry out without
 * parsing text again. A line loses its comment and is split into words; its first word picks the
 * command, and the longer commands have a reader of their own. Word counts, numbers and names from
 * fixed sets are checked here, while object paths, scene names and stored keys are left to the
 * run. The first bad line throws a ScriptError with its number, so the caller gets the whole
 * script or nothing.
 */
#include "app/sim_script.h"

#include <map>

#include "platform/ads.h"
#include "platform/analytics.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace marble::app {

namespace {

// One line of the script, held both as written and as words: the words serve the checks, and the
// text serves Rest, which must keep the spacing that splitting loses.
class LineReader {
 public:
  LineReader(int number, std::string text) : number_(number), text_(std::move(text)) { words_ = Split(text_); }

  [[noreturn]] void Fail(const std::string& what) const {
    throw ScriptError("script line " + std::to_string(number_) + ": " + what);
  }
  const std::vector<std::string>& words() const { return words_; }
  // The count includes the command itself, so 'frames N' is 2. Call this or check the size before
  // Number, Whole or OnOff, which index the words without a check.
  void Expect(std::size_t count, const char* shape) const {
    if (words_.size() != count) Fail(std::string("expected '") + shape + "'");
  }
  double Number(std::size_t i, const char* what) const {
    double value = 0;
    const std::string& w = words_[i];
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // The whole word must be used up, so '1.5s' fails at the 's'. The last test is needed because
    // from_chars also reads 'inf' and 'nan', which would slip past range checks or never end a
    // wait.
    if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
      Fail(std::string(what) + " must be a number, not '" + w + "'");
    return value;
  }
  long long Whole(std::size_t i, const char* what, long long min, long long max) const {
    long long value = 0;
    const std::string& w = words_[i];
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // '2.5' fails because reading stops at the dot. A number too large for long long sets the
    // error and gets the same message as one outside the limits, which are both allowed values.
    if (error != std::errc() || end != w.data() + w.size() || value < min || value > max)
      Fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not '" + w + "'");
    return value;
  }
  bool OnOff(std::size_t i) const {
    if (words_[i] == "on") return true;
    if (words_[i] == "off") return false;
    Fail("expected 'on' or 'off', not '" + words_[i] + "'");
  }
  // Everything after the first `skip` words, as written.
  std::string Rest(std::size_t skip) const {
    // Each pass steps over blanks and then over one word. With skip 2, 'server greeting Hello
    // there' gives 'Hello  there' with both inner spaces. When the line ends early the position
    // becomes npos and stays so through the later searches, which gives an empty result.
    std::size_t pos = 0;
    for (std::size_t w = 0; w < skip; ++w) {
      pos = text_.find_first_not_of(" \t", pos);
      pos = text_.find_first_of(" \t", pos);
    }
    pos = text_.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    const auto last = text_.find_last_not_of(" \t\r");
    return text_.substr(pos, last - pos + 1);
  }

 private:
  static std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Extraction skips any run of white space, including the '\r' that getline leaves on lines
    // ending in CRLF.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }
  int number_;
  std::string text_;
  std::vector<std::string> words_;
};

// "fetch ok|error|pending|cancelled", "fetch throttled S", "fetch latency S".
void ReadFetch(const LineReader& r, SimCommand& c) {
  const auto& w = r.words();
  const std::string usage = "expected 'fetch ok|error|pending|cancelled', 'fetch throttled S' or 'fetch latency S'";
  // The size is tested before the second word is read; a lone 'fetch' has none.
  if (w.size() < 2) r.Fail(usage);
  using Part = SimCommand::FetchPart;
  static const std::map<std::string, Part> kParts = {{"ok", Part::Ok},         {"error", Part::Error},
                                                     {"pending", Part::Pending}, {"cancelled", Part::Cancelled},
                                                     {"throttled", Part::Throttled}, {"latency", Part::Latency}};
  auto it = kParts.find(w[1]);
  if (it == kParts.end()) r.Fail(usage);
  c.fetch = it->second;
  const bool timed = c.fetch == Part::Throttled || c.fetch == Part::Latency;
  // Only the two timed parts take a third word: 'fetch ok 5' and 'fetch throttled' both fail here.
  if (w.size() != (timed ? 3u : 2u)) r.Fail(usage);
  if (timed) {
    c.seconds = r.Number(2, "the seconds");
    if (c.seconds < 0 || c.seconds > 100'000) r.Fail("the seconds must lie between 0 and 100000");
  }
}

// "press 1.5 -2" aims at world units, "press Level/Hat" at an object.
void ReadTarget(const LineReader& r, SimCommand& c, const char* name) {
  const auto& w = r.words();
  // The word count alone decides. 'press 5' looks for an object named 5, and a path with a space
  // in it would be read as two coordinates and refused.
  if (w.size() == 3) {
    c.point = engine::Vec2{static_cast<float>(r.Number(1, "x")), static_cast<float>(r.Number(2, "y"))};
  } else if (w.size() == 2) {
    c.path = w[1];
  } else {
    r.Fail(std::string("expected '") + name + " X Y' or '" + name + " PATH'");
  }
}

// "review ok", "review fail CODE", "review latency S", "review sheet S [STARS]".
void ReadReview(const LineReader& r, SimCommand& c) {
  const auto& w = r.words();
  // A lone 'review' matches no branch and so reaches the full usage message at the end.
  const std::string part = w.size() > 1 ? w[1] : "";
  if (part == "ok") {
    r.Expect(2, "review ok");
    c.review = SimCommand::ReviewPart::Ok;
  } else if (part == "fail") {
    r.Expect(3, "review fail CODE");
    c.review = SimCommand::ReviewPart::Fail;
    // The limits passed to Whole are those of the 32-bit type, so the cast cannot change the
    // value.
    c.number = static_cast<std::int32_t>(r.Whole(2, "the error code", std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
    if (c.number == 0) r.Fail("0 is the code of no error; a failure needs another code");
  } else if (part == "latency") {
    r.Expect(3, "review latency SECONDS");
    c.review = SimCommand::ReviewPart::Latency;
    c.seconds = r.Number(2, "the latency");
    if (c.seconds < 0 || c.seconds > 3600) r.Fail("the latency must lie between 0 and 3600 seconds");
  } else if (part == "sheet") {
    if (w.size() != 3 && w.size() != 4) r.Fail("expected 'review sheet SECONDS [STARS]'");
    c.review = SimCommand::ReviewPart::Sheet;
    c.seconds = r.Number(2, "the time the sheet stays");
    if (c.seconds < 0 || c.seconds > 3600) r.Fail("the time the sheet stays must lie between 0 and 3600 seconds");
    // Without a fourth word the stars are 0, the same as when 0 is typed.
    c.stars = w.size() == 4 ? static_cast<std::int32_t>(r.Whole(3, "the stars", 0, 5)) : 0;
  } else {
    r.Fail("expected 'review ok', 'review fail CODE', 'review latency SECONDS' or 'review sheet SECONDS [STARS]'");
  }
}

// "ads fill FORMAT on|off", "ads fail FORMAT CODE [COUNT]", "ads latency FORMAT S",
// "ads display-fail FORMAT CODE [COUNT]", "ads watch end", "ads watch early S", "ads reward late [S]".
void ReadAds(const LineReader& r, SimCommand& c) {
  const auto& w = r.words();
  const std::string part = w.size() > 1 ? w[1] : "";
  // Used for checking only: the command keeps the name, and the runner looks up the format again
  // when it applies the rule.
  const auto format = [&] {
    engine::AdFormat unused;
    if (w.size() < 3 || !engine::AdFormatFromName(w[2], unused))
      r.Fail("expected a format: banner, inter, rewarded or appOpen");
    c.key = w[2];
  };
  // The optional count follows the code. In 'ads fail inter 3 2' the code stands at 3, so the
  // number is 3 and the count 2; without the last word the count is 1.
  const auto code = [&](std::size_t at) {
    c.number = static_cast<std::int32_t>(r.Whole(at, "the error code", std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
    if (c.number == 0) r.Fail("0 is the code of no error; a failure needs another code");
    c.count = w.size() > at + 1 ? r.Whole(at + 1, "the count", 1, 1'000'000) : 1;
  };
  const auto seconds = [&](std::size_t at, const char* what) {
    c.seconds = r.Number(at, what);
    if (c.seconds < 0 || c.seconds > 3600) r.Fail(std::string(what) + " must lie between 0 and 3600 seconds");
  };
  if (part == "fill") {
    r.Expect(4, "ads fill FORMAT on|off");
    c.ads = SimCommand::AdsPart::Fill;
    format();
    c.on = r.OnOff(3);
  } else if (part == "fail" || part == "display-fail") {
    // This must come before the lambdas: code(3) reads the fourth word, and it takes a fifth as
    // the count.
    if (w.size() != 4 && w.size() != 5) r.Fail("expected 'ads " + part + " FORMAT CODE [COUNT]'");
    c.ads = part == "fail" ? SimCommand::AdsPart::Fail : SimCommand::AdsPart::DisplayFail;
    format();
    code(3);
  } else if (part == "latency") {
    r.Expect(4, "ads latency FORMAT SECONDS");
    c.ads = SimCommand::AdsPart::Latency;
    format();
    seconds(3, "the latency");
  } else if (part == "watch" && w.size() == 3 && w[2] == "end") {
    // For watch and reward the length is part of the condition, so a missing or extra word falls
    // through to the general message below.
    c.ads = SimCommand::AdsPart::WatchToEnd;
  } else if (part == "watch" && w.size() == 4 && w[2] == "early") {
    c.ads = SimCommand::AdsPart::CloseEarly;
    seconds(3, "the time before the close");
  } else if (part == "reward" && (w.size() == 3 || w.size() == 4) && w[2] == "late") {
    c.ads = SimCommand::AdsPart::RewardLate;
    // The delay is optional; left out, the reward comes with no extra wait after the close.
    c.seconds = 0;
    if (w.size() == 4) seconds(3, "the delay of the reward");
  } else {
    r.Fail("expected 'ads fill|fail|latency|display-fail FORMAT ...', 'ads watch end', 'ads watch early S' or "
           "'ads reward late [S]'");
  }
}

}  // namespace

std::vector<SimCommand> ParseScript(std::istream& in) {
  std::vector<SimCommand> commands;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // The cut is made wherever a '#' stands, even within the text of 'remote' or 'server', so
    // those values cannot contain one.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    const LineReader r(number, text);
    const auto& w = r.words();
    // Blank and comment-only lines give no command but still count, so the numbers in messages
    // match the script as an editor shows it.
    if (w.empty()) continue;
    // A fresh record for each line: fields that the command does not set keep their defaults, and
    // nothing carries over from the line before.
    SimCommand c{};
    c.line = number;
    const std::string& verb = w[0];
    if (verb == "frames") {
      r.Expect(2, "frames N");
      c.kind = SimCommand::Kind::Frames;
      c.count = r.Whole(1, "the frame count", 0, 10'000'000);
    } else if (verb == "seconds") {
      r.Expect(2, "seconds S");
      c.kind = SimCommand::Kind::Seconds;
      c.seconds = r.Number(1, "the seconds");
      if (c.seconds < 0 || c.seconds > 100'000) r.Fail("the seconds must lie between 0 and 100000");
    } else if (verb == "press") {
      c.kind = SimCommand::Kind::Press;
      ReadTarget(r, c, "press");
    } else if (verb == "move") {
      c.kind = SimCommand::Kind::Move;
      ReadTarget(r, c, "move");
    } else if (verb == "release") {
      r.Expect(1, "release");
      c.kind = SimCommand::Kind::Release;
    } else if (verb == "click") {
      r.Expect(2, "click PATH");
      c.kind = SimCommand::Kind::Click;
      c.path = w[1];
    } else if (verb == "network" || verb == "focus" || verb == "pause") {
      // The joined string is a temporary, but it lives until the end of the statement, long enough
      // for Expect to use the pointer.
      r.Expect(2, (verb + " on|off").c_str());
      c.kind = verb == "network" ? SimCommand::Kind::Network
               : verb == "focus" ? SimCommand::Kind::Focus
                                 : SimCommand::Kind::Pause;
      c.on = r.OnOff(1);
    } else if (verb == "pref") {
      r.Expect(3, "pref KEY INT");
      c.kind = SimCommand::Kind::Pref;
      c.key = w[1];
      c.number = static_cast<std::int32_t>(r.Whole(2, "the stored value", std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
    } else if (verb == "remote") {
      // Only the key is required. 'remote KEY' on its own is accepted and sets an empty text.
      if (w.size() < 2) r.Fail("expected 'remote KEY TEXT'");
      c.kind = SimCommand::Kind::Remote;
      c.key = w[1];
      c.text = r.Rest(2);
    } else if (verb == "review") {
      c.kind = SimCommand::Kind::Review;
      ReadReview(r, c);
    } else if (verb == "ads") {
      c.kind = SimCommand::Kind::Ads;
      ReadAds(r, c);
    } else if (verb == "server") {
      if (w.size() < 2) r.Fail("expected 'server KEY TEXT'");
      c.kind = SimCommand::Kind::Server;
      c.key = w[1];
      // Taken from the line as written and not from the words, so a value with several spaces in a
      // row, such as formatted JSON, arrives unchanged inside.
      c.text = r.Rest(2);
    } else if (verb == "fetch") {
      c.kind = SimCommand::Kind::Fetch;
      ReadFetch(r, c);
    } else if (verb == "analytics") {
      r.Expect(3, "analytics deps STATUS");
      if (w[1] != "deps") r.Fail("expected 'analytics deps STATUS'");
      // Checked here although only the name is stored, because the runner uses the result of the
      // same lookup without testing it.
      if (!engine::DependencyStatusNamed(w[2])) r.Fail("'" + w[2] + "' is not a dependency status");
      c.kind = SimCommand::Kind::AnalyticsDeps;
      c.text = w[2];
    } else if (verb == "scene") {
      r.Expect(2, "scene NAME");
      c.kind = SimCommand::Kind::Scene;
      c.path = w[1];
    } else {
      r.Fail("unknown command '" + verb + "'");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace marble::app
