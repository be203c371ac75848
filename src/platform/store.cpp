#include "platform/store.hpp"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace cy {
namespace {

struct Table {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::shared_mutex lock;
  // The number of a key is its index in names, so both containers grow together under the unique
  // lock.
  std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> ids;
  std::deque<std::string> names;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

int32_t KeyTable::find(std::string_view key) {
  Table& t = table();
  std::shared_lock guard(t.lock);
  auto it = t.ids.find(key);
  return it == t.ids.end() ? -1 : it->second;
}

int32_t KeyTable::intern(std::string_view key) {
  if (int32_t id = find(key); id >= 0) return id;
  Table& t = table();
  std::unique_lock guard(t.lock);
  // Another thread may have added the key between the two locks; emplace then keeps the existing
  // entry and its number is returned. With three names stored, a new key gets 3.
  auto [it, added] = t.ids.emplace(std::string(key), static_cast<int32_t>(t.names.size()));
  if (added) t.names.emplace_back(key);
  return it->second;
}

std::string KeyTable::name(int32_t id) {
  Table& t = table();
  std::shared_lock guard(t.lock);
  return t.names.at(static_cast<size_t>(id));
}

SaveStore::SaveStore(std::unique_ptr<StoreBacking> backing) : backing_(std::move(backing)) { load(); }

void SaveStore::adopt(std::unique_ptr<StoreBacking> backing) {
  backing_ = std::move(backing);
  slots_.clear();
  dirty_.clear();
  size_ = 0;
  failing_ = false;
  told_.clear();
  toldPending_.clear();
  side_.clear();
  sidePending_.clear();
  load();
}

void SaveStore::load() {
  if (!backing_) return;
  for (auto& [key, value] : backing_->loadAll()) {
    auto i = static_cast<size_t>(StoreKey(key).id());
    if (i >= slots_.size()) slots_.resize(i + 1);
    if (!slots_[i].present) ++size_;
    slots_[i].value = value;
    slots_[i].present = true;
  }
  for (auto& name : backing_->loadTold()) told_.insert(std::move(name));
  for (auto& [name, value] : backing_->loadSide()) side_[name] = value;
}

int32_t SaveStore::read(std::string_view key) const {
  int32_t id = KeyTable::find(key);
  auto i = static_cast<size_t>(id);
  // A missing key reads as 0; the sign is tested first because -1 becomes a huge index.
  return id >= 0 && i < slots_.size() && slots_[i].present ? slots_[i].value : 0;
}

bool SaveStore::hasKey(std::string_view key) const {
  int32_t id = KeyTable::find(key);
  auto i = static_cast<size_t>(id);
  return id >= 0 && i < slots_.size() && slots_[i].present;
}

void SaveStore::write(StoreKey key, int32_t value) {
  auto i = static_cast<size_t>(key.id());
  if (i >= slots_.size()) slots_.resize(i + 1);
  Slot& s = slots_[i];
  if (s.present && s.value == value) return;  // nothing changes on disk either
  if (!s.present) ++size_;
  s.present = true;
  s.value = value;
  // A key written twice before a commit is queued once; commit takes the value from the slot, so
  // the last one is sent.
  if (!s.dirty) {
    s.dirty = true;
    dirty_.push_back(key.id());
  }
}

bool SaveStore::told(std::string_view name) const { return told_.find(name) != told_.end(); }

void SaveStore::tell(std::string_view name) {
  if (told_.emplace(name).second) toldPending_.emplace_back(name);
}

int32_t SaveStore::side(std::string_view name) const {
  auto i = side_.find(name);
  return i == side_.end() ? 0 : i->second;
}

bool SaveStore::hasSide(std::string_view name) const { return side_.find(name) != side_.end(); }

void SaveStore::setSide(std::string_view name, int32_t value) {
  auto i = side_.find(name);
  if (i != side_.end() && i->second == value) return;
  side_[std::string(name)] = value;
  sidePending_[std::string(name)] = value;
}

bool SaveStore::commit() {
  // A hint's note and the values beside the keys are worth less than the game: on failure
  // they are tried with the next commit.
  if (!toldPending_.empty() && (!backing_ || backing_->addTold(toldPending_))) toldPending_.clear();
  if (!sidePending_.empty() &&
      (!backing_ || backing_->commitSide(KeyValues(sidePending_.begin(), sidePending_.end()))))
    sidePending_.clear();
  if (dirty_.empty()) return true;
  if (backing_) {
    KeyValues changes;
    changes.reserve(dirty_.size());
    for (int32_t id : dirty_) changes.emplace_back(KeyTable::name(id), slots_[static_cast<size_t>(id)].value);
    if (!backing_->commit(changes)) {  // kept dirty: retried at the end of the next frame
      failing_ = true;
      return false;
    }
  }
  for (int32_t id : dirty_) slots_[static_cast<size_t>(id)].dirty = false;
  dirty_.clear();
  ++commits_;
  failing_ = false;
  return true;
}

std::map<std::string, int32_t> SaveStore::snapshot() const {
  std::map<std::string, int32_t> out;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].present) out.emplace(KeyTable::name(static_cast<int32_t>(i)), slots_[i].value);
  return out;
}

}  // namespace cy
