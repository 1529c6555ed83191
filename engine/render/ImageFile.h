#pragma once
// PNG pictures on disk (SDL_image): sprites drawn in a paint program, and screenshots.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/PixelArt.h"
#include "engine/render/Texture.h"

namespace engine {

// The picture (ppu 16, pivot centre), or nothing with `error` set when the file is unreadable.
std::optional<PixelArt> LoadPng(const std::filesystem::path& path, std::string& error);

// Writes `width` x `height` pixels (rows top to bottom); false with `error` set on failure.
bool SavePng(const std::filesystem::path& path, int width, int height, const Color32* pixels,
             std::string& error);
inline bool SavePng(const std::filesystem::path& path, const Texture& texture, std::string& error) {
  return SavePng(path, texture.Width(), texture.Height(), texture.Pixels(), error);
}

}  // namespace engine
