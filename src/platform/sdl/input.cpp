#include "platform/sdl/input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/describe.hpp"

namespace cy::sdl {
namespace {

enum class Ptr { None, Down, Up, Move };

// SDL can repeat a touch as mouse events, so those are dropped here, or a tap would count twice.
// One finger is followed at a time: a second one is ignored until the first lifts.
Ptr pointerKind(const SDL_Event& e, bool fingerActive, SDL_FingerID finger) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Ptr::None;
      return e.type == SDL_MOUSEBUTTONDOWN ? Ptr::Down : Ptr::Up;
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID ? Ptr::None : Ptr::Move;
    case SDL_FINGERDOWN: return fingerActive ? Ptr::None : Ptr::Down;
    case SDL_FINGERUP: return fingerActive && e.tfinger.fingerId == finger ? Ptr::Up : Ptr::None;
    case SDL_FINGERMOTION: return fingerActive && e.tfinger.fingerId == finger ? Ptr::Move : Ptr::None;
    default: return Ptr::None;
  }
}

}  // namespace

void Input::focus(Element* e, Ui* ui, Window& window) {
  if (marks_.focused(ui) == e) return;
  // The old field ends first: unfocus stops SDL's text input, which would cancel the start below
  // if it came later.
  unfocus(ui, true);
  marks_.focus(ui, *e, static_cast<double>(SDL_GetTicks64()));
  SDL_Rect r = window.pointView().map(e->data().rect);
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void Input::unfocus(Ui* ui, bool notify) {
  if (!marks_.editing()) return;
  Element* e = marks_.unfocus(ui);
  SDL_StopTextInput();
  if (e && notify) e->endEdit();
}

void Input::toLayout(double wx, double wy, Window& window, int& x, int& y) const {
  View v = window.pointView();
  // Floor, not a bare cast, keeps points left of or above the layout negative: with ox 10 and
  // scale 2, wx 9 gives -0.5 and so -1, where a cast would give 0, a point inside the layout.
  x = static_cast<int>(std::floor((wx - v.ox) / v.scale));
  y = static_cast<int>(std::floor((wy - v.oy) / v.scale));
}

bool Input::poll(ScreenHost& host, PointerInput& out, Window& window) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) queue_.push_back(e);
  Ui* ui = host.ui();
  // A field that went away or was hidden ends its editing.
  if (marks_.editing() && !marks_.focused(ui)) unfocus(ui, true);
  // A press held on a button opens its card; a release waiting in the queue tells how long the
  // press lasted.
  double now = static_cast<double>(SDL_GetTicks64());
  for (const SDL_Event& ev : queue_)
    if (pointerKind(ev, fingerActive_, finger_) == Ptr::Up) {
      now = ev.common.timestamp;
      break;
    }
  marks_.hold(ui, now);
  while (!queue_.empty()) {
    const SDL_Event& ev = queue_.front();
    Ptr p = pointerKind(ev, fingerActive_, finger_);
    // One press or one release per frame; the rest waits for the next one.
    if ((p == Ptr::Down || p == Ptr::Up) && !out.takesEdge()) break;
    SDL_Event copy = ev;
    queue_.pop_front();
    if (!handle(copy, host, out, window)) return false;
  }
  return true;
}

bool Input::handle(const SDL_Event& e, ScreenHost& host, PointerInput& out, Window& window) {
  Ui* ui = host.ui();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.window(), &ww, &wh);
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      window.markDirty();
      return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: window.markDirty(); return true;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_F11) window.toggleFullscreen();
      Element* f = marks_.focused(ui);
      if (f && k == SDLK_BACKSPACE) f->eraseLastChar();
      if (f && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
        unfocus(ui, true);
        return true;
      }
      if (f && k == SDLK_SPACE) return true;  // typed into the field
      return key(k, e.key.keysym.mod, host, window);
    }
    case SDL_TEXTINPUT: {
      // A key, or an input method's commit: taken whole or refused, visibly.
      Element* f = marks_.focused(ui);
      if (f && !f->enter(e.text.text)) {
        marks_.refused(ui, *f, static_cast<double>(SDL_GetTicks64()));
        host.cue(Cue::Refusal);
      }
      return true;
    }
    default: break;
  }
  Ptr p = pointerKind(e, fingerActive_, finger_);
  bool touch = e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
  if (p == Ptr::None) return true;
  int x = 0, y = 0;
  if (touch)
    toLayout(e.tfinger.x * ww, e.tfinger.y * wh, window, x, y);
  else if (p == Ptr::Move)
    toLayout(e.motion.x, e.motion.y, window, x, y);
  else
    toLayout(e.button.x, e.button.y, window, x, y);
  if (p == Ptr::Move) {
    marks_.move(x, y);
  } else if (p == Ptr::Down) {
    if (touch) {
      fingerActive_ = true;
      finger_ = e.tfinger.fingerId;
    }
    if (marks_.closesCard(ui)) return true;  // the press only closes the card
    Element* over = marks_.press(ui, x, y, e.common.timestamp);
    out.down = true;
    out.over = over;
    if (over && over->kind() == Kind::Input)
      focus(over, ui, window);
    else
      unfocus(ui, true);
  } else if (p == Ptr::Up) {
    if (touch) fingerActive_ = false;
    if (marks_.swallowsRelease()) return true;
    out.up = true;
    out.over = marks_.release(ui, x, y, e.common.timestamp);
  }
  return true;
}

void Input::tap(const Element& e, Window& window) {
  const Rect& r = e.data().rect;
  View v = window.pointView();
  SDL_Event ev{};
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.x = static_cast<Sint32>(std::lround(v.ox + (r.x + r.w / 2 + 0.5) * v.scale));
  ev.button.y = static_cast<Sint32>(std::lround(v.oy + (r.y + r.h / 2 + 0.5) * v.scale));
  ev.common.timestamp = SDL_GetTicks();
  SDL_Event up = ev;
  up.type = SDL_MOUSEBUTTONUP;
  ev.type = SDL_MOUSEBUTTONDOWN;
  queue_.push_front(up);
  queue_.push_front(ev);
}

bool Input::key(SDL_Keycode k, Uint16 mod, ScreenHost& host, Window& window) {
  Ui* ui = host.ui();
  if (!ui) return k != SDLK_ESCAPE;
  if (k == SDLK_ESCAPE) {
    const Element* back = backTarget(*ui);
    if (!back) return false;  // no way back here: Esc quits, as it always did
    tap(*back, window);
    return true;
  }
  const bool next = (k == SDLK_TAB && !(mod & KMOD_SHIFT)) || k == SDLK_DOWN || k == SDLK_RIGHT;
  const bool previous = (k == SDLK_TAB && (mod & KMOD_SHIFT)) || k == SDLK_UP || k == SDLK_LEFT;
  const bool press = k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE;
  if (!next && !previous && !press) return true;
  const std::vector<Element*> order = reachableControls(*ui);
  Element* on = marks_.selected(ui);
  auto at = std::find(order.begin(), order.end(), on);
  if (press) {
    if (at != order.end())
      tap(**at, window);
    else if (!order.empty())
      marks_.select(ui, order.front());  // the first press shows where the keyboard is
    return true;
  }
  if (order.empty()) return true;
  const auto n = static_cast<long>(order.size());
  long i = at == order.end() ? (next ? -1 : n) : at - order.begin();
  i = ((next ? i + 1 : i - 1) % n + n) % n;
  marks_.select(ui, order[static_cast<size_t>(i)]);
  window.markDirty();
  return true;
}

}  // namespace cy::sdl
