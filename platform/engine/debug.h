#pragma once
// The engine's debug log: information and error lines, with the game's fixed texts as they stand.

#include <string>
#include <string_view>

namespace marble::engine {

enum class LogLevel { Info, Error };

std::string_view LogLevelName(LogLevel level);  // "info" or "error"

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

struct Debug {
  static void Log(std::string_view text);
  static void LogError(std::string_view text);
};

}  // namespace marble::engine
