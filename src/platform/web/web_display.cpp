#include "platform/web/web_display.hpp"

#include <algorithm>
#include <cmath>

#include "platform/describe.hpp"

namespace cy::web {
namespace {

page::Color color(look::Rgba c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

void raster(const look::DrawList& list) {
  for (const look::Draw& d : list) {
    if (auto* b = std::get_if<look::BoxDraw>(&d)) {
      page::box(b->rect, b->radius, color(b->fill), color(b->outline), b->outlineWidth, b->shadowY, b->blur,
                b->toScreenTop);
    } else if (auto* p = std::get_if<look::PictureDraw>(&d)) {
      // The page draws a backdrop itself, out to the screen's edges.
      if (p->backdrop)
        page::background(p->path);
      else
        page::picture(p->path, p->rect, p->cover, p->shade);
    } else if (auto* t = std::get_if<look::TextDraw>(&d)) {
      page::textBegin(t->clip);
      for (const look::Run& run : t->runs)
        page::run(run.text, run.x, run.y, t->size, run.bold, t->outline, color(t->color));
      page::textEnd();
    } else if (auto* bar = std::get_if<look::BarDraw>(&d)) {
      page::bar(bar->rect, color(bar->color));
    }
  }
}

}  // namespace

int WebDisplay::PageFonts::width(std::string_view text, int size, bool bold) {
  return page::measure(std::string(text), size, bold);
}
int WebDisplay::PageFonts::height(int size) { return page::lineHeight(size); }

std::optional<std::string> WebDisplay::editedText(const ScreenHost& host, const Rect& rect,
                                                  const std::string& before, const std::string& after) {
  const Element* f = fieldAt(host, rect.x + rect.w / 2, rect.y + rect.h / 2);
  const Rect* r = f ? &f->data().rect : nullptr;
  if (!r || r->x != rect.x || r->y != rect.y || r->w != rect.w || r->h != rect.h)
    return after;  // no such field any more: the game will not take it anyway
  return cy::editedText(f->data(), before, after);
}

const Element* WebDisplay::fieldAt(const ScreenHost& host, int x, int y) {
  Ui* ui = host.ui();
  Element* e = ui ? ui->hit(x, y) : nullptr;
  return e && e->kind() == Kind::Input ? e : nullptr;
}

void WebDisplay::focus(Element* e, Ui* ui) {
  if (marks_.focused(ui) == e) return;
  // From one field to the next the page's field stays up (and the keyboard with it).
  unfocus(ui, true, false);
  marks_.focus(ui, *e, page::nowMs());
  page::beginEdit(e->data().rect, e->text(), e->data().digitsOnly);
}

void WebDisplay::forgetHost() {
  if (marks_.editing()) page::endEdit();
  marks_ = {};
  drewOnce_ = describedOnce_ = false;
}

void WebDisplay::unfocus(Ui* ui, bool notify, bool closePage) {
  if (!marks_.editing()) return;
  Element* e = marks_.unfocus(ui);
  if (closePage) page::endEdit();
  if (e && notify) e->endEdit();
}

// The page's field holds the whole text: the element takes it whole or refuses it (a
// character it does not take, an amount too large), and the page's field is set back to
// what the element holds.
bool WebDisplay::typed(Element& e, Ui* ui, const std::string& value) {
  const bool taken = e.edit(value);
  if (!taken) marks_.refused(ui, e, page::nowMs());
  if (e.text() != value) page::setEditValue(e.text());
  return taken;
}

bool WebDisplay::poll(ScreenHost& host, PointerInput& out) {
  for (page::Event e = page::nextEvent(); e.kind != page::EventKind::None; e = page::nextEvent())
    queue_.push_back(std::move(e));
  Ui* ui = host.ui();
  // A field that went away or was hidden ends its editing.
  if (marks_.editing() && !marks_.focused(ui)) unfocus(ui, true);
  // A press held on a button opens its card; a release waiting in the queue tells how long the
  // press lasted.
  auto up = std::find_if(queue_.begin(), queue_.end(),
                         [](const page::Event& e) { return e.kind == page::EventKind::Up; });
  marks_.hold(ui, up != queue_.end() ? up->ms : page::nowMs());
  while (!queue_.empty()) {
    page::EventKind k = queue_.front().kind;
    // One press or one release per frame; the rest waits for the next one. A picked file has a
    // frame of its own: nothing pressed on the screen it replaces.
    if ((k == page::EventKind::Down || k == page::EventKind::Up || k == page::EventKind::Picked) &&
        !out.takesEdge())
      break;
    page::Event e = std::move(queue_.front());
    queue_.pop_front();
    handle(e, host, out);
    if (k == page::EventKind::Picked) break;
  }
  return true;
}

void WebDisplay::handle(const page::Event& e, ScreenHost& host, PointerInput& out) {
  Ui* ui = host.ui();
  switch (e.kind) {
    case page::EventKind::Typed:
      if (Element* f = marks_.focused(ui); f && !typed(*f, ui, e.text)) host.cue(Cue::Refusal);
      return;
    case page::EventKind::EndEdit: unfocus(ui, true); return;
    case page::EventKind::Refused:
      if (Element* f = marks_.focused(ui)) {
        marks_.refused(ui, *f, page::nowMs());
        host.cue(Cue::Refusal);
      }
      return;
    case page::EventKind::Move: marks_.move(e.x, e.y); return;
    case page::EventKind::Down: {
      if (marks_.closesCard(ui)) return;  // the press only closes the card
      Element* over = marks_.press(ui, e.x, e.y, e.ms);
      out.down = true;
      out.over = over;
      if (over && over->kind() == Kind::Input)
        focus(over, ui);
      else
        unfocus(ui, true);
      return;
    }
    case page::EventKind::Up:
      if (marks_.swallowsRelease()) return;
      out.up = true;
      out.over = marks_.release(ui, e.x, e.y, e.ms);
      return;
    case page::EventKind::Back: {
      const Element* t = ui ? backTarget(*ui) : nullptr;
      if (t) {
        // A tap on it, as a finger would make: pressed first, released in the same place.
        const Rect& r = t->data().rect;
        int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        queue_.push_front({page::EventKind::Up, cx, cy, {}, page::nowMs()});
        queue_.push_front({page::EventKind::Down, cx, cy, {}, page::nowMs()});
      }
      page::backDone(t != nullptr);
      return;
    }
    case page::EventKind::Picked: picked_ = Picked{e.x, e.text}; return;
    case page::EventKind::Selected: {
      Element* on = ui && !e.text.empty() ? ui->find(e.text) : nullptr;
      marks_.select(ui, on);
      return;
    }
    case page::EventKind::None: return;
  }
}

const Element* WebDisplay::backTarget(Ui& ui) { return cy::backTarget(ui); }

void WebDisplay::present(ScreenHost& host) {
  Ui* ui = host.ui();
  // A field gone this frame (its screen left, or opened again, or the field hidden) closes the
  // page's field now, before the page can take another tap as more of the same edit.
  if (marks_.editing() && !marks_.focused(ui)) unfocus(ui, true);
  Key k{Element::revision(), ui, host.screenNumber(), marks_.marks(ui, page::nowMs())};
  if (drewOnce_ && k == drawn_ && !page::dirty()) {
    describe(host);
    return;  // nothing changed: the last frame stays up
  }
  if (int v = page::fontVersion(); v != fontVersion_) {
    fontVersion_ = v;
    layouter_.forget();
  }
  look::compose(ui, &host.notice().ui(), k.marks, layouter_, list_);
  page::begin();
  bool backdrop = std::any_of(list_.begin(), list_.end(), [](const look::Draw& d) {
    auto* p = std::get_if<look::PictureDraw>(&d);
    return p && p->backdrop;
  });
  if (!backdrop) page::background(std::string());  // the sky, edge to edge
  raster(list_);
  page::end();
  drawn_ = k;
  drewOnce_ = true;
  ++framesDrawn_;
  describe(host);  // after the frame: the page builds its layer when it is idle
}

namespace {

constexpr const char* kMessageStyles[] = {"msg", "noticetitle", "noticetext", "toast", "dialog", "crawl"};

bool isMessage(const Element& e) {
  return std::any_of(std::begin(kMessageStyles), std::end(kMessageStyles),
                     [&](const char* s) { return e.data().style == s; });
}

bool inside(const Rect& a, const Rect& r) {
  return a.x >= r.x && a.y >= r.y && a.x + a.w <= r.x + r.w && a.y + a.h <= r.y + r.h;
}

}  // namespace

// What a screen reader reads, in reading order: describe's list, less the buttons a tap cannot
// reach (covered), each stat's caption read with its value, an image by the words it stands for
// (none: left out), and where a message is open a control that taps it away.
namespace {

// The page's items written as JSON by hand: a few string, flag and rect members, where a JSON
// library's writer would cost the page's program several kilobytes.
class ItemOut {
 public:
  explicit ItemOut(std::string& out) : out_(out) {}
  // A new item of the kind k.
  ItemOut& item(const char* k) {
    out_ += items_++ ? ",{" : "{";
    first_ = true;
    return str("k", k);
  }
  ItemOut& str(const char* key, std::string_view v) {
    member(key);
    out_ += '"';
    for (char c : v) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        static const char* hex = "0123456789abcdef";
        out_ += "\\u00";
        out_ += hex[(c >> 4) & 0xf];
        out_ += hex[c & 0xf];
      } else {
        out_ += c;
      }
    }
    out_ += '"';
    return *this;
  }
  ItemOut& flag(const char* key, bool v) {
    member(key);
    out_ += v ? "true" : "false";
    return *this;
  }
  ItemOut& rect(const Rect& r) {
    member("r");
    out_ += '[' + std::to_string(r.x) + ',' + std::to_string(r.y) + ',' + std::to_string(r.w) + ',' +
            std::to_string(r.h) + ']';
    return *this;
  }
  void end() { out_ += '}'; }

