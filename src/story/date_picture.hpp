#pragma once
// The date display: the picture of the current turn on the element it sits on.
#include <string>

#include "platform/host.hpp"

namespace cy {

class Datamain : public Behaviour {
 public:
  explicit Datamain(Context& cx);
  void opened() override;
  void update() override;

  Element& DataImage;
  std::string dataaddress = "data/";
  int32_t time = 0;

 private:
  Context& cx_;
};

}  // namespace cy
