#pragma once
// The live elements of the open screen, built from its screen data and found by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_data.hpp"

namespace cy {

// A piece of a text, in bytes.
struct TextSpan {
  uint32_t at = 0, size = 0;
  bool operator==(const TextSpan&) const = default;
};

class Element {
 public:
  Element(const ElementData& data, Element* parent);

  const std::string& name() const { return data_->name; }
  Kind kind() const { return data_->kind; }
  const ElementData& data() const { return *data_; }
  Element* parent() const { return parent_; }

  void setActive(bool on);
  void show() { setActive(true); }
  void hide() { setActive(false); }
  bool activeSelf() const { return active_; }
  // Shown: itself and all its parents active.
  bool visible() const;

  void setText(std::string_view text);
  const std::string& text() const { return ownText_ ? text_ : data_->text; }
  void setPicture(std::string_view path);
  const std::string& picture() const { return ownPicture_ ? picture_ : data_->picture; }
  // A button's small second line (what it takes and gives, what it needs), lines split at
  // "\n"; "" for none. The marked spans (bytes of it) are drawn in the refusals' warm red: the
  // part the player lacks now.
  void setBadge(std::string_view text, const std::vector<TextSpan>& marked = {});
  const std::string& badge() const { return badge_; }
  const std::vector<TextSpan>& badgeMarks() const { return marks_; }
  // Why the player cannot use this button now, in the player's words; "" when it can. It is
  // drawn dimmed and still takes taps.
  void setUnavailable(std::string_view reason);
  const std::string& unavailable() const { return unavailable_; }
  // The whole of what the button does, for a card a long press shows; asked only then.
  void setDetail(std::function<std::string()> detail) { detail_ = std::move(detail); }
  bool hasDetail() const { return static_cast<bool>(detail_); }
  std::string detail() const { return detail_ ? detail_() : std::string(); }

  void onClick(std::function<void()> handler) { click_.push_back(std::move(handler)); }
  void onTextChanged(std::function<void(const std::string&)> h) { changed_.push_back(std::move(h)); }
  void onEditEnded(std::function<void(const std::string&)> h) { ended_.push_back(std::move(h)); }

  // Host and backends: a completed click (data action, then handlers).
  void click();
  // Input fields: clears the text without a notification.
  void clearInput();
  // Input fields, scripted typing: one character (UTF-8), dropped when the field does not take
  // it. A digits field takes digits, full-width ones (as input methods type them) as plain
  // digits. No limit on the amount, so a text that does not convert can still be typed.
  bool typeChar(std::string_view ch);
  // Input fields, a player's typing: the field's whole new text (the browser's field) or what
  // was typed at its end (a key, an input method's commit, a paste). Taken whole or refused
  // whole: refused when a character is not taken or when a digits field's amount would pass
  // 2147483647, so what an amount field shows always converts. One notification when taken.
  // Shortening the text is always taken.
  bool edit(std::string_view whole);
  bool enter(std::string_view typed) { return edit(text() + std::string(typed)); }
  void eraseLastChar();
  void endEdit();

  // Bumped on every visible change, for renderers that cache.
  static uint64_t revision() { return revision_; }

 private:
  friend class Ui;
  void reset();
  const ElementData* data_;
  Element* parent_;
  class Ui* ui_ = nullptr;
  bool active_;
  // Until first changed, the text and picture are those of the screen data.
  bool ownText_ = false, ownPicture_ = false;
  std::string text_;
  std::string picture_;
  std::string badge_;
  std::vector<TextSpan> marks_;
  std::string unavailable_;
  std::function<std::string()> detail_;
  std::vector<std::function<void()>> click_;
  std::vector<std::function<void(const std::string&)>> changed_, ended_;
  static inline thread_local uint64_t revision_ = 0;  // one per thread: simulator games run in parallel
};

// The text an input field of this data keeps when a player's edit takes it from before to
// after, or nothing when it refuses the edit (the rules of Element::edit). The browser asks
// this while its own field is being typed in, so that field never runs ahead of the game.
std::optional<std::string> editedText(const ElementData& d, std::string_view before, std::string_view after);

// What a screen expects an element to be.
enum class Want { Any, Button, Text, Picture, Input };

class Ui {
 public:
  explicit Ui(const ScreenData& data);
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // The element of that name; throws ScreenDataError naming the file when it is
  // missing or of the wrong kind.
  Element& get(std::string_view name, Want want = Want::Any);
  Element& button(std::string_view name) { return get(name, Want::Button); }
  Element& text(std::string_view name) { return get(name, Want::Text); }
  Element& picture(std::string_view name) { return get(name, Want::Picture); }
  Element& input(std::string_view name) { return get(name, Want::Input); }
  Element* find(std::string_view name);
  // Back to the state of a newly built screen: as in the data, no handlers.
  void reset();
  // Counts the resets: what was pressed or edited on one opening of a screen is not on the next.
  uint64_t opening() const { return opening_; }

  const ScreenData& data() const { return *data_; }
  const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
  // Topmost visible button or input field at a layout point, or null.
  Element* hit(int x, int y) const;

 private:
  // A name a screen asked for: where its text was (a literal stays put) and a copy to compare,
  // since the text of a built name may be gone and its place reused by another.
  struct Memo {
    const char* at;
    std::string name;
    Element* element;
  };
  const ScreenData* data_;
  std::vector<std::unique_ptr<Element>> elements_;
  std::vector<Memo> memo_;
  uint64_t opening_ = 0;
};

// Shows or hides several elements at once.
void showAll(std::initializer_list<Element*> els);
void hideAll(std::initializer_list<Element*> els);

}  // namespace cy
