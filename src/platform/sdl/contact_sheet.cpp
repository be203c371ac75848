// A contact sheet: many screen shots on one picture, each labelled with its file name.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/sdl/measure.hpp"
#include "platform/sdl/sdl_display.hpp"

namespace cy::sdl {

// Lays the pictures out in rows of eight, in the order given. A picture that cannot be loaded
// leaves its place empty above the label and is not an error; only failing to make or write the
// sheet returns false.
bool SdlDisplay::saveContactSheet(const std::vector<std::string>& pictures, const std::string& path,
                                  std::string& error) {
  const int tw = 180, th = 320, label = 34, gap = 12, cols = 8;
  // Rounded up: 9 pictures give (9 + 7) / 8 = 2 rows.
  int rows = static_cast<int>((pictures.size() + cols - 1) / cols);
  // There is a gap before each cell and one after the last: 8 * 192 + 12 = 1548 wide, and two rows
  // are 2 * 366 + 12 = 744 high.
  int W = cols * (tw + gap) + gap, H = rows * (th + label + gap) + gap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) {
    error = std::string("cannot make the contact sheet: ") + SDL_GetError();
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x3B, 0x3F, 0x6B));
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* font = TTF_OpenFontIndex(findFontFile("").c_str(), 13, 0);
  for (size_t i = 0; i < pictures.size(); ++i) {
    int x = gap + static_cast<int>(i % cols) * (tw + gap), y = gap + static_cast<int>(i / cols) * (th + label + gap);
    SDL_Surface* shot = IMG_Load(pictures[i].c_str());
    if (shot) {
      SDL_Surface* conv = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(shot);
      SDL_Rect to{x, y, tw, th};
      if (conv) {
        SDL_SoftStretchLinear(conv, nullptr, sheet, &to);
        SDL_FreeSurface(conv);
      }
    }
    if (font) {
      std::string name = std::filesystem::path(pictures[i]).stem().string();
      // Long names take two lines.
      std::vector<std::string> parts{name};
      int w = 0, h = 0;
      TTF_SizeUTF8(font, name.c_str(), &w, &h);
      if (w > tw && name.size() > 2) {
        size_t cut = name.find('_', name.size() / 2);
        // Prefers the first underscore from the middle on, else the last one before it.
        // "07_abcdefgh_ij", if too wide, is cut at 11 into "07_abcdefgh" and "_ij".
        if (cut == std::string::npos) cut = name.rfind('_');
        if (cut != std::string::npos && cut > 0) parts = {name.substr(0, cut), name.substr(cut)};
      }
      for (size_t p = 0; p < parts.size(); ++p) {
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, parts[p].c_str(), {0xFF, 0xF8, 0xEC, 255});
        if (!t) continue;
        SDL_Rect at{x, y + th + 2 + static_cast<int>(p) * 15, t->w, t->h};
        // A line that is still too wide is clipped to the cell, so it does not run into its
        // neighbour.
        SDL_Rect src{0, 0, std::min(t->w, tw), t->h};
        SDL_BlitSurface(t, &src, sheet, &at);
        SDL_FreeSurface(t);
      }
    }
  }
  if (font) TTF_CloseFont(font);
  int rc = IMG_SavePNG(sheet, path.c_str());
  SDL_FreeSurface(sheet);
  if (rc != 0) error = "cannot write " + path + ": " + IMG_GetError();
  return rc == 0;
}

}  // namespace cy::sdl
