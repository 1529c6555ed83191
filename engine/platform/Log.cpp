/*
 * Every line passes through log::Write, which hands it to stderr, the open file, the current
 * capture and the current tally, skipping those that are off or absent. WriteOnce sits in front of
 * it and holds back repeated texts, which WriteRepeatSummary later reports through the same Write.
 * All of this state is global and has no lock.
 */
#include "engine/platform/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

namespace engine {
namespace {

std::ofstream g_file;
// Remembers a failed write until CloseFile reports it or OpenFile starts afresh.
bool g_fileFailed = false;
bool g_stderr = true;
LogCapture* g_capture = nullptr;
LogTally* g_tally = nullptr;

// A cause met again: how often it came back since it was written.
struct Repeat {
  std::string line;
  LogLevel level;
  uint64_t more = 0;
};
std::vector<Repeat> g_repeats;  // in the order the causes first appeared
// Maps a text to its position in g_repeats, so the two are filled and cleared together.
std::unordered_map<std::string, size_t> g_repeatIndex;

// Colour shows severity to a person at a terminal; pipes and files get the bare text.
bool StderrInColour() {
  // Decided once, at the first line written to stderr; NO_COLOR counts by being set, even to an
  // empty value.
  static const bool colour = isatty(fileno(stderr)) && !std::getenv("NO_COLOR");
  return colour;
}

void WriteStderr(LogLevel level, std::string_view line) {
  const char* colour = nullptr;
  if (StderrInColour()) {
    if (level == LogLevel::Warning) colour = "\x1b[33m";
    if (level == LogLevel::Error) colour = "\x1b[31m";
  }
  if (colour) std::fputs(colour, stderr);
  // Written by length because a string_view need not end in a null character.
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (colour) std::fputs("\x1b[0m", stderr);
  std::fputc('\n', stderr);
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view line) {
  if (g_stderr) WriteStderr(level, line);
  if (g_file.is_open()) {
    g_file << line << '\n';
    g_file.flush();  // a crash must not eat the last lines
    if (!g_file) g_fileFailed = true;
  }
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    g_capture->levels_.push_back(level);
  }
  if (g_tally) g_tally->Add(line);
}

void WriteOnce(LogLevel level, std::string line) {
  // The index stored is the one the push_back below will fill. Three calls with one text write it
  // once and leave `more` at 2, which the summary reports as "repeated 2 more times".
  auto [it, first] = g_repeatIndex.try_emplace(line, g_repeats.size());
  if (!first) {
    ++g_repeats[it->second].more;
    return;
  }
  Write(level, line);
  g_repeats.push_back({std::move(line), level});
}

void WriteRepeatSummary() {
  std::vector<Repeat> repeats = std::move(g_repeats);
  g_repeats.clear();
  g_repeatIndex.clear();
  for (const Repeat& r : repeats)
    if (r.more > 0)
      Write(r.level,
            fmt::format("\"{}\" repeated {} more time{}", r.line, r.more, r.more == 1 ? "" : "s"));
}

bool OpenFile(const std::filesystem::path& path) {
  CloseFile();
  g_fileFailed = false;
  // CloseFile returns early when no file is open, so the fail state left by an earlier failed open
  // is dropped here.
  g_file.clear();
  g_file.open(path, std::ios::out | std::ios::trunc);
  return g_file.is_open();
}

bool CloseFile() {
  if (!g_file.is_open()) return true;
  g_file.close();
  // Read after close(), which can itself fail, and before the flags are reset.
  const bool written = !g_fileFailed && !g_file.fail();
  g_file.clear();
  g_fileFailed = false;
  return written;
}

void SetStderrEnabled(bool enabled) { g_stderr = enabled; }

}  // namespace log

// Captures nest as a stack: the innermost alone receives lines, and its end restores the one
// before, so they must end in reverse order of creation.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

LogTally::LogTally() : previous_(g_tally) { g_tally = this; }
LogTally::~LogTally() { g_tally = previous_; }

void LogTally::Add(std::string_view line) {
  ++lines_;
  if (auto it = counts_.find(line); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(std::string(line), 1);
}

std::vector<LogTally::Count> LogTally::MostRepeated(size_t n) const {
  std::vector<Count> all;
  all.reserve(counts_.size());
  for (const auto& [line, count] : counts_) all.push_back({line, count});
  const auto first = [](const Count& a, const Count& b) {
    // Texts are unique, so this order has no ties and the result does not depend on the map's
    // order. With b:3, a:3, c:5 and n = 2 it gives c, then a.
    return a.count != b.count ? a.count > b.count : a.line < b.line;
  };
  const size_t kept = std::min(n, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), first);
  all.resize(kept);
  return all;
}

}  // namespace engine
