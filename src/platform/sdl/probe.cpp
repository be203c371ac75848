/*
 * Loads an image, converts it to 32-bit pixels and counts its distinct colours with a set; on
 * failure the error is filled and out is left as it was.
 */
#include "platform/sdl/probe.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

namespace cy::sdl {

bool readPngStats(const std::string& file, PngStats& out, std::string& error) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) {
    error = std::string("cannot read ") + file + ": " + IMG_GetError();
    return false;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  std::unordered_set<uint32_t> seen;
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, since a surface may pad them beyond its width.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // The mask drops alpha, so pixels that differ only in opacity count as one colour.
    for (int x = 0; x < s->w; ++x) seen.insert(row[x] & 0xFFFFFF);
  }
  out = {s->w, s->h, seen.size()};
  SDL_FreeSurface(s);
  return true;
}

}  // namespace cy::sdl
