#pragma once
// The engine's log: plain text lines, written to stderr and optionally to a file.
//
// A line's text is exactly what the caller wrote, with nothing before it. Its level (info,
// warning, error) travels beside the text: stderr colours warnings and errors when it is a
// terminal, captures keep it per line, the file holds the bare text.
//
// Lines carry no wall-clock time so that two headless runs with the same seed write the same
// lines. Tests capture lines with LogCapture. The log is process-wide and main-thread only.
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {

// Writes one line.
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

// For faults met again on every spawn or request: the first line with a given text is written,
// later identical ones are only counted until WriteRepeatSummary. Lines that differ (another
// name, another index) are other causes and are written once each.
void WriteOnce(LogLevel level, std::string line);
template <class... Args>
void WarningOnce(fmt::format_string<Args...> format, Args&&... args) {
  WriteOnce(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void ErrorOnce(fmt::format_string<Args...> format, Args&&... args) {
  WriteOnce(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
// One line per cause that came back, at its level, in the order the causes first appeared:
//   "pool entry has no template" repeated 168 more times
// then forgets every cause, so the next WriteOnce of any text is written again. The engine
// calls it when a run ends.
void WriteRepeatSummary();

// The user's text (a flag's value, a script's line or name, a file name) as a line may quote it:
// control characters and bytes that are not UTF-8 are escaped ("\x1b", "\n"), so what a line
// shows never acts on the terminal, and text of more than kShownChars characters keeps its start
// and its end around a "…", so one line stays one readable line.
inline constexpr size_t kShownChars = 80;
std::string Shown(std::string_view text);

// Also append every line to this file (truncated on open). Returns false if it cannot be opened.
bool OpenFile(const std::filesystem::path& path);
// Returns false when a line could not be written to the file since it was opened (a full disk).
bool CloseFile();
// Stderr output can be silenced (benchmarks); the file and captures still receive lines.
void SetStderrEnabled(bool enabled);

}  // namespace log

// While alive, collects every line written to the log (its text as written) and its level.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<LogLevel>& Levels() const { return levels_; }  // one per line
  bool Contains(std::string_view fragment) const;
  void Clear() {
    lines_.clear();
    levels_.clear();
  }

 private:
  friend void log::Write(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  std::vector<LogLevel> levels_;
  LogCapture* previous_;
};

// While alive, counts the lines written to the log by their text (a run report's summary of its
// log: how many lines, how many distinct, which came back most). Only a text not seen before
// allocates. One at a time, like LogCapture.
class LogTally {
 public:
  struct Count {
    std::string line;
    uint64_t count = 0;
  };
  LogTally();
  ~LogTally();
  LogTally(const LogTally&) = delete;
  LogTally& operator=(const LogTally&) = delete;

  uint64_t Lines() const { return lines_; }
  size_t DistinctLines() const { return counts_.size(); }
  // The `n` most repeated lines, most first (ties in text order).
  std::vector<Count> MostRepeated(size_t n) const;
  void Clear() {
    counts_.clear();
    lines_ = 0;
  }

 private:
  friend void log::Write(LogLevel, std::string_view);
  void Add(std::string_view line);
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, uint64_t, Hash, std::equal_to<>> counts_;
  uint64_t lines_ = 0;
  LogTally* previous_;
};

}  // namespace engine
