#pragma once
// Writes what the running game shows to the outside world as JSON lines, each with the frame
// number and the game time: {"frame":12,"time":0.2,"event":"log","level":"error","text":"..."}.

#include <ostream>

#include "platform/engine.h"

namespace marble::app {

class TraceWriter final : public engine::LogSink, public engine::TraceSink {
 public:
  TraceWriter(engine::Engine& engine, std::ostream& out);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void Write(engine::LogLevel level, std::string_view text) override;
  void WriteFromThread(engine::LogLevel level, std::string_view text, std::string_view thread) override;
  void Emit(std::string_view event, const nlohmann::json& fields) override;

 private:
  engine::Engine& engine_;
  std::ostream& out_;
};

}  // namespace marble::app
