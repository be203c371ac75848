#pragma once
// A save carried from one device to another: the keys, the slot, the hints told and the values
// beside the keys as one small JSON text with its format, its version and a check over its
// content. Read back only when every check holds: the size, the schema, every value a 32-bit
// integer of a key the game knows and within the range the game gives it, the check, the
// version. The game says what a save may hold (Registry::save).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/store.hpp"

namespace cy {

// What a save of the game may hold, each value with the range the game gives it.
struct SaveSchema {
  struct Range {
    int32_t lo = INT32_MIN, hi = INT32_MAX;
  };
  std::map<std::string, Range, std::less<>> keys;  // the rules' keys and the slot's
  std::set<std::string, std::less<>> told;         // the hints the game tells once
  std::map<std::string, Range, std::less<>> side;  // the values beside the keys
};

struct SaveContent {
  std::map<std::string, int32_t> keys;
  std::set<std::string> told;
  std::map<std::string, int32_t> side;
  bool operator==(const SaveContent&) const = default;
};

inline constexpr const char* kTransferFormat = "campus-years-save";
inline constexpr int kTransferVersion = 1;
// A save of a whole game is about 4 KB; a save file, as the game's own, at most 1 MiB.
inline constexpr size_t kLargestTransfer = size_t{1} << 20;
// The file's name on every device: the browser's download, the desktop's file beside its save.
inline constexpr const char* kTransferFileName = "campus-years-save.json";

// What the store holds that the schema knows; `leftOut` counts the keys, hints and values it
// does not know (none in a save the game made).
SaveContent transferContent(const SaveStore& store, const SaveSchema& schema, size_t* leftOut = nullptr);

// The file's text: {"format", "version", "keys", "told", "side", "check"}, where check is the
// 64-bit FNV-1a, in hex, of the compact JSON of the rest (members and keys in byte order).
std::string formatTransfer(const SaveContent& content);

// Why a text is refused: for maintainers (one line) and for the player (Chinese, a few words).
struct TransferProblem {
  std::string what;
  std::string forPlayer;
  bool empty() const { return what.empty(); }
};
// The content of a save file's text, or the first problem found (out is left empty then).
TransferProblem parseTransfer(std::string_view text, const SaveSchema& schema, SaveContent& out);

// How a program carries its save out and in (the desktop: a file beside the save; the browser:
// a download and a file picker). The settings screen asks through Frame.
class SaveTransfer {
 public:
  virtual ~SaveTransfer() = default;
  // Writes the save out; what to tell the player.
  virtual std::string exportSave(SaveStore& store) = 0;
  // Takes a save in. True when the store now holds it (the host then opens its first screen);
  // `said` is what to tell the player, "" while the answer comes later (the browser's picker).
  virtual bool importSave(SaveStore& store, std::string& said) = 0;
};

}  // namespace cy
