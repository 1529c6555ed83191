// The --script parser (app/Script.cpp): any text gives actions in time order, or one error
// naming its line, with no control byte of the text in it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli/ScriptFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<app::ScriptAction> actions;
  std::string error;
  if (app::ParseScript(text, actions, error)) {
    fuzz::Require(std::is_sorted(actions.begin(), actions.end(),
                                 [](const auto& a, const auto& b) { return a.at < b.at; }));
    for (const auto& action : actions) fuzz::Require(action.at >= 0 && action.line > 0);
  } else {
    fuzz::Require(error.rfind("script line ", 0) == 0 && fuzz::OneQuietLine(error));
  }
  return 0;
}
