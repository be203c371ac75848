#pragma once
// The save in the browser: the whole store as one JSON object under one localStorage key,
// rewritten by each commit, so a frame's changes land together or not at all.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/save_transfer.hpp"
#include "platform/store.hpp"

namespace cy::web {

// Where the page keeps the save, for messages.
inline constexpr const char* kSaveKey = "localStorage \"campus-years/save\"";

// The stored text as key -> value; false (with a reason naming the storage and the key) when it
// is not a save of this game or holds a value that is not a 32-bit integer (save_text.cpp).
bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::string& error);
std::string formatSave(const std::map<std::string, int32_t>& values);
// The same with the hints told (SaveStore::tell), kept in the object under kToldMember, a
// name no key can have, as a list of names.
inline constexpr const char* kToldMember = "~told";
bool parseSave(const std::string& json, std::map<std::string, int32_t>& out, std::vector<std::string>& told,
               std::string& error);
std::string formatSave(const std::map<std::string, int32_t>& values, const std::vector<std::string>& told);
// The whole save: the keys, the hints told and the values beside the keys (SaveStore::side),
// these under kSideMember as an object of 32-bit integers.
inline constexpr const char* kSideMember = "~side";
struct SaveText {
  std::map<std::string, int32_t> values;
  std::vector<std::string> told;
  std::map<std::string, int32_t> side;
};
bool parseSave(const std::string& json, SaveText& out, std::string& error);
std::string formatSave(const SaveText& save);

class WebStoreBacking : public StoreBacking {
 public:
  explicit WebStoreBacking(SaveText stored) : save_(std::move(stored)) {}
  KeyValues loadAll() override;
  bool commit(const KeyValues& changes) override;
  std::vector<std::string> loadTold() override { return save_.told; }
  bool addTold(const std::vector<std::string>& names) override;
  KeyValues loadSide() override { return KeyValues(save_.side.begin(), save_.side.end()); }
  bool commitSide(const KeyValues& changes) override;
  // Why the last commit failed ("" once one landed): in English, and in the player's words.
  std::string lastError() const override;
  std::string reasonForPlayer() const override;

 private:
  bool write(SaveText next);

  SaveText save_;        // what the storage holds
  std::string failure_;  // the page's reason for the last failure
};

struct WebStoreOpen {
  std::unique_ptr<StoreBacking> backing;  // null when the stored save is not one of this game
  std::string error;
  bool storageMissing = false;  // the page has no storage: played, and every write fails
};
WebStoreOpen openWebStore();

// The settings' export and import in the browser: the save downloaded as campus-years-save.json,
// a file taken from the file picker. An import is checked as the desktop checks one; the stored
// save is first copied aside ("campus-years/save.<date-time>.bak") and is never touched when
// the file is refused.
class WebTransfer : public SaveTransfer {
 public:
  explicit WebTransfer(const SaveSchema& schema) : schema_(schema) {}
  std::string exportSave(SaveStore& store) override;
  // Opens the file picker; the answer comes with take().
  bool importSave(SaveStore& store, std::string& said) override;
  // The picked file as the page hands it over (flag 1: too large, 2: unreadable; text: {"name",
  // "text"}): true when the store now holds it.
  bool take(int flag, const std::string& picked, SaveStore& store, std::string& said);

 private:
  const SaveSchema& schema_;
};

}  // namespace cy::web
