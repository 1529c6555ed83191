#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace engine {
namespace {

std::ofstream g_file;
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
std::unordered_map<std::string, size_t> g_repeatIndex;

// Colour shows severity to a person at a terminal; pipes and files get the bare text.
bool StderrInColour() {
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
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (colour) std::fputs("\x1b[0m", stderr);
  std::fputc('\n', stderr);
}

// The length of the character at text[at] when it can be shown as it is: a whole UTF-8
// sequence (no overlong form, no surrogate) that is no control character. 0: escape the byte.
size_t ShowableLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  size_t length = 0;
  uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0u) != 0x80u) return 0;
    code = (code << 6) | (byte(at + i) & 0x3fu);
  }
  constexpr uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLowest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  // The C1 controls (U+0080 to U+009F) include a one-character escape sequence introducer.
  return code < 0xa0 ? 0 : length;
}

// Appends the character at text[at] as shown (to `out`, when given); returns where the next
// character starts.
size_t ShowOne(std::string_view text, size_t at, std::string* out) {
  if (const size_t length = ShowableLength(text, at); length > 0) {
    if (out) out->append(text.substr(at, length));
    return at + length;
  }
  if (out) {
    const char c = text[at];
    if (c == '\n')
      *out += "\\n";
    else if (c == '\t')
      *out += "\\t";
    else if (c == '\r')
      *out += "\\r";
    else
      fmt::format_to(std::back_inserter(*out), "\\x{:02x}", static_cast<unsigned char>(c));
  }
  return at + 1;
}

}  // namespace

namespace log {

std::string Shown(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at = ShowOne(text, at, nullptr)) ++count;
  const bool cut = count > kShownChars;
  const size_t head = cut ? kShownChars / 2 : count;
  const size_t tail = cut ? kShownChars - head - 1 : 0;  // the "…" is the one more
  std::string out;
  size_t index = 0, at = 0;
  for (; index < head; ++index) at = ShowOne(text, at, &out);
  if (cut) {
    out += "…";
    for (; index < count - tail; ++index) at = ShowOne(text, at, nullptr);
    for (; index < count; ++index) at = ShowOne(text, at, &out);
  }
  return out;
}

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
  g_file.clear();
  g_file.open(path, std::ios::out | std::ios::trunc);
  return g_file.is_open();
}

bool CloseFile() {
  if (!g_file.is_open()) return true;
  g_file.close();
  const bool written = !g_fileFailed && !g_file.fail();
  g_file.clear();
  g_fileFailed = false;
  return written;
}

void SetStderrEnabled(bool enabled) { g_stderr = enabled; }

}  // namespace log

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
    return a.count != b.count ? a.count > b.count : a.line < b.line;
  };
  const size_t kept = std::min(n, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), first);
  all.resize(kept);
  return all;
}

}  // namespace engine
