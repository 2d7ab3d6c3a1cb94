#pragma once
// Rank and flag arrays: a count chunk and a block of one byte per record of
// another table (conditions, attributes, actors, terrain). An entry past the
// end reads as the array's missing value, so a short array means "the rest
// as usual".
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Catalog.h"

// Tables whose size an array is cut against when its record is saved.
enum class TZylTable { Actors, Conditions, Attributes, Terrain };

// How many records a database table holds. The database installs this; with
// none installed there is no limit.
using TZylTableCounter = std::function<int32_t(TZylTable)>;
void SetZylTableCounter(TZylTableCounter counter);
int32_t ZylTableCount(TZylTable table);

// Installs a counter while it lives (a database being written answers for
// its own tables), then puts the previous one back.
class TZylTableCounterScope {
public:
  explicit TZylTableCounterScope(TZylTableCounter counter);
  ~TZylTableCounterScope();
  TZylTableCounterScope(const TZylTableCounterScope &) = delete;
  TZylTableCounterScope &operator=(const TZylTableCounterScope &) = delete;

private:
  TZylTableCounter previous_;
};

class TZylRankArray {
public:
  explicit TZylRankArray(uint8_t missing) : missing_(missing) {}

  uint8_t Missing() const { return missing_; }
  // Entries that are really held: the count, but never more than the block.
  int32_t Count() const;
  // The entry of record id (1-based), or the missing value.
  uint8_t Get(int32_t id) const;
  // Stores only inside 1..Count().
  void Set(int32_t id, uint8_t value);
  // Keeps the first n entries; new ones take fill.
  void Resize(int32_t n, uint8_t fill);
  void Resize(int32_t n) { Resize(n, missing_); }
  void Clear();

  // Makes the count and the block agree: a file may carry a count that its
  // block does not cover (or the other way round); only entries both cover
  // are kept.
  void Reconcile();
  // Reconciles, then cuts to the smaller of limit and one past the last
  // entry that differs from neutral.
  void Cut(int32_t limit, uint8_t neutral);

  void DescribeCount(TCatalogVarData &d) { d.SetInteger(&count_, 0); }
  void DescribeBlock(TCatalogVarData &d) { d.SetDynamic(&bytes_, count_ < 0 ? 0 : count_); }

  const std::vector<uint8_t> &Bytes() const { return bytes_; }

private:
  int32_t count_ = 0;
  std::vector<uint8_t> bytes_;
  uint8_t missing_;
};
