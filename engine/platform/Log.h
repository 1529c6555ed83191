#pragma once
// The engine's log: plain text lines, written to stderr and optionally to a file.
//
// Lines carry no wall-clock time so that two headless runs with the same seed write the same
// lines. Tests capture lines with LogCapture. The log is process-wide and main-thread only.
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {

// Writes one line. Warnings and errors get a "warning: " / "error: " prefix.
void Write(LogLevel level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Also append every line to this file (truncated on open). Returns false if it cannot be opened.
bool OpenFile(const std::filesystem::path& path);
void CloseFile();
// Stderr output can be silenced (benchmarks); the file and captures still receive lines.
void SetStderrEnabled(bool enabled);

}  // namespace log

// While alive, collects every line written to the log (as written, with its prefix).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void log::Write(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace engine
