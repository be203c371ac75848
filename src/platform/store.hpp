#pragma once
// The persistent store of 32-bit integers under string keys. Reads are answered from
// memory; writes of a frame are handed to the durable backing in one batch by commit().
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cy {

using KeyValues = std::vector<std::pair<std::string, int32_t>>;

// Durable layer under the store (an SQLite file, the browser's storage, ...).
class StoreBacking {
 public:
  virtual ~StoreBacking() = default;
  virtual KeyValues loadAll() = 0;
  // Writes all changes atomically; returns false (and keeps nothing) on failure.
  virtual bool commit(const KeyValues& changes) = 0;
};

class SaveStore {
 public:
  explicit SaveStore(std::unique_ptr<StoreBacking> backing = nullptr);

  int32_t read(std::string_view key) const;
  void write(std::string_view key, int32_t value);
  bool hasKey(std::string_view key) const;

  // Ends a frame: hands the changed keys to the backing in one transaction.
  // A frame without changes commits nothing.
  void commit();
  bool hasPending() const { return !dirty_.empty(); }

  std::map<std::string, int32_t> snapshot() const;
  size_t size() const { return values_.size(); }
  uint64_t commits() const { return commits_; }
  uint64_t failedCommits() const { return failed_; }
  bool durable() const { return backing_ != nullptr; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Slot {
    int32_t value = 0;
    bool dirty = false;
  };
  using Map = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;

  std::unique_ptr<StoreBacking> backing_;
  Map values_;
  std::vector<Map::value_type*> dirty_;
  uint64_t commits_ = 0;
  uint64_t failed_ = 0;
};

}  // namespace cy
