#pragma once
// Screen numbers: the contract between the code, the screen data and the stored "scenenum".
#include <cstdint>
#include <string_view>
#include <vector>

namespace cy::screen {

inline constexpr int32_t kTitle = 0;
inline constexpr int32_t kDialog = 1;
inline constexpr int32_t kChoice = 2;
inline constexpr int32_t kCrawl = 3;
inline constexpr int32_t kDorm = 4;
inline constexpr int32_t kTownMap = 5;
inline constexpr int32_t kCampusMap = 6;
inline constexpr int32_t kHospital = 7;
inline constexpr int32_t kLake = 8;
inline constexpr int32_t kCinema = 9;
inline constexpr int32_t kBank = 10;
inline constexpr int32_t kKtv = 11;
inline constexpr int32_t kMall = 12;
inline constexpr int32_t kAgency = 13;
inline constexpr int32_t kStartup = 14;
inline constexpr int32_t kRestaurant = 15;
inline constexpr int32_t kTraining = 16;
inline constexpr int32_t kGym = 18;
inline constexpr int32_t kPark = 19;
inline constexpr int32_t kSouthCanteen = 20;
inline constexpr int32_t kStudentCenter = 21;
inline constexpr int32_t kStadium = 22;
inline constexpr int32_t kTeaching = 23;
inline constexpr int32_t kNorthCanteen = 24;
inline constexpr int32_t kOverview = 25;
inline constexpr int32_t kLottery = 26;
inline constexpr int32_t kTransition = 27;
inline constexpr int32_t kSettings = 28;
inline constexpr int32_t kEnding = 31;
inline constexpr int32_t kCollection = 32;

struct RosterEntry {
  int32_t number;
  std::string_view className;
  bool location;  // follows the location skeleton: stat bar, message panel, dismissal
};

// Every screen of the game, by number: the screens that are no place, and every place registered.
const std::vector<RosterEntry>& roster();

}  // namespace cy::screen
