// Built when no window backend is available.
#include "platform/display.hpp"

namespace cy {

std::unique_ptr<Display> makeWindowDisplay(const DisplayOptions&, std::string& error) {
  error = "this build has no window backend; use --headless";
  return nullptr;
}

void tellPlayerAtStart(const std::string&, const std::string&) {}

}  // namespace cy
