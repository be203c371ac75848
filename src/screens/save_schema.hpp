#pragma once
// What a save of this game may hold, for a save taken in from another device: the keys (the
// rules' 46 and the slot's), the hints, the values beside the keys, each with its range.
#include "platform/save_transfer.hpp"

namespace cy {

SaveSchema gameSaveSchema();

}  // namespace cy
