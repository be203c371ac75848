#include "platform/ui.hpp"

#include <algorithm>

namespace cy {
namespace {

// Length of a UTF-8 character judged by its first byte: 0xE5 gives 3. A stray continuation byte
// such as 0x80 counts as 1, so a loop over text still advances.
size_t charLen(unsigned char b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1; }

// Appends what the field keeps of one character; false when the field does not take it.
bool keep(const ElementData& d, std::string_view ch, std::string& out) {
  // Control characters are refused in both kinds of field, so a paste containing a line break or
  // tab is refused whole by editedText.
  if (ch.empty() || static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F) return false;
  if (!d.digitsOnly) {
    out.append(ch);
    return true;
  }
  if (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9') {
    out += ch[0];
    return true;
  }
  // Full-width digits, U+FF10 to U+FF19.
  auto b = [&](size_t i) { return static_cast<unsigned char>(ch[i]); };
  // The bytes EF BC 95 are a full-width 5: 0x95 - 0x90 = 5, stored as a plain '5'.
  if (ch.size() == 3 && b(0) == 0xEF && b(1) == 0xBC && b(2) >= 0x90 && b(2) <= 0x99) {
    out += static_cast<char>('0' + (b(2) - 0x90));
    return true;
  }
  return false;
}

// Digits that convert to a 32-bit amount: at most 2147483647, leading zeros aside.
bool isAmount(std::string_view digits) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return true;
  digits.remove_prefix(first);
  // At equal length, text order is numeric order, so ten digits compare as strings without
  // overflow: 0002147483647 passes, 2147483648 does not.
  return digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
}

}  // namespace

Element::Element(const ElementData& data, Element* parent)
    : data_(&data), parent_(parent), active_(data.visible) {}

void Element::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  ++revision_;
}

bool Element::visible() const {
  for (const Element* e = this; e; e = e->parent_)
    if (!e->active_) return false;
  return true;
}

void Element::setText(std::string_view text) {
  // Setting the same text again leaves the revision alone, so cached drawings stay valid.
  if (this->text() == text) return;
  text_.assign(text);
  ownText_ = true;
  ++revision_;
}

void Element::setPicture(std::string_view path) {
  if (picture() == path) return;
  picture_.assign(path);
  ownPicture_ = true;
  ++revision_;
}

void Element::setBadge(std::string_view text, const std::vector<TextSpan>& marked) {
  if (badge_ == text && marks_ == marked) return;
  badge_.assign(text);
  marks_ = marked;
  ++revision_;
}

void Element::setUnavailable(std::string_view reason) {
  if (unavailable_ == reason) return;
  unavailable_.assign(reason);
  ++revision_;
}

void Element::reset() {
  active_ = data_->visible;
  ownText_ = ownPicture_ = false;
  badge_.clear();
  marks_.clear();
  unavailable_.clear();
  detail_ = nullptr;
  click_.clear();
  changed_.clear();
  ended_.clear();
}

void Element::click() {
  if (ui_) {
    // Hiding comes before showing, so an element named in both lists ends up shown. Names not
    // found are skipped, and the handlers run last, with the new state in place.
    for (auto& n : data_->clickHide)
      if (auto* e = ui_->find(n)) e->hide();
    for (auto& n : data_->clickShow)
      if (auto* e = ui_->find(n)) e->show();
  }
  // Handlers may attach further handlers; iterate over a copy of the count.
  for (size_t i = 0, n = click_.size(); i < n; ++i) click_[i]();
}

void Element::clearInput() {
  text_.clear();
  ownText_ = true;
  ++revision_;
}

bool Element::typeChar(std::string_view ch) {
  std::string next = text();
  if (!keep(*data_, ch, next)) return false;
  setText(next);
  for (auto& h : changed_) h(next);
  return true;
}

