#pragma once
// What the amount fields of the bank and the startup center keep as they are typed into: the
// text as it last changed (each change logged, "输入了" and the text) and as its editing last
// ended, when the text also becomes the amount; a text that does not parse keeps the amount.
#include <cstdint>
#include <string>

#include "platform/services.hpp"
#include "platform/text.hpp"

namespace cy {

struct AmountTexts {
  std::string valueText = "0";
  std::string endValue = "0";

  void changed(Log& log, const std::string& value) {
    valueText = value;
    log.line("输入了" + value);
  }
  void ended(const std::string& value, int32_t& amount) {
    endValue = value;
    if (auto v = parseInt32(value)) amount = *v;
  }
};

}  // namespace cy
