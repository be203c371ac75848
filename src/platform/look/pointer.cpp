#include "platform/look/pointer.hpp"

#include <cmath>

namespace cy::look {

Element* PointerMarks::Ref::get(Ui* cur) const {
  if (!cur || cur != ui || name.empty() || cur->opening() != opening) return nullptr;
  return cur->find(name);
}

Element* PointerMarks::press(Ui* ui, int x, int y, double nowMs) {
  move(x, y);
  Element* over = ui ? ui->hit(x, y) : nullptr;
  down_ = true;
  held_ = false;
  pressMs_ = nowMs;
  press_ = over && over->kind() == Kind::Button ? Ref{ui, over->name(), ui->opening()} : Ref{};
  return over;
}

Element* PointerMarks::release(Ui* ui, int x, int y, double nowMs) {
  move(x, y);
  hold(ui, nowMs);
  const bool held = held_;
  down_ = held_ = false;
  press_ = {};
  return ui && !held ? ui->hit(x, y) : nullptr;
}

bool PointerMarks::hold(Ui* ui, double nowMs) {
  if (!down_ || held_ || nowMs - pressMs_ < kLongPressMs) return false;
  Element* e = pressed(ui);
  if (!e || !e->hasDetail()) return false;
  card_ = press_;
  held_ = true;
  return true;
}

bool PointerMarks::closesCard(Ui* ui) {
  const bool shown = card(ui) != nullptr;
  card_ = {};
  if (shown) swallowUp_ = true;
  return shown;
}

bool PointerMarks::swallowsRelease() {
  const bool swallow = swallowUp_;
  swallowUp_ = false;
  if (swallow) down_ = false;
  return swallow;
}

Element* PointerMarks::card(Ui* ui) const {
  Element* e = card_.get(ui);
  return e && e->visible() ? e : nullptr;
}

void PointerMarks::move(int x, int y) {
  x_ = x;
  y_ = y;
}

bool PointerMarks::focus(Ui* ui, Element& field, double nowMs) {
  if (focus_.get(ui) == &field) return false;
  focus_ = {ui, field.name(), ui ? ui->opening() : 0};
  focusMs_ = nowMs;
  return true;
}

Element* PointerMarks::unfocus(Ui* ui) {
  Element* e = focus_.get(ui);
  focus_ = {};
  return e;
}

void PointerMarks::refused(Ui* ui, Element& field, double nowMs) {
  refused_ = {ui, field.name(), ui ? ui->opening() : 0};
  refusedMs_ = nowMs;
}

Element* PointerMarks::pressed(Ui* ui) const {
  Element* e = press_.get(ui);
  if (!e || !down_ || held_ || !e->visible()) return nullptr;
  return ui->hit(x_, y_) == e ? e : nullptr;
}

Element* PointerMarks::focused(Ui* ui) const {
  Element* e = focus_.get(ui);
  return e && e->kind() == Kind::Input && e->visible() ? e : nullptr;
}

Element* PointerMarks::refusing(Ui* ui, double nowMs) const {
  Element* e = refused_.get(ui);
  return e && nowMs - refusedMs_ < kRefusalFlashMs ? e : nullptr;
}

void PointerMarks::select(Ui* ui, const Element* button) {
  selected_ = button && ui ? Ref{ui, button->name(), ui->opening()} : Ref{};
}

Element* PointerMarks::selected(Ui* ui) const {
  Element* e = selected_.get(ui);
  return e && (e->kind() == Kind::Button || e->kind() == Kind::Input) && e->visible() ? e : nullptr;
}

Marks PointerMarks::marks(Ui* ui, double nowMs) const {
  Marks m{pressed(ui), focused(ui), refusing(ui, nowMs), false, card(ui), selected(ui)};
  if (m.focused) m.caretOn = std::fmod(nowMs - focusMs_, 2 * kBlinkMs) < kBlinkMs;
  return m;
}

}  // namespace cy::look
