#pragma once
// Whole-file reads for the data files under assets/ (scenes, pictures, sounds).
#include <filesystem>
#include <string>

namespace engine {

// Reads the whole file into `text`; false (and `text` untouched) when it cannot be opened.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

}  // namespace engine
