#pragma once
#include "platform/host.hpp"

namespace cy {

// Every screen class and component of the game.
const Registry& gameRegistry();

void registerStory(Registry& r);   // story/
void registerCampus(Registry& r);  // locations/campus/
void registerTown(Registry& r);    // locations/town/

}  // namespace cy
