#pragma once
// The save file: an SQLite database with one table of integers under keys.
#include <memory>
#include <string>

#include "platform/save_transfer.hpp"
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

// Replaces the save at path with a fresh one holding `content` (sealed and stamped as every
// save): the old save, when there is one, is moved aside as by moveAside, then the new one is
// written whole under a temporary name and renamed into place; when that fails the old save is
// put back. Returns where the old save went ("" when there was none) or an error text starting
// with "error: ". Refused, touching nothing, while a game plays on the file.
std::string installSave(const std::string& path, const SaveContent& content);

// The local time as a file name's part: "20250901-120000".
std::string fileTimestamp();
// Makes a rename or a new file in the folder durable ("" is the current folder).
void syncFolder(const std::string& dir);

// $XDG_DATA_HOME/campus-years/save.db, else ~/.local/share/campus-years/save.db.
std::string defaultStorePath();

}  // namespace cy
