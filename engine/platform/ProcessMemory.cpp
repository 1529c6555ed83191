/*
 * Scans the kernel's status text line by line and hands over both figures together or neither.
 */
#include "engine/platform/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

bool ReadResidentMemory(ResidentMemory& out) {
  std::ifstream status("/proc/self/status");
  std::string line;
  ResidentMemory read;
  int found = 0;
  while (std::getline(status, line)) {
    std::istringstream in(line);
    std::string key;
    double kilobytes = 0;
    // Drops lines whose second word is not a number; "VmRSS: 2048 kB" passes and gives 2 MB.
    if (!(in >> key >> kilobytes)) continue;
    if (key == "VmRSS:") read.currentMb = kilobytes / 1024, ++found;
    if (key == "VmHWM:") read.peakMb = kilobytes / 1024, ++found;
  }
  if (found != 2) return false;
  out = read;
  return true;
}

}  // namespace engine
