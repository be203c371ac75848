#pragma once
// The intro dialog: one line of the story text per pointer press, then the choice screen.
// Each line may bring its own backdrop and the people in it (screen data lists "backdrops" and
// "people", one entry a line; "people" names the pictures to show, separated by blanks).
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
  void showScene(size_t line);
  void Skipp();
  Context& cx_;
  Element* BackdropImage = nullptr;  // bound when the data gives backdrops
  std::vector<Element*> cast_;  // every picture some line names
};

}  // namespace cy
