#pragma once
// The engine's debug log: information and error lines, with the game's fixed texts as they stand.
// Any thread may write; see Engine::WriteLog.

#include <string>
#include <string_view>

namespace marble::engine {

enum class LogLevel { Info, Error };

std::string_view LogLevelName(LogLevel level);  // "info" or "error"

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
  // A line another thread wrote, delivered on the main thread in the order written; `thread`
  // names where it came from. Sinks that do not tell threads apart take it as any other line.
  virtual void WriteFromThread(LogLevel level, std::string_view text, std::string_view thread) {
    (void)thread;
    Write(level, text);
  }
};

struct Debug {
  static void Log(std::string_view text);
  static void LogError(std::string_view text);
};

}  // namespace marble::engine
