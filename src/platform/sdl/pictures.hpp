#pragma once
// Pictures by resource path (SVG rasterised at the size drawn, PNG), cached as textures.
#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/resources.hpp"

namespace cy::sdl {

class PictureCache {
 public:
  explicit PictureCache(DataPaths paths) : paths_(std::move(paths)) {}
  ~PictureCache() { clear(); }
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  enum class Fit { Contain, Cover };
  // Draws the picture into dst (target pixels), keeping its proportions; a missing picture
  // draws nothing and is reported once.
  void draw(SDL_Renderer* r, const std::string& path, const SDL_Rect& dst, Fit fit, uint8_t shade = 255);
  // A backdrop: the picture covering layout (target pixels), the rest of it (a background is drawn
  // taller than the layout) above and below, and past its own edges, out to target's edges, the
  // colours along those edges, averaged over the outer strip.
  void drawBackdrop(SDL_Renderer* r, const std::string& path, const SDL_Rect& layout, const SDL_Rect& target);
  void clear();

 private:
  struct Entry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
    SDL_Texture* edges[4] = {};  // top, bottom (N x 1), left, right (1 x N); covers only
  };
  Entry* get(SDL_Renderer* r, const std::string& path, int w, int h, Fit fit);
  void trim();

  DataPaths paths_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, std::string> files_;  // resource path -> file ("" missing)
  std::set<std::string> reported_;
  size_t bytes_ = 0;
  uint64_t tick_ = 0;
};

}  // namespace cy::sdl
