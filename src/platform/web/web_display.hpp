#pragma once
// The browser backend: draws the shared layout's draw list on the page's canvas, takes touch and mouse
// from the page, edits input fields through a field laid over the canvas.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/display.hpp"
#include "platform/look/compose.hpp"
#include "platform/look/pointer.hpp"
#include "platform/web/page.hpp"
#include "platform/web/web_audio.hpp"

namespace cy::web {

class WebDisplay : public Display {
 public:
  AudioPlayer& audio() override { return audio_; }
  bool poll(ScreenHost& host, PointerInput& input) override;
  void present(ScreenHost& host) override;
  // The time since the last call: the browser paces the frames.
  double pace() override;
  bool savePng(const std::string& path, std::string& error) override;

  // The shown input field at the layout point, or null (the page asks during a tap).
  static const Element* fieldAt(const ScreenHost& host, int x, int y);
  // The text the field at rect keeps when the page's field goes from before to after, or
  // nothing when it refuses; the page asks while the player types. Asked of the field itself,
  // not of the focus: keys typed in a burst can come before the frame that takes the press.
  static std::optional<std::string> editedText(const ScreenHost& host, const Rect& rect,
                                               const std::string& before, const std::string& after);
  // What the system back gesture taps on this screen, or null where it has no way back.
  static const Element* backTarget(Ui& ui);
  uint64_t framesDrawn() const { return framesDrawn_; }
  // The button whose long-press card shows, or null.
  const Element* card(Ui* ui) const { return marks_.card(ui); }
  // Before the host is replaced (a script starts, the game starts again): the field being
  // edited closes and the marks go; they name elements by their screen's Ui, whose address a
  // screen of the next host may be given.
  void forgetHost();
  // Events taken from the page and waiting for a frame (one press or release a frame).
  size_t pendingInput() const { return queue_.size(); }

  // The file the player picked to import, once it has come (its frame takes no press or
  // release): x as the page gives it (1: too large, 2: unreadable) and the page's text.
  struct Picked {
    int flag = 0;
    std::string text;
  };
  std::optional<Picked> takePicked() { return std::exchange(picked_, std::nullopt); }

  // The accessibility layer: the open screen as the page's elements, sent when it changed.
  // Off, nothing is described (to measure what it costs).
  void describeScreens(bool on) { describing_ = on; }
  struct DescribeStats {
    uint64_t looks = 0, sent = 0;  // descriptions made (something changed), and sent (they differed)
    double ms = 0;                 // the time they took
  };
  const DescribeStats& describeStats() const { return describeStats_; }
  // The description as JSON: {"screen", "items": [{"k", "id", "t", "s", "u", "m", "r"}...]}.
  static std::string describeJson(ScreenHost& host);

 private:
  struct Key {
    uint64_t revision = 0;
    const Ui* ui = nullptr;
    int32_t screen = -1;
    look::Marks marks;
    bool operator==(const Key&) const = default;
  };

  void handle(const page::Event& e, ScreenHost& host, PointerInput& out);
  void describe(ScreenHost& host);
  void focus(Element* e, Ui* ui);
  void unfocus(Ui* ui, bool notify, bool closePage = true);
  // False when the element refused the text.
  bool typed(Element& e, Ui* ui, const std::string& value);
  // The canvas's font, measured by the page.
  struct PageFonts : look::Fonts {
    int width(std::string_view text, int size, bool bold) override;
    int height(int size) override;
  };

  WebAudio audio_;
  std::deque<page::Event> queue_;
  look::PointerMarks marks_;
  Key drawn_;
  bool drewOnce_ = false;
  double lastMs_ = -1;
  uint64_t framesDrawn_ = 0;
  PageFonts fonts_;
  look::TextLayouter layouter_{fonts_};
  look::DrawList list_;
  int fontVersion_ = -1;
  std::optional<Picked> picked_;
  bool describing_ = true;
  struct DescribedKey {
    uint64_t revision = 0;
    const Ui* ui = nullptr;
    int32_t screen = -1;
    bool operator==(const DescribedKey&) const = default;
  } described_;
  bool describedOnce_ = false;
  std::string lastDescription_;
  DescribeStats describeStats_;
};

}  // namespace cy::web
