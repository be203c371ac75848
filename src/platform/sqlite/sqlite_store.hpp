#pragma once
// The save file: an SQLite database with one table of integers under keys.
#include <memory>
#include <string>

#include "platform/store.hpp"

namespace cy {

struct StoreOpenResult {
  std::unique_ptr<StoreBacking> backing;
  std::string error;  // one line naming the path and the problem, when backing is null
  std::string note;   // one line on what was set aside beside an opened save ("" when nothing)
};

// Opens or creates the save file at path. An existing file that is not a save file of
// this game, or cannot be read, is refused and left untouched. A log beside it that does not
// continue it is renamed aside, never applied, and said in `note`.
StoreOpenResult openSqliteStore(const std::string& path);

// Moves an existing file aside to "<path>.<timestamp>.bak"; returns the new name or an
// error text starting with "error: ".
std::string moveAside(const std::string& path);

// $XDG_DATA_HOME/campus-years/save.db, else ~/.local/share/campus-years/save.db.
std::string defaultStorePath();

}  // namespace cy
