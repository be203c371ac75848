#include "platform/sdl/sdl_display.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/measure.hpp"

namespace cy {
namespace sdl {

SdlDisplay::SdlDisplay(const DisplayOptions& options) : options_(options) {}

SdlDisplay::~SdlDisplay() {
  // Textures go before their renderer, the renderer before SDL.
  painter_.reset();
  text_.reset();
  pictures_.reset();
  audio_.reset();
  window_.reset();
  // Also runs after an open that stopped halfway: the resets accept parts never made, and SDL is
  // shut down only if it was started.
  if (sdlStarted_) {
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
}

bool SdlDisplay::open(std::string& error) {
  std::string font = findFontFile(options_.font);
  if (font.empty()) {
    error = options_.font.empty() ? "cannot find the font WenQuanYi Micro Hei (package fonts-wqy-microhei)"
                                  : "cannot read the font " + options_.font;
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // SDL falls back to a window nobody sees when there is no display; a player would only
  // see the game hang.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  // An invisible driver is accepted for scripted play, or when the environment names a driver and
  // so asks for it.
  if (invisible && !options_.scripted && !SDL_getenv("SDL_VIDEODRIVER")) {
    error =
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
        "scripted play works without one: --headless --script FILE";
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  window_ = std::make_unique<Window>();
  if (!window_->open(options_.scripted, error)) return false;
  SDL_StopTextInput();  // on only while a field is edited
  text_ = std::make_unique<TextRenderer>();
  if (!text_->open(font, error)) return false;
  pictures_ = std::make_unique<PictureCache>(options_.paths);
  painter_ = std::make_unique<Painter>(*text_, *pictures_);
  audio_ = std::make_unique<MixerAudio>(options_.paths);
  return true;
}

bool SdlDisplay::poll(ScreenHost& host, PointerInput& input) {
  if (options_.scripted) return true;  // input comes from the script
  return input_.poll(host, input, *window_);
}

SdlDisplay::Key SdlDisplay::key(ScreenHost& host, Painter::State& state) {
  Ui* ui = host.ui();
  if (!options_.scripted) state = input_.marks(ui);
  if (pressedShown_) state.pressed = pressedShown_;
  if (cardShown_) state.card = cardShown_;
  return {Element::revision(), ui,         host.screenNumber(), state.pressed, state.focused, state.refusing,
          state.caretOn,       state.card, state.selected};
}

void SdlDisplay::renderLayout(ScreenHost& host) {
  Painter::State state;
  Key k = key(host, state);
  // layoutFresh_ covers the first call, when layoutDrawn_ does not yet describe a painted texture.
  if (layoutFresh_ && k == layoutDrawn_) return;
  SDL_Renderer* r = window_->renderer();
  SDL_Texture* target = window_->layoutTarget();
  if (!target) return;
  SDL_SetRenderTarget(r, target);
  painter_->paint(r, View{}, host.ui(), state, &host.notice().ui());
  // Back to the window, or later drawing would land in the layout texture.
  SDL_SetRenderTarget(r, nullptr);
  layoutDrawn_ = k;
  layoutFresh_ = true;
  ++framesDrawn_;
}

void SdlDisplay::present(ScreenHost& host) {
  host_ = &host;
  drew_ = false;
  if (options_.scripted) {
    renderLayout(host);
    return;
  }
  Painter::State state;
  Key k = key(host, state);
  // Taken before the comparison, so the flag is used up by this frame whether or not the key
  // changed too.
  bool dirty = window_->takeDirty();
  if (!dirty && k == drawn_) return;  // nothing changed: the last frame stays up
  SDL_Renderer* r = window_->renderer();
  painter_->paint(r, window_->drawableView(), host.ui(), state, &host.notice().ui());
  SDL_RenderPresent(r);
  drawn_ = k;
  drew_ = true;
  ++framesDrawn_;
}

double SdlDisplay::pace() {
  // Does not wait, so a script advances by the same steps on a fast or a slow machine.
  if (options_.scripted) return 1.0 / 60;
  return window_->pace(drew_, input_.pending());
}

bool SdlDisplay::savePng(const std::string& path, std::string& error) {
  if (!host_) {
    error = "nothing was drawn yet";
    return false;
  }
  // In a window, present does not touch the layout texture, so it is brought up to date here; in
  // scripted play this usually finds it current.
  renderLayout(*host_);
  SDL_Surface* s = window_->readLayout(error);
  if (!s) return false;
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace sdl

std::unique_ptr<Display> makeWindowDisplay(const DisplayOptions& options, std::string& error) {
  auto d = std::make_unique<sdl::SdlDisplay>(options);
  // On failure the half-opened display is destroyed here, which releases what it had started.
  if (!d->open(error)) return nullptr;
  return d;
}

void tellPlayerAtStart(const std::string& title, const std::string& text) {
  // The video driver chosen first, so the box is drawn by the display the game would use.
  bool own = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (own && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  if (own) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace cy
