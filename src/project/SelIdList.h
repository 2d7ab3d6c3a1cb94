#pragma once
// The working list of the switch and variable selectors: a copy of the
// table's IDs and names that the user renames and resizes; Commit makes the
// table match it. Rows are positions in the list: a table read from a
// foreign file may have gaps, so a row never stands for ID row + 1.
#include <cstdint>
#include <string>
#include <vector>

class TCatalog;

class TSelIdList {
public:
  static constexpr int kPageSize = 20;

  explicit TSelIdList(const TCatalog &table);

  int Count() const { return static_cast<int>(entries_.size()); }
  int32_t IDAt(int row) const;
  const std::string &NameAt(int row) const;
  // The row holding id, or -1.
  int RowOf(int32_t id) const;
  // The row holding id, else the row of the nearest ID below it, else 0
  // (for showing where a missing ID would be).
  int NearestRow(int32_t id) const;
  // "0007:Name" (also "0007:" while the name is empty).
  std::string Label(int row) const;

  // Pages of 20 rows, "[ 0001 - 0020 ]" with the first and last ID.
  int PageCount() const { return (Count() + kPageSize - 1) / kPageSize; }
  std::string PageLabel(int page) const;
  int PageOfRow(int row) const { return row / kPageSize; }
  int FirstRowOfPage(int page) const { return page * kPageSize; }
  int RowsOnPage(int page) const;

  // Both return false when nothing changed.
  bool SetName(int row, const std::string &name);
  // The last ID becomes n (clamped to 1..5000): entries above go, missing
  // IDs up to n come with empty names, as TCatalog::ChangeMaxCount does.
  bool SetMaxCount(int n);
  // What the maximum-count dialog starts from: the last ID.
  int MaxCount() const { return entries_.empty() ? 0 : entries_.back().ID; }

  // Makes the table hold exactly the working IDs with their names; returns
  // whether any byte of the table changed.
  bool Commit(TCatalog &table) const;

private:
  struct TEntry {
    int32_t ID;
    std::string Name;
  };
  std::vector<TEntry> entries_;
};

// The last switch and variable chosen in a selector, for the whole run;
// initially 1.
int32_t &LastChosenSwitch();
int32_t &LastChosenVariable();
