/*
 * Turns log messages and trace events into JSON lines on the given stream. Both log overrides
 * repackage their arguments and go through Emit, which stamps the engine clock's frame and time.
 * The engine must outlive the writer, whose destructor unregisters it.
 */
#include "app/trace_writer.h"

#include <cmath>

#include "platform/engine/json.h"

namespace marble::app {

TraceWriter::TraceWriter(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  engine_.AddLogSink(this);
  engine_.SetTraceSink(this);
}

TraceWriter::~TraceWriter() {
  engine_.RemoveLogSink(this);
  // Another sink may have taken the slot since, and it must stay.
  if (engine_.traceSink() == this) engine_.SetTraceSink(nullptr);
}

void TraceWriter::Write(engine::LogLevel level, std::string_view text) {
  Emit("log", {{"level", engine::LogLevelName(level)}, {"text", text}});
}

void TraceWriter::WriteFromThread(engine::LogLevel level, std::string_view text, std::string_view thread) {
  Emit("log", {{"level", engine::LogLevelName(level)}, {"text", text}, {"thread", thread}});
}

void TraceWriter::Emit(std::string_view event, const nlohmann::json& fields) {
  nlohmann::ordered_json line;
  line["frame"] = engine_.clock().frame;
  line["time"] = std::round(engine_.clock().time * 10000.0) / 10000.0;  // 0.2, not 0.20000000000000004
  line["event"] = event;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 becomes a replacement character; the default handler would throw.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

}  // namespace marble::app
