#pragma once
// The screen data and the texts they name, built into the browser's program (web/packdata.py).
#include <cstddef>

#include "platform/data_files.hpp"

namespace cy::web {
extern const PackedFile kPackedData[];
extern const std::size_t kPackedDataCount;
}  // namespace cy::web
