#pragma once
// Whole-file reads for the data files under assets/ (scenes, pictures, sounds), and whole-file
// writes for the outputs a run is asked for (reports, screenshots).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reads the whole file into `text`; false (and `text` untouched) when it cannot be opened.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

// Writes `bytes` as the whole file (replacing it); false with `error` (the system's reason) when
// it cannot be opened or not every byte was written or closed. A full disk often tells only when
// the last buffered bytes go out, at the close. A file cut short is left as it is: its path may
// be a device (/dev/full) that must not be removed.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
