#include "engine/platform/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

std::ofstream g_file;
bool g_stderr = true;
LogCapture* g_capture = nullptr;

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view line) {
  std::string text;
  switch (level) {
    case LogLevel::Info: break;
    case LogLevel::Warning: text = "warning: "; break;
    case LogLevel::Error: text = "error: "; break;
  }
  text.append(line);
  if (g_stderr) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (g_file.is_open()) {
    g_file << text << '\n';
    g_file.flush();  // a crash must not eat the last lines
  }
  if (g_capture) g_capture->lines_.push_back(std::move(text));
}

bool OpenFile(const std::filesystem::path& path) {
  CloseFile();
  g_file.open(path, std::ios::out | std::ios::trunc);
  return g_file.is_open();
}

void CloseFile() {
  if (g_file.is_open()) g_file.close();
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

}  // namespace engine
