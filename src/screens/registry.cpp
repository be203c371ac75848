#include "screens/registry.hpp"

#include "screens/navigation.hpp"
#include "screens/roster.hpp"
#include "screens/settings/settings.hpp"
#include "screens/title/title.hpp"

namespace cy {

const Registry& gameRegistry() {
  static const Registry r = [] {
    Registry reg;
    registerNavigation(reg);
    registerTitle(reg);
    registerSettings(reg);
    registerStory(reg);
    registerCampus(reg);
    registerTown(reg);
    reg.first = screen::kTitle;
    // The title brings its own music controller; the one kept from before retires, so one
    // controller drives the one music player.
    reg.retiresKept.insert(screen::kTitle);
    return reg;
  }();
  return r;
}

const GalleryPlan& galleryPlan() {
  static const GalleryPlan plan{
      .player = {{"power", 5}, {"heart", 5}, {"tech", 12}, {"meili", 20}, {"money", 5000}, {"music", 0}},
      .messageStyles = {"msg", "notice", "noticetext", "toast"},
      .onItsOwn = {"notice"},
      .messageSuffix = "Text",
      .panels = {"ShijianPanel", "Shijianpanel"},
      .pressed = {{screen::kTitle, ""}, {screen::kTownMap, "place"}},
  };
  return plan;
}

}  // namespace cy
