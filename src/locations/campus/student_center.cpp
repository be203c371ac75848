// The student center: joining the union, union work and club help.
#include "screens/location.hpp"
#include "screens/roster.hpp"
#include "state/calendar.hpp"

namespace cy {

CY_DECLARE_PLACE(studentCenter)

namespace {
using namespace field;

constexpr int32_t kMinTech = 100;          // skill needed to join the union
constexpr int32_t kHelpsBeforeDinner = 4;  // the help after these earns an invitation

bool notRecruiting(const PlayerState& s) { return !recruitmentTurn(s.time); }

const Names kWithYimeng = {"ShijianPanel", "YimengImage", "YimengtouImage"};

class Xueshengzhongxinmain : public Behaviour {
 public:
  // shetuanbangmang lies outside the common keys: read once on opening, saved with them.
  explicit Xueshengzhongxinmain(Context& cx) : loc_(cx, places::studentCenter) {
    loc_.alsoSave("shetuanbangmang", shetuanbangmang);
  }
  void opened() override {
    loc_.open();
    loc_.st.shetuanbangmang = Loadshetuanbangmang();
    if (loc_.st.jiaruxueshenghui == 1) loc_.el("JiaruxueshenghuiButton").hide();
  }
  // A member's join button stays away.
  void update() override {
    if (loc_.update() && loc_.st.jiaruxueshenghui == 1) loc_.el("JiaruxueshenghuiButton").hide();
  }

 private:
  int32_t Loadshetuanbangmang() { return readDefault(loc_.cx.store, "shetuanbangmang", 0); }
  Location loc_;
};

}  // namespace

const Place places::studentCenter = {
    .offers{
        Offer("JiaruxueshenghuiButton",
              {rule(notRecruiting, "not a recruitment turn (6, 31, 56, 81)", "XueshenghuinaxinText", "纳新时",
                    "现在不纳新"),
               gate(tech, Op::Lt, kMinTech, "JiarushibaiText")},
              {{jiaruxueshenghui, 1}, {love_xueling, 10}}, {{"JiaruxueshenghuiText"}})
            .opens(kWithYimeng),
        // Six times in ten with Xueling, otherwise on the tasks; a member gains three times as much.
        Offer("XueshenghuiButton", {pay(power, 1, {"MeijingleText", "YimengImage", "YimengtouImage"})}, {},
              {{{"XueshenghuiXuelingText", "YimengImage", "XuelingImage", "XuelingtouImage"},
                {{love_xueling, 1}}},
               {{"XueshenghuiXueling2Text", "YimengImage", "XuelingImage", "XuelingtouImage"},
                {{love_xueling, 3}}},
               {{"XueshenghuiText", "YimengImage", "YimengtouImage"}, {{tech, 1}}},
               {{"Xueshenghui2Text", "YimengImage", "YimengtouImage"}, {{tech, 3}}}})
            .drawing(9)
            .picking([](const PlayerState& s, int32_t r) -> size_t {
              return (r <= 5 ? 0 : 2) + (s.jiaruxueshenghui != 0 ? 1 : 0);
            }),
        // A help costs 2 energy but only 1 is asked for, so it may leave -1.
        Offer("ShetuanjucanButton", {gate(power, Op::Le, 0, "MeijingleText")}, {{tech, 1}, {power, -2}},
              {{"ShetuanbangmangText", {{shetuanbangmang, 1}}},
               {"ShetuanjucanText", {setTo(shetuanbangmang, 0), {shetuanjucan, 1}}}})
            .opens(kWithYimeng)
            .picking([](const PlayerState& s, int32_t) -> size_t {
              return s.shetuanbangmang < kHelpsBeforeDinner ? 0 : 1;
            }),
    },
    .entry = {screen::kStudentCenter, "Xueshengzhongxinmain", {screen::kCampusMap, "XueshengzhongxinButton"}},
    .screen = make<Xueshengzhongxinmain>(),
    .pages = {{"JiaruxueshenghuiButton", "XueshenghuiButton", "ShetuanjucanButton", "FanhuiButton"}},
    .messages = {"ShijianPanel", "YimengImage", "YimengtouImage", "XueshenghuinaxinText", "JiarushibaiText",
                 "JiaruxueshenghuiText", "XuelingImage", "XuelingtouImage", "XueshenghuiText",
                 "XueshenghuiXuelingText", "MeijingleText", "Xueshenghui2Text", "XueshenghuiXueling2Text",
                 "ShetuanbangmangText", "ShetuanjucanText"},
    .opening = {"ShijianPanel"},
};

}  // namespace cy
