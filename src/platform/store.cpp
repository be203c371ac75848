#include "platform/store.hpp"

namespace cy {

SaveStore::SaveStore(std::unique_ptr<StoreBacking> backing) : backing_(std::move(backing)) {
  if (!backing_) return;
  for (auto& [key, value] : backing_->loadAll()) values_[key].value = value;
}

int32_t SaveStore::read(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second.value;
}

bool SaveStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SaveStore::write(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Slot{}).first;
  } else if (it->second.value == value) {
    return;  // nothing changes on disk either
  }
  it->second.value = value;
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(&*it);
  }
}

void SaveStore::commit() {
  if (dirty_.empty()) return;
  if (backing_) {
    KeyValues changes;
    changes.reserve(dirty_.size());
    for (auto* kv : dirty_) changes.emplace_back(kv->first, kv->second.value);
    if (!backing_->commit(changes)) {
      ++failed_;
      return;  // kept dirty: retried at the end of the next frame
    }
  }
  for (auto* kv : dirty_) kv->second.dirty = false;
  dirty_.clear();
  ++commits_;
}

std::map<std::string, int32_t> SaveStore::snapshot() const {
  std::map<std::string, int32_t> out;
  for (auto& [key, slot] : values_) out.emplace(key, slot.value);
  return out;
}

}  // namespace cy
