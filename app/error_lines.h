#pragma once
// Writes the engine's error lines to an error stream while it lives, so that whoever runs the
// game sees what went wrong.

#include <ostream>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace marble::app {

class ErrorLines final : public engine::LogSink {
 public:
  // Each line starts with `command` ("marble play").
  ErrorLines(engine::Engine& engine, std::ostream& out, std::string command)
      : engine_(engine), out_(out), command_(std::move(command)) {
    engine.AddLogSink(this);
  }
  ~ErrorLines() override { engine_.RemoveLogSink(this); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;

  void Write(engine::LogLevel level, std::string_view text) override {
    // The root's version lines are logged at error level on purpose; they are not faults.
    if (level == engine::LogLevel::Error && !text.starts_with("VERSION")) out_ << command_ << ": " << text << '\n';
  }

 private:
  engine::Engine& engine_;
  std::ostream& out_;
  std::string command_;
};

}  // namespace marble::app
