#pragma once
// This process's resident memory as the operating system counts it (Linux: /proc/self/status),
// for run reports that show whether memory stays flat over many runs.
namespace engine {

struct ResidentMemory {
  double currentMb = 0;  // resident now (VmRSS)
  double peakMb = 0;     // the most it has been since the process started (VmHWM)
};

// False, leaving `out` as it was, where the system does not say.
bool ReadResidentMemory(ResidentMemory& out);

}  // namespace engine
