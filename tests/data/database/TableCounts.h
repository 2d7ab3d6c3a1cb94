#pragma once
// Database table sizes for the rank and flag cuts of record saves, set for
// one test and removed afterwards.
#include "data/database/ZD_RankArray.h"

class TScopedTableCounts {
public:
  TScopedTableCounts(int32_t conditions, int32_t attributes) {
    SetZylTableCounter([=](TZylTable t) {
      return t == TZylTable::Conditions ? conditions : t == TZylTable::Attributes ? attributes : 0;
    });
  }
  ~TScopedTableCounts() { SetZylTableCounter(nullptr); }
  TScopedTableCounts(const TScopedTableCounts &) = delete;
  TScopedTableCounts &operator=(const TScopedTableCounts &) = delete;
};
