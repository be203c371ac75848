#pragma once
// A message worded anew from turn to turn. {"type": "Variants", "list": "NAME"} on a label:
// each time it shows, its text is one of its own text and the screen data's list NAME, picked
// by the turn, so a moment that comes back turn after turn (a good mood, an illness) never
// reads the same on two turns in a row. It takes no random draw.
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace cy {

class Variants : public Behaviour {
 public:
  explicit Variants(Context& cx);
  void lateUpdate() override;

  // The wording for a turn: words[turn mod their number].
  static const std::string& pick(const std::vector<std::string>& words, int32_t turn);

 private:
  Element& message_;
  SaveStore& store_;
  std::vector<std::string> words_;  // the element's own text first
  bool showing_ = false;
};

}  // namespace cy
