#pragma once
// The window backend: one window, its text, pictures, music and input.
#include <memory>
#include <string>

#include "platform/display.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/pictures.hpp"
#include "platform/sdl/text.hpp"
#include "platform/sdl/window.hpp"

namespace cy::sdl {

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(const DisplayOptions& options);
  ~SdlDisplay() override;
  bool open(std::string& error);

  AudioPlayer& audio() override { return *audio_; }
  bool poll(ScreenHost& host, PointerInput& input) override;
  void present(ScreenHost& host) override;
  double pace() override;
  bool savePng(const std::string& path, std::string& error) override;

  void showPressed(const Element* e) override { pressedShown_ = e; }
  void showCard(const Element* e) override { cardShown_ = e; }
  bool saveContactSheet(const std::vector<std::string>& pictures, const std::string& path,
                        std::string& error) override;
  TextRenderer& text() { return *text_; }
  // What the pointer marks on the screen now (the pressed button, the card shown...).
  look::Marks marks(Ui* ui) const { return input_.marks(ui); }
  const Window& window() const { return *window_; }
  uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  struct Key {
    uint64_t revision = 0;
    const Ui* ui = nullptr;
    int screen = -1;
    const Element* pressed = nullptr;
    const Element* focused = nullptr;
    const Element* refusing = nullptr;
    bool caret = false;
    const Element* card = nullptr;
    const Element* selected = nullptr;
    bool operator==(const Key&) const = default;
  };
  Key key(ScreenHost& host, Painter::State& state);
  void renderLayout(ScreenHost& host);

  DisplayOptions options_;
  bool sdlStarted_ = false;
  std::unique_ptr<Window> window_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<MixerAudio> audio_;
  Input input_;
  ScreenHost* host_ = nullptr;
  Key drawn_, layoutDrawn_;
  bool layoutFresh_ = false;
  bool drew_ = false;
  const Element* pressedShown_ = nullptr;
  const Element* cardShown_ = nullptr;
  uint64_t framesDrawn_ = 0;
};

}  // namespace cy::sdl