std::optional<std::string> editedText(const ElementData& d, std::string_view before, std::string_view after) {
  std::string next;
  for (size_t i = 0; i < after.size();) {
    // A character cut off at the end of the text is limited to the bytes that remain.
    size_t n = std::min(charLen(static_cast<unsigned char>(after[i])), after.size() - i);
    if (!keep(d, after.substr(i, n), next)) return std::nullopt;
    i += n;
  }
  // typeChar can leave an amount that is too large, so cutting from the end is accepted even while
  // the rest is still too large: 99999999999 may become 9999999999. Other shorter texts must still
  // pass isAmount.
  const bool shorter = next.size() < before.size() && before.compare(0, next.size(), next) == 0;
  if (d.digitsOnly && !shorter && !isAmount(next)) return std::nullopt;
  return next;
}

bool Element::edit(std::string_view whole) {
  std::optional<std::string> next = editedText(*data_, text(), whole);
  if (!next) return false;
  // The comparison uses the filtered text, so an edit that comes out the same is taken without
  // running the handlers.
  if (*next == text()) return true;
  setText(*next);
  for (auto& h : changed_) h(*next);
  return true;
}

void Element::eraseLastChar() {
  std::string next = text();
  if (next.empty()) return;
  // Steps back over continuation bytes, whose top bits are 10, to the first byte, so a three-byte
  // character goes whole.
  size_t n = next.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(next[n]) & 0xC0) == 0x80) --n;
  next.erase(n);
  setText(next);
  for (auto& h : changed_) h(next);
}

void Element::endEdit() {
  // A copy, so a handler that changes the text does not alter what later handlers receive.
  const std::string now = text();
  for (auto& h : ended_) h(now);
}

Ui::Ui(const ScreenData& data) : data_(&data) {
  elements_.reserve(data.elements.size());
  for (auto& d : data.elements) {
    Element* parent = d.parent.empty() ? nullptr : find(d.parent);  // listed before its children
    elements_.push_back(std::make_unique<Element>(d, parent));
    elements_.back()->ui_ = this;
  }
  ++Element::revision_;
}

void Ui::reset() {
  for (auto& e : elements_) e->reset();
  ++opening_;
  ++Element::revision_;
}

Element* Ui::find(std::string_view name) {
  int i = data_->indexOf(name);
  return i < 0 ? nullptr : elements_[static_cast<size_t>(i)].get();
}

Element& Ui::get(std::string_view name, Want want) {
  // Screens bind by literal names at every opening: remember where each name was found.
  Element* e = nullptr;
  for (auto& m : memo_)
    if (m.at == name.data() && m.name == name) {
      e = m.element;
      break;
    }
  // Built names would each add a memo: a few per element are enough for the literal ones.
  if (!e && (e = find(name)) && memo_.size() < 2 * elements_.size() + 16)
    memo_.push_back({name.data(), std::string(name), e});
  if (!e)
    throw ScreenDataError(data_->file + ": no element \"" + std::string(name) + "\" (class " +
                          data_->className + " needs it)");
  Kind k = e->kind();
  bool ok = true;
  const char* expected = "";
  switch (want) {
    case Want::Any: break;
    case Want::Button: ok = k == Kind::Button, expected = "a button"; break;
    case Want::Text:
      ok = k == Kind::Label || k == Kind::Button || k == Kind::Input, expected = "a label";
      break;
    case Want::Picture: ok = k == Kind::Image, expected = "an image"; break;
    case Want::Input: ok = k == Kind::Input, expected = "an input field"; break;
  }
  if (!ok)
    throw ScreenDataError(data_->file + ": element \"" + std::string(name) + "\" is a " + kindName(k) +
                          ", class " + data_->className + " needs " + expected);
  return *e;
}

Element* Ui::hit(int x, int y) const {
  // Goes from the last element to the first. Labels and images do not end the search, so a point
  // on a picture drawn over a button still reaches the button.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const Element& e = **it;
    if (!e.data().rect.contains(x, y) || !e.visible()) continue;
    if (e.kind() == Kind::Button || e.kind() == Kind::Input) return const_cast<Element*>(&e);
    if (e.kind() == Kind::Panel) return nullptr;  // a shown panel covers what lies below it
  }
  return nullptr;
}

void showAll(std::initializer_list<Element*> els) {
  for (auto* e : els) e->show();
}
void hideAll(std::initializer_list<Element*> els) {
  for (auto* e : els) e->hide();
}

}  // namespace cy
