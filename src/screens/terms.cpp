#include "screens/terms.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

namespace cy::terms {
namespace {

std::string str(std::string_view a, std::string_view b = {}, std::string_view c = {},
                std::string_view d = {}) {
  std::string s(a);
  s += b;
  s += c;
  s += d;
  return s;
}

const std::vector<std::pair<Field, std::string>>& words() {
  using P = PlayerState;
  static const std::vector<std::pair<Field, std::string>> all = {
      {&P::power, str(kPower)},
      {&P::heart, str(kHeart)},
      {&P::tech, str(kTech)},
      {&P::meili, str(kMeili)},
      {&P::money, str(kMoney)},
      {&P::cunkuan, str(kSavings)},
      {&P::xianhua, str(kFlowers)},
      {&P::love_fengxiao, str(kFengxiao, kLove)},
      {&P::love_xueling, str(kXueling, kLove)},
      {&P::love_qinyi, str(kQinyi, kLove)},
      {&P::love_qinyu, str(kQinyu, kLove)},
      {&P::qinyu_love_fengxiao, str(kQinyu, "与", kFengxiao, kLove)},
      {&P::qinyu_love_xueling, str(kQinyu, "与", kXueling, kLove)},
      {&P::qinyu_love_qinyi, str(kQinyu, "与", kQinyi, kLove)},
  };
  return all;
}

const std::pair<std::string_view, std::string_view> kMarks[] = {
    {"power", kPower},       {"heart", kHeart},     {"tech", kTech},
    {"meili", kMeili},       {"money", kMoney},     {"cunkuan", kSavings},
    {"xianhua", kFlowers},   {"love", kLove},       {"yimeng", kYimeng},
    {"fengxiao", kFengxiao}, {"xueling", kXueling}, {"qinyi", kQinyi},
    {"qinyu", kQinyu},       {"turn", kTurn},       {"restaurant", kRestaurant},
    {"mall", kMall},
};

}  // namespace

std::string_view wordOf(Field f) {
  for (const auto& [field, word] : words())
    if (field == f) return word;
  return {};
}

std::string yuan(int64_t v) {
  if (v != 0 && v % 10000 == 0) return std::to_string(v / 10000) + std::string(kWan);
  return std::to_string(v);
}

std::string fill(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '{') {
      out += text[i++];
      continue;
    }
    const size_t end = text.find('}', i);
    if (end == std::string_view::npos)
      throw std::logic_error("unclosed mark in \"" + std::string(text) + "\"");
    const std::string_view mark = text.substr(i + 1, end - i - 1);
    bool known = false;
    for (const auto& [name, word] : kMarks)
      if (name == mark) {
        out += word;
        known = true;
      }
    if (!known) throw std::logic_error("no word for {" + std::string(mark) + "}");
    i = end + 1;
  }
  return out;
}

}  // namespace cy::terms
