#pragma once
// The intro dialog: one line of the story text per pointer press, then the choice screen.
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace cy {

class DialogGuocheng : public Behaviour {
 public:
  explicit DialogGuocheng(Context& cx);
  void created() override;
  void activated() override;
  void update() override;

  Element& textLabel;
  std::string textFile;
  int32_t index = 0;
  std::vector<std::string> textList;

 private:
  void showLine();
  void Skipp();
  Context& cx_;
};

}  // namespace cy