 private:
  void member(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  std::string& out_;
  int items_ = 0;
  bool first_ = true;
};

}  // namespace

std::string WebDisplay::describeJson(ScreenHost& host) {
  std::string out = "{\"screen\":" + std::to_string(host.ui() ? host.screenNumber() : -1) + ",\"items\":[";
  ItemOut items(out);
  Ui* ui = host.ui();
  if (!ui) return out + "]}";
  const std::vector<cy::Described> list = describeScreen(*ui, &host.notice().ui());
  std::vector<bool> used(list.size(), false);
  const Element* back = backTarget(*ui);
  const bool message = back && back->kind() == Kind::Panel;
  size_t closeAfter = list.size();  // the item the message's own control follows
  for (size_t i = 0; i < list.size(); ++i)
    if (message && !list[i].notice &&
        (list[i].name == back->name() || inside(list[i].rect, back->data().rect)))
      closeAfter = i;
  auto close = [&] {
    items.item("continue").str("id", "~continue").str("t", "继续").str("s", "轻点屏幕，关上这条消息");
    items.rect(back->data().rect).end();
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const cy::Described& d = list[i];
    Element* e = d.notice ? nullptr : ui->find(d.name);
    if (i == closeAfter + 1) close();  // after the message's own words
    if (used[i]) continue;
    if (d.notice) {
      items.item("text").str("id", "~notice").str("t", d.text).flag("m", true).rect(d.rect).end();
    } else if (d.kind == Kind::Button || d.kind == Kind::Input) {
      const Rect& r = d.rect;
      if (!e || ui->hit(r.x + r.w / 2, r.y + r.h / 2) != e) continue;
      if (d.kind == Kind::Input)
        items.item("field").str("id", d.name).str("t", d.text).str("s", e->data().hint).rect(r).end();
      else
        items.item("button")
            .str("id", d.name)
            .str("t", e->data().hint.empty() ? d.text : e->data().hint)  // a symbol's words
            .str("s", d.second)
            .str("u", d.unavailable)
            .rect(r)
            .end();
    } else if (d.kind == Kind::Label && e) {
      std::string text = d.text;
      if (e->data().style == "statcap") {
        // The value under the caption: "体力 5".
        for (size_t j = 0; j < list.size(); ++j) {
          Element* v = used[j] || list[j].notice ? nullptr : ui->find(list[j].name);
          if (!v || v->data().style != "statval") continue;
          const int cx = list[j].rect.x + list[j].rect.w / 2;
          if (cx < d.rect.x || cx >= d.rect.x + d.rect.w) continue;
          text += " " + list[j].text;
          used[j] = true;
          break;
        }
      }
      items.item("text").str("id", d.name).str("t", text).flag("m", isMessage(*e)).rect(d.rect).end();
    } else if (d.kind == Kind::Image && e && !e->text().empty()) {
      items.item("img").str("id", d.name).str("t", e->text()).rect(d.rect).end();
    }
  }
  if (closeAfter + 1 == list.size()) close();
  return out + "]}";
}

void WebDisplay::describe(ScreenHost& host) {
  if (!describing_) return;
  DescribedKey now{Element::revision(), host.ui(), host.screenNumber()};
  if (describedOnce_ && now == described_) return;  // nothing changed: the layer stays as it is
  const double t0 = page::nowMs();
  described_ = now;
  describedOnce_ = true;
  std::string json = describeJson(host);
  ++describeStats_.looks;
  if (json != lastDescription_) {
    page::describe(json);
    lastDescription_ = std::move(json);
    ++describeStats_.sent;
  }
  describeStats_.ms += page::nowMs() - t0;
}

double WebDisplay::pace() {
  double now = page::nowMs();
  double dt = lastMs_ < 0 ? 1.0 / 60 : (now - lastMs_) / 1000.0;
  lastMs_ = now;
  // A tab in the background gets no frames: its return is one long frame, cut to a quarter
  // second so timers do not all fall due at once.
  return std::clamp(dt, 0.0, 0.25);
}

bool WebDisplay::savePng(const std::string&, std::string& error) {
  error = "the browser build takes no pictures of the screen; use the browser's";
  return false;
}

}  // namespace cy::web
