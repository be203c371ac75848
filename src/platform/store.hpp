#pragma once
// The persistent store of 32-bit integers under string keys. Reads are answered from
// memory; writes of a frame are handed to the durable backing in one batch by commit().
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cy {

using KeyValues = std::vector<std::pair<std::string, int32_t>>;

// Every key name used in the process gets a small number once; stores index by it.
class KeyTable {
 public:
  static int32_t intern(std::string_view key);
  static int32_t find(std::string_view key);  // -1 for a name never interned
  static std::string name(int32_t id);
};

// A key resolved once, for reads and writes without hashing its name.
class StoreKey {
 public:
  explicit StoreKey(std::string_view key) : id_(KeyTable::intern(key)) {}
  int32_t id() const { return id_; }

 private:
  int32_t id_;
};

// Durable layer under the store (an SQLite file, the browser's storage, ...).
class StoreBacking {
 public:
  virtual ~StoreBacking() = default;
  virtual KeyValues loadAll() = 0;
  // Writes all changes atomically; returns false (and keeps nothing) on failure.
  virtual bool commit(const KeyValues& changes) = 0;
  // Why the last commit failed, for maintainers ("" when unknown).
  virtual std::string lastError() const { return {}; }
  // The file under the store went away (deleted or replaced): no commit will land again.
  virtual bool lost() const { return false; }
  // Things the player has been told once (the first weeks' hints), kept apart from the keys.
  virtual std::vector<std::string> loadTold() { return {}; }
  virtual bool addTold(const std::vector<std::string>& names) {
    (void)names;
    return true;
  }
  // Values of the game's own kept beside the keys, never among them (the turn's starting
  // stats, the endings reached): loaded once, changed ones written by commitSide.
  virtual KeyValues loadSide() { return {}; }
  virtual bool commitSide(const KeyValues& changes) {
    (void)changes;
    return true;
  }
  // The same in a few words for the player ("" when there is nothing more to say).
  virtual std::string reasonForPlayer() const { return {}; }
};

class SaveStore {
 public:
  explicit SaveStore(std::unique_ptr<StoreBacking> backing = nullptr);

  int32_t read(std::string_view key) const;
  void write(std::string_view key, int32_t value) { write(StoreKey(key), value); }
  bool hasKey(std::string_view key) const;

  int32_t read(StoreKey key) const {
    auto i = static_cast<size_t>(key.id());
    return i < slots_.size() && slots_[i].present ? slots_[i].value : 0;
  }
  bool hasKey(StoreKey key) const {
    auto i = static_cast<size_t>(key.id());
    return i < slots_.size() && slots_[i].present;
  }
  void write(StoreKey key, int32_t value);

  // Ends a frame: hands the changed keys to the backing in one transaction.
  // A frame without changes commits nothing. True when every write so far has landed;
  // on failure the values stay in memory and the next commit tries them again.
  bool commit();
  bool hasPending() const { return !dirty_.empty(); }
  // The last commit that had something to write failed, and nothing has landed since.
  bool failing() const { return failing_; }
  std::string lastError() const { return backing_ ? backing_->lastError() : std::string(); }
  bool lost() const { return backing_ && backing_->lost(); }
  std::string reasonForPlayer() const { return backing_ ? backing_->reasonForPlayer() : std::string(); }

  // A hint shown once and never again: remembered beside the keys, never among them, so
  // the keys stay exactly as the game's rules make them. Written with the next commit.
  bool told(std::string_view name) const;
  void tell(std::string_view name);

  // A value beside the keys (0 when there is none): what the game remembers for the player
  // that the rules' keys do not hold. Not a key: keycount and dump never see it. Written with
  // the next commit; a failed write is tried again with the one after.
  int32_t side(std::string_view name) const;
  bool hasSide(std::string_view name) const;
  void setSide(std::string_view name, int32_t value);

  std::map<std::string, int32_t> snapshot() const;
  // The hints told and the values beside the keys, as the store holds them now.
  std::vector<std::string> toldNames() const { return {told_.begin(), told_.end()}; }
  std::map<std::string, int32_t> sideValues() const { return {side_.begin(), side_.end()}; }
  size_t size() const { return size_; }

  // Plays on another backing from now on (a save taken in from another device): every key, hint
  // and value beside the keys is then the backing's, and nothing of the old one is pending.
  void adopt(std::unique_ptr<StoreBacking> backing);
  // Lets go of the backing (an import closes the file before it moves it aside); the values stay
  // in memory until adopt.
  std::unique_ptr<StoreBacking> release() { return std::move(backing_); }
  uint64_t commits() const { return commits_; }

 private:
  void load();
  struct Slot {
    int32_t value = 0;
    bool present = false;
    bool dirty = false;
  };

  std::unique_ptr<StoreBacking> backing_;
  std::vector<Slot> slots_;  // by key number
  std::vector<int32_t> dirty_;
  size_t size_ = 0;
  uint64_t commits_ = 0;
  bool failing_ = false;
  std::set<std::string, std::less<>> told_;
  std::vector<std::string> toldPending_;
  std::map<std::string, int32_t, std::less<>> side_;
  std::map<std::string, int32_t, std::less<>> sidePending_;
};

}  // namespace cy
