#include "sim/monkey.hpp"

#include <sstream>
#include <vector>

namespace cy {
namespace {

uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ULL; }
uint64_t mixText(uint64_t h, const std::string& s) {
  // The closing 0xff keeps neighbouring strings apart, so "ab" then "c" hashes differently from
  // "a" then "bc".
  for (unsigned char c : s) h = mix(h, c);
  return mix(h, 0xff);
}

// A control the player can reach: visible and the topmost thing under its centre.
bool reachable(const Ui& ui, const Element& e) {
  const Rect& r = e.data().rect;
  return e.visible() && ui.hit(r.x + r.w / 2, r.y + r.h / 2) == &e;
}

}  // namespace

void Monkey::frame(const PointerInput& in) {
  host_.runFrame(in, 1.0 / 60);
  ++frames_;
}

bool Monkey::act() {
  if (!host_.running()) return false;
  Ui* ui = host_.ui();
  std::vector<Element*> buttons, fields;
  for (auto& e : ui->elements()) {
    if (!reachable(*ui, *e)) continue;
    // Quitting ends the run: only now and then. The endings collection leads nowhere but back
    // to the title: now and then too, so that games go on.
    if (e->kind() == Kind::Button && (e->name() != "QuitButton" || rng_() % 500 == 0) &&
        (e->name() != "ShoucangButton" || rng_() % 50 == 0))
      buttons.push_back(e.get());
    if (e->kind() == Kind::Input) fields.push_back(e.get());
  }
  int roll = static_cast<int>(rng_() % 100);
  if (roll < 60 && !buttons.empty()) {
    Element* b = buttons[rng_() % buttons.size()];
    std::string name = b->name();
    frame({true, false, b});
    frame({false, true, host_.ui()->find(name)});
  } else if (roll < 70 && !fields.empty()) {
    Element* f = fields[rng_() % fields.size()];
    f->clearInput();
    int digits = static_cast<int>(rng_() % 12);  // up to 11: past the 32-bit range too
    for (int i = 0; i < digits; ++i) f->typeChar(std::string(1, static_cast<char>('0' + rng_() % 10)));
    f->endEdit();
  } else if (roll < 85) {
    frame({true, false, nullptr});
    frame({false, true, nullptr});
  } else if (roll < 95) {
    int n = 1 + static_cast<int>(rng_() % 120);
    for (int i = 0; i < n && host_.running(); ++i) frame({});
  } else {
    frame({(rng_() & 1) != 0, false, nullptr});
    frame({false, (rng_() & 1) != 0, nullptr});
  }
  if (!host_.running()) return false;

  uint64_t sig = signature();
  if (sig != lastSig_ || host_.timersPending()) {
    lastSig_ = sig;
    still_ = 0;
  } else if (++still_ >= patience && softLock_.empty()) {
    softLock_ = describe();
  }
  return true;
}

uint64_t Monkey::signature() const {
  uint64_t h = mix(0xcbf29ce484222325ULL, static_cast<uint64_t>(host_.screenNumber()));
  for (auto& [k, v] : store_.snapshot()) h = mix(mixText(h, k), static_cast<uint32_t>(v));
  for (auto& e : host_.ui()->elements()) {
    h = mix(h, e->visible());
    h = mixText(h, e->text());
    h = mixText(h, e->picture());
  }
  return h;
}

std::string Monkey::describe() const {
  std::ostringstream out;
  out << "soft lock on screen " << host_.screenNumber() << " after " << frames_ << " frames\nvisible:";
  for (auto& e : host_.ui()->elements())
    if (e->visible()) out << " " << e->name() << "(" << kindName(e->kind()) << ")";
  out << "\nstore:";
  for (auto& [k, v] : store_.snapshot()) out << " " << k << "=" << v;
  return out.str();
}

}  // namespace cy
