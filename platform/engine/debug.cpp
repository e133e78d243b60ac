#include "platform/engine/debug.h"

#include <iostream>

#include "platform/engine/json.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

std::string_view LogLevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

// Without a running engine (start-up, tools) lines go to standard error.
void Debug::Log(std::string_view text) {
  if (Engine* engine = Engine::TryCurrent())
    engine->WriteLog(LogLevel::Info, text);
  else
    std::cerr << text << '\n';
}

void Debug::LogError(std::string_view text) {
  if (Engine* engine = Engine::TryCurrent())
    engine->WriteLog(LogLevel::Error, text);
  else
    std::cerr << "error: " << text << '\n';
}

// Off the main thread the sink is not ours to look at; the event is queued and the main thread
// decides.
bool Trace::Enabled() {
  Engine* engine = Engine::TryCurrent();
  return engine && (!engine->OnMainThread() || engine->traceSink());
}

void Trace::Emit(std::string_view event) { Emit(event, Json::object()); }

void Trace::Emit(std::string_view event, const Json& fields) {
  if (Engine* engine = Engine::TryCurrent()) engine->EmitTrace(event, fields);
}

}  // namespace marble::engine
