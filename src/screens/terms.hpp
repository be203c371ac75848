#pragma once
// The game's words for what it counts and where, written once: the stats, the people, the turn,
// the places a composed line names. Every line the code composes takes them from here (a
// button's line and card, the tips, the turn's summary, the dorm's goal and standing, the
// collection's lines), and the start-up check of the messages' effect lines reads those lines
// with the same words. Renaming a stat is an edit here and in the screen data's texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/player_state.hpp"

namespace cy {

using Field = int32_t PlayerState::*;

namespace terms {

// The stats, as the stat bar and every line name them.
inline constexpr std::string_view kPower = "体力", kHeart = "心情", kTech = "技能", kMeili = "魅力",
                                  kMoney = "金钱", kSavings = "存款", kLove = "好感", kFlowers = "鲜花";
// The people.
inline constexpr std::string_view kYimeng = "一梦", kFengxiao = "枫晓", kXueling = "雪凌", kQinyi = "秦依",
                                  kQinyu = "秦宇";
// The three heroines, in the order of the love ending's table (Fengxiao, Xueling, Qinyi).
inline constexpr std::string_view kHeroines[3] = {kFengxiao, kXueling, kQinyi};
// The turn, and the places a composed line sends the player to.
inline constexpr std::string_view kTurn = "回合", kRestaurant = "可可餐馆", kMall = "天天商城";
// Money: "500元", round ten thousands as 万.
inline constexpr std::string_view kYuan = "元", kWan = "万";
// What a line needs: "需魅力100", "需500元".
inline constexpr std::string_view kNeed = "需";

// A field's word ("体力", "枫晓好感", "秦宇与枫晓好感"), or "" for a field no line names.
std::string_view wordOf(Field f);
// An amount of money as a line writes it: round ten thousands as 万 ("3万"), else the digits.
std::string yuan(int64_t v);

// The text with each {mark} replaced by its word: the stats by their keys ({power}, {heart},
// {tech}, {meili}, {money}, {cunkuan}, {xianhua}, {love}), the people by theirs ({yimeng},
// {fengxiao}, {xueling}, {qinyi}, {qinyu}), {turn}, {restaurant}, {mall}. An unknown mark is a
// slip in the code: std::logic_error.
std::string fill(std::string_view text);

}  // namespace terms
}  // namespace cy
