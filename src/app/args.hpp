#pragma once
// A program's options, read one at a time: the option, the value after it, and what is wrong
// with them, said once in the caller's error.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/text.hpp"

namespace cy {

class ArgReader {
 public:
  ArgReader(int argc, char** argv, std::string& error) : argc_(argc), argv_(argv), error_(error) {}

  // Moves to the next option; false after the last.
  bool next() {
    if (++at_ >= argc_) return false;
    option = argv_[at_];
    return true;
  }
  // The value after the option, or false with "--x needs a value".
  bool value(std::string& out) {
    if (at_ + 1 >= argc_) return fail(option + " needs a value");
    out = argv_[++at_];
    return true;
  }
  // A value of digits only, up to 2^64-1, or false with "--x needs a whole number".
  bool count(uint64_t& out) {
    std::string v;
    if (!value(v)) return false;
    const std::optional<uint64_t> n = parseUint64(v);
    if (!n) return fail(option + " needs a whole number");
    out = *n;
    return true;
  }
  // The option when it is one of these: a flag set, or a text or a count read into its place.
  // False when it is none of them; then `failed()` tells whether its value could not be read.
  bool known(std::initializer_list<std::pair<const char*, bool*>> flags,
             std::initializer_list<std::pair<const char*, std::string*>> texts,
             std::initializer_list<std::pair<const char*, uint64_t*>> counts = {}) {
    for (const auto& [name, to] : flags)
      if (option == name) return *to = true;
    for (const auto& [name, to] : texts)
      if (option == name) return value(*to) || true;
    for (const auto& [name, to] : counts)
      if (option == name) return count(*to) || true;
    return false;
  }
  bool failed() const { return failed_; }
  bool fail(const std::string& why) {
    error_ = why;
    failed_ = true;
    return false;
  }

  std::string option;

 private:
  int argc_;
  char** argv_;
  std::string& error_;
  int at_ = 0;
  bool failed_ = false;
};

}  // namespace cy
