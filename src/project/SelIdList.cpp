/*
 * TSelIdList copies each table item's ID and name in table order; RowOf and NearestRow search that
 * copy by binary search, so they need IDs to ascend, as SetMaxCount also keeps them. Renaming,
 * paging and labels all address rows, and Commit then deletes, creates and renames items until the
 * table matches.
 */
#include "project/SelIdList.h"

#include <algorithm>
#include <cstdio>

#include "core/Catalog.h"

TSelIdList::TSelIdList(const TCatalog &table) {
  entries_.reserve(static_cast<size_t>(table.Count()));
  for (int i = 0; i < table.Count(); ++i)
    entries_.push_back({table.Items(i)->ID, table.Items(i)->Name});
}

// An out-of-range row gives ID 0 and an empty name instead of failing.
int32_t TSelIdList::IDAt(int row) const {
  return row >= 0 && row < Count() ? entries_[static_cast<size_t>(row)].ID : 0;
}

const std::string &TSelIdList::NameAt(int row) const {
  static const std::string none;
  return row >= 0 && row < Count() ? entries_[static_cast<size_t>(row)].Name : none;
}

int TSelIdList::RowOf(int32_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const TEntry &e, int32_t v) { return e.ID < v; });
  return it != entries_.end() && it->ID == id ? static_cast<int>(it - entries_.begin()) : -1;
}

int TSelIdList::NearestRow(int32_t id) const {
  auto it = std::upper_bound(entries_.begin(), entries_.end(), id,
                             [](int32_t v, const TEntry &e) { return v < e.ID; });
  // upper_bound finds the first ID above id; the row before it holds id or the nearest lower ID.
  // Example: IDs {1, 2, 5} and id 4 give row 1 (ID 2).
  return it == entries_.begin() ? 0 : static_cast<int>(it - entries_.begin()) - 1;
}

std::string TSelIdList::Label(int row) const {
  return CatalogLabel(IDAt(row), NameAt(row));
}

std::string TSelIdList::PageLabel(int page) const {
  if (page < 0 || page >= PageCount())
    return {};
  const int first = FirstRowOfPage(page);
  char buf[32];
  // %.4d pads to four digits: a first page of IDs 1 to 20 reads "[ 0001 - 0020 ]".
  std::snprintf(buf, sizeof buf, "[ %.4d - %.4d ]", IDAt(first),
                IDAt(first + RowsOnPage(page) - 1));
  return buf;
}

int TSelIdList::RowsOnPage(int page) const {
  if (page < 0 || page >= PageCount())
    return 0;
  // Only the last page can be short: 45 rows leave 5 on page 2.
  return std::min(kPageSize, Count() - FirstRowOfPage(page));
}

bool TSelIdList::SetName(int row, const std::string &name) {
  if (row < 0 || row >= Count() || entries_[static_cast<size_t>(row)].Name == name)
    return false;
  entries_[static_cast<size_t>(row)].Name = name;
  return true;
}

bool TSelIdList::SetMaxCount(int n) {
  n = std::clamp(n, 1, static_cast<int>(TCatalog::MaxDatabaseID));
  if (n == MaxCount())
    return false;
  std::vector<TEntry> next;
  next.reserve(static_cast<size_t>(n));
  size_t i = 0;
  for (int32_t id = 1; id <= n; ++id) {
    // Old and new IDs both ascend, so one forward pass moves over each kept entry with its name.
    while (i < entries_.size() && entries_[i].ID < id)
      ++i;
    if (i < entries_.size() && entries_[i].ID == id)
      next.push_back(std::move(entries_[i]));
    else
      next.push_back({id, {}});
  }
  entries_ = std::move(next);
  return true;
}

bool TSelIdList::Commit(TCatalog &table) const {
  bool changed = false;
  // Drop the IDs the working list no longer has.
  for (int i = table.Count() - 1; i >= 0; --i) {
    const int32_t id = table.Items(i)->ID;
    if (RowOf(id) < 0) {
      table.Delete(id);
      changed = true;
    }
  }
  for (const TEntry &e : entries_) {
    TCatalogItem *item = table.Find(e.ID);
    if (!item) {
      item = table.FindOrCreate(e.ID);
      changed = true;
    }
    if (item->Name != e.Name) {
      item->Name = e.Name;
      changed = true;
    }
  }
  return changed;
}

int32_t &LastChosenSwitch() {
  // One value for the whole run, returned by reference so a selector writes it directly.
  static int32_t id = 1;
  return id;
}

int32_t &LastChosenVariable() {
  static int32_t id = 1;
  return id;
}
