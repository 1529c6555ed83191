// The command line (app/Options.cpp): the input is the arguments after the program's name, one
// a line. Any arguments give a run, the help text, or a usage error of one line that quotes
// no control byte.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli/Options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Relative names (--script FILE) land in a folder of our own, never in the source tree.
  if (chdir(fuzz::ScratchFolder("options").c_str()) != 0) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"pawstorm"};
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start || end < text.size()) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  app::GameOptions options;
  std::string message;
  const auto outcome =
      app::ParseOptions(static_cast<int>(words.size()), argv.data(), options, message);
  if (outcome == app::ParseOutcome::ExitUsageError) {
    fuzz::Require(!message.empty() && fuzz::OneQuietLine(message));
  } else if (outcome == app::ParseOutcome::Run) {
    fuzz::Require(!options.seconds || *options.seconds > 0);
    fuzz::Require(!options.frames ||
                  (*options.frames >= 1 && *options.frames <= app::GameOptions::kMaxFrames));
    fuzz::Require(!options.runs ||
                  (*options.runs >= 1 && *options.runs <= app::GameOptions::kMaxRuns));
    fuzz::Require(options.windowWidth >= 100 && options.windowWidth <= 8192);
    fuzz::Require(options.windowHeight >= 100 && options.windowHeight <= 8192);
    fuzz::Require(options.developer || (options.equip.empty() && !options.invincible));
  }
  return 0;
}
