// The window backend, offscreen: shots of a walk through the game, text that fits its boxes,
// pictures that exist, and music that is heard and stops.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/display.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/look/style.hpp"
#include "platform/resources.hpp"
#include "platform/screen_data.hpp"
#include "platform/sdl/measure.hpp"
#include "platform/sdl/probe.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "screens/registry.hpp"
#include "window_game.hpp"

namespace cy {
namespace {
namespace fs = std::filesystem;

const ScreenCatalog& catalog() { return windowCatalog(); }

fs::path outDir(const std::string& name) {
  fs::path p = fs::path(CY_TEST_OUT) / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(Window, ScriptedWalkGivesShotsWithPictures) {
  fs::path dir = outDir("walk");
  std::vector<std::string> shots = {"title", "dialog", "choice", "crawl",
                                    "dorm",  "town",   "bank",   "town_again"};
  std::ostringstream play;
  play << "set power 5\nset heart 5\nset money 5000\nset meili 10\n"
       << "shot " << (dir / "title.png").string() << "\n"
       << "click StartButton\nexpect screen 1\nshot " << (dir / "dialog.png").string() << "\n"
       << "open 2\nshot " << (dir / "choice.png").string() << "\n"
       << "click QuerenButton\nexpect screen 3\nwait 4\nshot " << (dir / "crawl.png").string() << "\n"
       << "open 4\nshot " << (dir / "dorm.png").string() << "\n"
       << "click WaichuButton\nexpect screen 5\nshot " << (dir / "town.png").string() << "\n"
       << "click FXyinhangButton\nexpect screen 10\nshot " << (dir / "bank.png").string() << "\n"
       << "click FanhuiButton\nexpect screen 5\nshot " << (dir / "town_again.png").string() << "\n";
  fs::path script = dir / "walk.play";
  std::ofstream(script) << play.str();
  std::string cmd = std::string(CY_GAME_BINARY) + " --script " + script.string() + " > " +
                    (dir / "out.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream log(dir / "out.txt");
  std::string out((std::istreambuf_iterator<char>(log)), {});
  ASSERT_EQ(rc, 0) << out;
  for (const auto& s : shots) {
    SCOPED_TRACE(s);
    sdl::PngStats st;
    std::string error;
    ASSERT_TRUE(sdl::readPngStats((dir / (s + ".png")).string(), st, error)) << error;
    EXPECT_EQ(st.width, 720);
    EXPECT_EQ(st.height, 1280);
    // Text edges and shading give hundreds of colours; a blank frame has one, the bare backdrop 32.
    EXPECT_GT(st.colours, 100u);
  }
}

// The other wordings of a message worded anew each turn (its Variants list).
std::vector<std::string> variants(const ScreenData& screen, const ElementData& e) {
  for (const auto& c : e.components)
    if (c.type == "Variants" && c.params.count("list")) return screen.list(c.params.at("list"));
  return {};
}

// Data text must fit at its style's size; the renderer's shrinking is for typed text, so at
// most 2 px of it is allowed here.
TEST(Window, EveryDataTextFitsItsBox) {
  std::string error;
  auto fitter = sdl::TextFitter::open(sdl::findFontFile(""), error);
  ASSERT_TRUE(fitter) << error;
  std::vector<std::string> faults;
  for (const auto& screen : catalog().all()) {
    for (const auto& e : screen->elements) {
      if (e.kind != Kind::Label && e.kind != Kind::Button && e.kind != Kind::Input) continue;
      look::Style s = look::styleFor(e);
      Rect box = look::textBox(e, s);
      int pad = 2 * s.textOutline;
      auto check = [&](const std::string& text, int size) {
        if (text.empty()) return;
        if (fitter->fits(text, size, s.bold, box.w - pad, box.h - pad)) return;
        if (fitter->fits(text, size - 2, s.bold, box.w - pad, box.h - pad)) return;
        auto lines = fitter->lines(text, size, s.bold, box.w - pad);
        faults.push_back(screen->file + ": " + e.name + " (" + std::to_string(size) + " px in " +
                         std::to_string(box.w) + "x" + std::to_string(box.h) + ", " +
                         std::to_string(lines.size()) + " lines): \"" + text + "\"");
      };
      check(e.text, s.size);
      if (e.kind == Kind::Input) check(e.hint, std::min(s.size, 30));
      for (const std::string& words : variants(*screen, e)) check(words, s.size);
    }
  }
  std::string all;
  for (auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

// A wrapped paragraph never leaves one character alone on its last line (a lone "吧。" under a
// full line reads as a fault). CY_DUMP_LINES=1 prints every wrapped label.
TEST(Window, NoDataTextEndsAParagraphWithALoneCharacter) {
  std::string error;
  auto fitter = sdl::TextFitter::open(sdl::findFontFile(""), error);
  ASSERT_TRUE(fitter) << error;
  // Characters that are not blanks or the punctuation that closes a clause.
  auto glyphs = [](const std::string& s) {
    static const std::string kClosing = "，。！？：；、）”’…—";
    int n = 0;
    for (size_t i = 0; i < s.size();) {
      size_t len = (s[i] & 0x80) == 0 ? 1 : (s[i] & 0xE0) == 0xC0 ? 2 : (s[i] & 0xF0) == 0xE0 ? 3 : 4;
      std::string c = s.substr(i, len);
      n += c != " " && !std::ispunct(static_cast<unsigned char>(c[0])) &&
           kClosing.find(c) == std::string::npos;
      i += len;
    }
    return n;
  };
  const bool dump = std::getenv("CY_DUMP_LINES") != nullptr;
  std::vector<std::string> faults;
  for (const auto& screen : catalog().all()) {
    for (const auto& e : screen->elements) {
      if ((e.kind != Kind::Label && e.kind != Kind::Button) || e.text.empty()) continue;
      look::Style s = look::styleFor(e);
      Rect box = look::textBox(e, s);
      std::string all = e.text;
      for (const std::string& words : variants(*screen, e)) all += "\n" + words;
      std::istringstream paragraphs(all);
      for (std::string para; std::getline(paragraphs, para);) {
        auto lines = fitter->lines(para, s.size, s.bold, box.w - 2 * s.textOutline);
        if (dump)
          for (const auto& l : lines)
            std::printf("%s %s | %s\n", screen->file.c_str(), e.name.c_str(), l.c_str());
        if (lines.size() > 1 && glyphs(lines.back()) <= 1)
          faults.push_back(screen->file + ": " + e.name + " \"" + para + "\"");
      }
    }
  }
  std::string all;
  for (auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " paragraphs end with a lone character:" << all;
}

// The second line the places write on their buttons (what it takes and needs, what it gives)
// fits under the label: each of its lines whole at its own size, never shrunk or cut, for
// players from a fresh store to a rich star (the outcomes a row picks, and the fees per point
// of charm, follow the state).
TEST(Window, EveryButtonBadgeFitsItsFoot) {
  std::string error;
  auto fitter = sdl::TextFitter::open(sdl::findFontFile(""), error);
  ASSERT_TRUE(fitter) << error;
  const std::vector<std::vector<std::pair<const char*, int32_t>>> players = {
      {},
      {{"power", 5}, {"heart", 6}, {"tech", 12}, {"meili", 20}, {"money", 5000}, {"time", 8}},
      // Signed, with a company, the rival ahead with every heroine, charm to spend.
      {{"power", 9},
       {"meili", 3000},
       {"tech", 3000},
       {"money", 99999999},
       {"qianyueyiren", 1},
       {"kaigongsi", 1},
       {"love_fengxiao", 150},
       {"love_xueling", 30},
       {"love_qinyi", 60},
       {"love_qinyu", 80},
       {"qinyu_love_fengxiao", 200},
       {"qinyu_love_xueling", 200},
       {"qinyu_love_qinyi", 200},
       {"jiaruxueshenghui", 1},
       {"shetuanjucan", 1},
       {"shetuanbangmang", 4},
       {"ganmao", 1},
       {"feiyan", 1}},
  };
  std::vector<std::string> faults;
  int badges = 0;
  for (const auto& keys : players) {
    SaveStore store;
    RecordingAudio music;
    SeededRandom random(1);
    MemoryLog log(false);
    ScreenHost host(store, music, random, log, catalog(), gameRegistry());
    host.start();
    for (const auto& screen : catalog().all()) {
      for (const auto& [k, v] : keys) store.write(k, v);  // the story's screens start a new game
      host.openNow(screen->number);
      ASSERT_TRUE(host.ui()) << host.fatal();
      host.runFrame({}, 1.0 / 60);
      for (const auto& e : host.ui()->elements()) {
        if (e->badge().empty()) continue;
        ++badges;
        look::Style s = look::styleFor(e->data());
        std::vector<std::string> lines;
        std::istringstream in(e->badge());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        look::BadgeLayout b =
            look::badgeLayout(look::textBox(e->data(), s), s, static_cast<int>(lines.size()));
        bool fits = lines.size() <= 2 && fitter->fits(e->text(), s.size, s.bold, b.label.w, b.label.h);
        for (const std::string& l : lines)
          fits = fits && fitter->width(l, b.badgeStyle.size, false) <= b.badge.w;
        if (!fits)
          faults.push_back(screen->file + ": " + e->name() + " \"" + e->text() + "\" / \"" + e->badge() +
                           "\"");
      }
    }
  }
  EXPECT_GT(badges, 90);
  std::string all;
  for (auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " buttons do not fit their badge:" << all;
}

TEST(Window, EveryPictureInScreenDataExists) {
  DataPaths paths{CY_SOURCE_DATA_DIR, CY_GEN_DIR};
  std::vector<std::string> missing;
  auto need = [&](const ScreenData& s, const std::string& what, const std::string& path) {
    if (path.empty() || path.rfind("data/", 0) == 0) return;  // per-turn date pictures: made by the build
    if (resolveResource(paths, path).empty()) missing.push_back(s.file + ": " + what + " " + path);
  };
  for (const auto& screen : catalog().all()) {
    need(*screen, "background", screen->background);
    for (const auto& e : screen->elements) need(*screen, e.name, e.picture);
  }
  std::string all;
  for (auto& m : missing) all += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " pictures are missing:" << all;
}

// A short General MIDI piece: a held C major chord, four times.
std::string probeMidi() {
  std::string track;
  auto bytes = [&](std::initializer_list<int> b) {
    for (int v : b) track += static_cast<char>(v);
  };
  bytes({0x00, 0xC0, 0x00});
  for (int i = 0; i < 4; ++i) {
    bytes({0x00, 0x90, 0x3C, 0x70, 0x00, 0x90, 0x40, 0x70, 0x00, 0x90, 0x43, 0x70});
    bytes({0x81, 0x40, 0x80, 0x3C, 0x40, 0x00, 0x80, 0x40, 0x40, 0x00, 0x80, 0x43, 0x40});
  }
  bytes({0x00, 0xFF, 0x2F, 0x00});
  std::string midi = std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + "MTrk";
  uint32_t n = static_cast<uint32_t>(track.size());
  for (int s = 24; s >= 0; s -= 8) midi += static_cast<char>((n >> s) & 0xFF);
  return midi + track;
}

// RMS of 16-bit samples in bytes [from, to) of the file.
double rms(const fs::path& file, size_t from, size_t to) {
  std::ifstream in(file, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), {});
  to = std::min(to, data.size()) & ~size_t{1};
  from &= ~size_t{1};
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i + 1 < to; i += 2, ++n) {
    auto v = static_cast<int16_t>(static_cast<uint8_t>(data[i]) | (static_cast<uint8_t>(data[i + 1]) << 8));
    sum += static_cast<double>(v) * v;
  }
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

TEST(Window, PlayedClipIsHeardAndStopGivesSilence) {
  fs::path dir = outDir("audio");
  fs::create_directories(dir / "music");
  std::ofstream(dir / "music" / "probe.mid", std::ios::binary) << probeMidi();
  fs::path wav = dir / "disk.raw";
  setenv("SDL_DISKAUDIOFILE", wav.c_str(), 1);
  unsetenv("SDL_SOUNDFONTS");
  std::string error;
  auto display = makeWindowDisplay(DisplayOptions{DataPaths{dir.string(), ""}, "", true}, error);
  ASSERT_TRUE(display) << error;
  AudioPlayer& audio = display->audio();
  auto size = [&] { return fs::exists(wav) ? static_cast<size_t>(fs::file_size(wav)) : size_t{0}; };
  // The disk driver writes the mix as it plays, in real time: waits until it has written n more
  // bytes than at `from` (a minute at most, however busy the machine), and gives the new size.
  auto played = [&](size_t from, size_t n) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (size() < from + n && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return size();
  };
  constexpr size_t kSecond = 44100 * 2 * 2;  // 16-bit stereo
  constexpr size_t kBuffer = 2048 * 2 * 2;   // what the mixer hands over at a time

  audio.setClip("music/missing");
  audio.play();  // a missing clip plays silent
  played(0, kBuffer);
  audio.setClip("music/probe");
  audio.play();
  size_t start = size();
  size_t end = played(start, kSecond);
  ASSERT_GE(end, start + kSecond) << "the disk driver wrote no audio";
  EXPECT_GT(rms(wav, start, end), 300.0) << "the clip played silent";
  // The worker that opened the device left the environment alone (the main thread reads it).
  EXPECT_EQ(std::getenv("SDL_SOUNDFONTS"), nullptr);
  audio.stop();
  // What was mixed before the stop drains first; after that, silence.
  size_t quiet = played(size(), 2 * kBuffer);
  EXPECT_LT(rms(wav, quiet, played(quiet, kSecond / 2)), 5.0) << "sound after stop()";
}

// The press that begins a click never dismisses the message that click opens, also when the
// press and the release arrive in one frame; the next press does.
TEST(WindowInput, AQuickTapKeepsTheMessageItOpens) {
  struct Case {
    int32_t time, power, screen;
    const char* button;
    const char* message;
  } cases[] = {
      {0, 5, 5, "SdaxueButton", "MeikaixueText"},  // the campus closed
      {3, 5, 6, "YibanButton", "Yibantishi"},      // the class choice, dismissed after the click
      {3, 5, 6, "Erbanbutton", "Erbantishi"},
      {5, 0, 8, "SanbuButton", "MeijingleText"},  // the lake: dismissed before the click
  };
  std::string error;
  WindowGame g(error);
  ASSERT_TRUE(g.display) << error;
  g.host->start();
  for (bool finger : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.button) + (finger ? " by touch" : " by mouse"));
      g.store.write("time", c.time);
      g.store.write("power", c.power);
      g.store.write("kaixueshijian1", 0);
      g.host->openNow(c.screen);
      g.frames(1);
      Element* button = g.host->ui()->find(c.button);
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(button->visible());
      g.quickTap(button, finger);
      g.frames(3);
      EXPECT_TRUE(g.host->ui()->find(c.message)->visible());
      EXPECT_FALSE(button->visible());
      g.quickTap(nullptr, finger);  // the next tap, anywhere
      g.frames(3);
      EXPECT_FALSE(g.host->ui()->find(c.message)->visible());
    }
  }
}

// Held on an action button for half a second, a press opens the button's card: its release
// clicks nothing, the next press only closes the card; a quick tap still does what it did.
TEST(WindowInput, ALongPressShowsTheCardAndTapsNothing) {
  std::string error;
  WindowGame g(error);
  ASSERT_TRUE(g.display) << error;
  auto& window = static_cast<sdl::SdlDisplay&>(*g.display);
  g.host->start();
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "by touch" : "by mouse");
    g.store.write("power", 5);
    g.store.write("money", 5000);
    g.host->openNow(22);
    g.frames(1);
    Ui& ui = *g.host->ui();
    Element* swim = ui.find("YouyongButton");
    const auto before = g.store.snapshot();
    g.pointer(swim, finger, true);
    g.frames(1);
    EXPECT_EQ(window.marks(&ui).card, nullptr);
    // The player holds the button: the card shows while the pointer is down.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(static_cast<int>(look::PointerMarks::kLongPressMs) + 50));
    g.frames(1);
    EXPECT_EQ(window.marks(&ui).card, swim);
    g.pointer(swim, finger, false);
    g.frames(3);
    EXPECT_FALSE(ui.find("YouyongText")->visible());
    EXPECT_TRUE(swim->visible());
    EXPECT_EQ(g.store.snapshot(), before);
    EXPECT_EQ(window.marks(&ui).card, swim);
    // The next tap, even on a button, only closes the card.
    g.quickTap(ui.find("JianshenButton"), finger);
    g.frames(3);
    EXPECT_EQ(window.marks(&ui).card, nullptr);
    EXPECT_FALSE(ui.find("JianshenText")->visible());
    EXPECT_EQ(g.store.snapshot(), before);
    // A quick tap swims.
    g.quickTap(swim, finger);
    g.frames(3);
    EXPECT_TRUE(ui.find("YouyongText")->visible());
    EXPECT_EQ(g.store.read("money"), 4900);
  }
}

// Typing into the bank's deposit field from the keyboard or an input method: only what
// converts is taken, and a refused keystroke makes the field flash.
TEST(WindowInput, AmountFieldTakesWhatConvertsAndFlashesWhenItRefuses) {
  std::string error;
  WindowGame g(error);
  ASSERT_TRUE(g.display) << error;
  g.host->start();
  g.store.write("money", 2000000000);
  g.host->openNow(10);
  g.frames(1);
  Ui& ui = *g.host->ui();
  g.quickTap(ui.find("CunqianButton"), false);
  g.frames(3);
  Element& field = *ui.find("Cunkuanjine");
  ASSERT_TRUE(field.visible());
  g.quickTap(&field, false);  // the press focuses the field
  g.frames(3);
  const Rect& r = field.data().rect;
  const look::Rgba normal = g.pixel(r.x + 2, r.y + r.h / 2);
  struct Step {
    const char* typed;
    const char* text;
    bool flashes;
  } steps[] = {
      {"12", "12", false},
      {"\xEF\xBC\x93", "123", false},  // a full-width 3 from an input method
      {".", "123", true},
      {"4.5", "123", true},  // not 12345
      {"4567890", "1234567890", false},
      {"1", "1234567890", true},  // 12345678901 would be past 2147483647
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    g.textInput(s.typed);
    g.frames(1);
    EXPECT_EQ(field.text(), s.text);
    EXPECT_EQ(g.pixel(r.x + 2, r.y + r.h / 2) == look::palette::coralDark, s.flashes);
    if (s.flashes) {
      std::this_thread::sleep_for(std::chrono::milliseconds(look::kRefusalFlashMs + 50));
      g.frames(1);
      EXPECT_EQ(g.pixel(r.x + 2, r.y + r.h / 2), normal);  // the flash is over
    }
  }
  // What the field shows is what confirming takes.
  g.quickTap(ui.find("Queding1Button"), false);
  g.frames(3);
  EXPECT_TRUE(ui.find("Cunkuan1Text")->visible());
  EXPECT_EQ(g.store.read("cunkuan"), 1234567890);
  EXPECT_EQ(g.store.read("money"), 2000000000 - 1234567890);
  EXPECT_TRUE(g.log.has("输入了1234567890"));
}

}  // namespace
}  // namespace cy
