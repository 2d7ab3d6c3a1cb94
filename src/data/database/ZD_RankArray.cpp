/*
 * Holds a process-wide callback that gives table counts, plus a scope object that swaps a callback
 * in and restores the previous one when it ends. Also implements the rank array: a byte vector
 * with a separate stored count, read and written by 1-based ID, where IDs outside 1..Count read as
 * the missing value.
 */
#include "data/database/ZD_RankArray.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
TZylTableCounter &Counter() {
  static TZylTableCounter counter;
  return counter;
}
} // namespace

void SetZylTableCounter(TZylTableCounter counter) {
  Counter() = std::move(counter);
}

int32_t ZylTableCount(TZylTable table) {
  const auto &counter = Counter();
  // With no counter installed every table counts as the int32 maximum, so Cut trims only trailing
  // neutral entries.
  return counter ? counter(table) : std::numeric_limits<int32_t>::max();
}

TZylTableCounterScope::TZylTableCounterScope(TZylTableCounter counter)
    : previous_(std::exchange(Counter(), std::move(counter))) {}

TZylTableCounterScope::~TZylTableCounterScope() {
  Counter() = std::move(previous_);
}

int32_t TZylRankArray::Count() const {
  if (count_ <= 0)
    return 0;
  return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count_), bytes_.size()));
}

uint8_t TZylRankArray::Get(int32_t id) const {
  return id >= 1 && id <= Count() ? bytes_[static_cast<size_t>(id - 1)] : missing_;
}

void TZylRankArray::Set(int32_t id, uint8_t value) {
  if (id >= 1 && id <= Count())
    bytes_[static_cast<size_t>(id - 1)] = value;
}

void TZylRankArray::Resize(int32_t n, uint8_t fill) {
  // Reconcile runs first so that growing the array fills new slots with fill instead of reviving
  // bytes past the old count.
  Reconcile();
  n = std::max(n, 0);
  bytes_.resize(static_cast<size_t>(n), fill);
  count_ = n;
}

void TZylRankArray::Clear() {
  count_ = 0;
  bytes_.clear();
}

void TZylRankArray::Reconcile() {
  count_ = Count();
  bytes_.resize(static_cast<size_t>(count_));
}

void TZylRankArray::Cut(int32_t limit, uint8_t neutral) {
  Reconcile();
  int32_t used = count_;
  while (used > 0 && bytes_[static_cast<size_t>(used - 1)] == neutral)
    --used;
  count_ = std::max(0, std::min(used, limit));
  bytes_.resize(static_cast<size_t>(count_));
}
