#pragma once
// What the pointer and the keyboard mark on the open screen, kept the same way by the window
// and the browser: the button a press began on, the field being edited, the field flashing a
// refusal, the caret's blink. Elements are held by screen and name, so a closed screen's
// element is never touched. Times are milliseconds of the backend's clock.
#include <string>

#include "platform/look/compose.hpp"
#include "platform/ui.hpp"

namespace cy::look {

class PointerMarks {
 public:
  static constexpr double kBlinkMs = 530;  // caret on, then off, as long
  // A press held this long on a button that tells more (Element::hasDetail) shows its card.
  static constexpr double kLongPressMs = 500;

  // A press at the layout point; the element under it (null: none). A button under it shows
  // pressed while the pointer stays over it.
  Element* press(Ui* ui, int x, int y, double nowMs = 0);
  // The release; the element under it, or null after a press that opened a card: that
  // release clicks nothing.
  Element* release(Ui* ui, int x, int y, double nowMs = 0);
  void move(int x, int y);

  // Each frame, and at a release: the press has been held long enough on a button with a
  // card, still over it; the card opens. True when it opened now.
  bool hold(Ui* ui, double nowMs);
  // A press while a card shows only closes it: true then, and the game is given neither
  // that press nor its release (swallowsRelease).
  bool closesCard(Ui* ui);
  bool swallowsRelease();
  // The button whose card shows, or null.
  Element* card(Ui* ui) const;

  // The field under the pointer takes the focus; false when it had it already.
  bool focus(Ui* ui, Element& field, double nowMs);
  // Ends the focus; the field that had it, when it is still there (null otherwise).
  Element* unfocus(Ui* ui);
  bool editing() const { return !focus_.name.empty(); }
  // The field refused what was typed: it flashes for kRefusalFlashMs.
  void refused(Ui* ui, Element& field, double nowMs);

  // The button or field the keyboard is on (null: none); shown with a ring while it is shown.
  void select(Ui* ui, const Element* button);
  Element* selected(Ui* ui) const;

  Element* pressed(Ui* ui) const;
  Element* focused(Ui* ui) const;
  Element* refusing(Ui* ui, double nowMs) const;
  // This frame's marks, for compose.
  Marks marks(Ui* ui, double nowMs) const;

 private:
  struct Ref {
    const Ui* ui = nullptr;
    std::string name;
    uint64_t opening = 0;
    Element* get(Ui* cur) const;
  };
  Ref press_, focus_, refused_, card_, selected_;
  bool down_ = false;
  bool held_ = false;       // this press opened the card
  bool swallowUp_ = false;  // the press that closed the card is down
  int x_ = -1, y_ = -1;
  double focusMs_ = 0, refusedMs_ = 0, pressMs_ = 0;
};

}  // namespace cy::look
