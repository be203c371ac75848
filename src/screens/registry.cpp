#include "screens/registry.hpp"

#include "screens/navigation.hpp"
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
    return reg;
  }();
  return r;
}

}  // namespace cy
