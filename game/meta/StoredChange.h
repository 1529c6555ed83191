#pragma once
// The log line that reports a change to the save as done (an award, a purchase, a reward, a
// developer key's change). Tools that kill the game tell from these lines what the save holds,
// so each is written only once its change reached the file: `stored`. While the settings are
// kept in memory only (a save that cannot be written, a second running copy, a disk that filled
// during play) the change is real for the session but on no disk, and `inMemory` says so, in
// words of its own ("... kept in memory only (not saved) ...") that no reader can take for the
// acknowledgement.
#include <string>

namespace game {

// Call right after the write: a write that fails turns the store to memory only at once.
void LogStoredChange(const std::string& stored, const std::string& inMemory);

}  // namespace game
