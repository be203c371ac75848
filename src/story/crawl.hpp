#pragma once
// The opening crawl: starts a new game, types the story line by line, then offers the start.
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "state/player_state.hpp"

namespace cy {

class GuoChang2 : public Behaviour {
 public:
  explicit GuoChang2(Context& cx);
  void created() override;
  void activated() override;
  void update() override;

  PlayerState st;
  Element& textLabel;
  Element& StartButton;
  std::string textFile;
  int32_t index = 0;
  float textSpeed = 0;
  bool textFinished = false;
  std::vector<std::string> textList;
  float countTime = 0;

 private:
  void startTyping();
  double typeStep();
  Context& cx_;
  int32_t i_ = 0;                  // the typing routine's next character
  std::vector<std::string> line_;  // the characters of the line being typed
};

}  // namespace cy
