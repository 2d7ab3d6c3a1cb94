/*
 * Implements the database pages' record-list commands on list positions: copying a run of records
 * to the clipboard, pasting a block back over and past the end of the list, clearing one record
 * and changing the record count. Pasting takes two passes. First every record of the parsed block
 * is decoded into a scratch item and its byte range noted. Only when all of them decode does a
 * second pass load each range into the list item at its position, or into a newly created one.
 */
#include "data/database/ZD_RecordList.h"

#include <algorithm>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"

// Example: a list of 10 records with pos 7 gives 3; pos 10 or -1 gives 0.
int RecordRunLength(const TCatalog &list, int pos) {
  return pos >= 0 && pos < list.Count() ? list.Count() - pos : 0;
}

int CopyRecordRun(const TCatalog &list, int format, int pos, int count) {
  // A negative count copies nothing, and a count past the end copies only what exists; n is 0 when
  // pos lies outside the list.
  const int n = std::clamp(count, 0, RecordRunLength(list, pos));
  if (n == 0)
    return 0;
  list.CopyToClipboard(format, pos, n);
  return n;
}

TRecordPasteResult PasteRecordBlock(TCatalog &list, const std::vector<uint8_t> &raw, int pos) {
  TRecordPasteResult result;
  TRecordBlock block;
  // An empty list still accepts position 0, so a paste into it appends.
  if (pos < 0 || pos >= std::max(list.Count(), 1))
    return result;
  // Every record takes at least its end byte.
  if (!ParseRecordBlock(raw, block) || block.Count > block.Data.size()) {
    result.Status = TRecordPasteStatus::Damaged;
    return result;
  }
  const int count = list.Count();
  // With an empty list lastID is 0, so appended records start at ID 1.
  const int32_t lastID = count > 0 ? list.Items(count - 1)->ID : 0;
  struct TSlice {
    int32_t ID;
    size_t Start, End;
  };
  std::vector<TSlice> slices;
  TMemoryStream m(std::move(block.Data));
  try {
    for (uint32_t k = 0; k < block.Count; ++k) {
      const int64_t at = int64_t(pos) + k;
      // Example: count 10, last ID 12, pos 8, k 3: at is 11, past the end, so id is 12 + (11 - 10)
      // + 1 = 14.
      const int64_t id =
          at < count ? list.Items(static_cast<int>(at))->ID : lastID + (at - count) + 1;
      // Records past the last ID are still decoded: the block is checked whole.
      const bool kept = id <= TCatalog::MaxDatabaseID;
      // A skipped record is decoded into an item of the highest allowed ID, only to check its
      // bytes and move the stream past it.
      auto scratch = list.CreateItem(kept ? static_cast<int32_t>(id) : TCatalog::MaxDatabaseID);
      // Positions in the one stream mark each kept record's bytes for the second pass.
      const size_t start = m.Position();
      scratch->LoadFromStream(m);
      if (kept)
        slices.push_back({static_cast<int32_t>(id), start, static_cast<size_t>(m.Position())});
    }
  } catch (const std::exception &) {
    // No list item has been loaded from the block yet, so the list is as before.
    result.Status = TRecordPasteStatus::Damaged;
    return result;
  }
  // Loading again cannot fail: the same bytes just decoded into an item of
  // the same ID.
  const std::vector<uint8_t> &bytes = m.Bytes();
  for (size_t k = 0; k < slices.size(); ++k) {
    const int at = pos + static_cast<int>(k);
    // Positions inside the list keep their item and its ID; positions past it find or create the
    // item of the ID computed in the first pass.
    TCatalogItem *item = at < count ? list.Items(at) : list.FindOrCreate(slices[k].ID);
    TMemoryStream one(
        std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(slices[k].Start),
                             bytes.begin() + static_cast<std::ptrdiff_t>(slices[k].End)));
    item->LoadFromStream(one);
    if (at >= count)
      ++result.Appended;
  }
  result.Status = TRecordPasteStatus::Pasted;
  // Records skipped for exceeding the maximum ID are not counted.
  result.Pasted = static_cast<int>(slices.size());
  return result;
}

TRecordPasteResult PasteRecordRun(TCatalog &list, int format, int pos) {
  std::vector<uint8_t> raw;
  // Without clipboard data of the format the default result, status NoData, comes back.
  if (!ZylClipboard().GetData(format, raw))
    return {};
  return PasteRecordBlock(list, raw, pos);
}

void ClearRecordAt(TCatalog &list, int pos) {
  // A null item is skipped.
  if (TCatalogItem *item = list.Items(pos))
    item->Clear();
}

bool ChangeRecordCount(TCatalog &list, int n) {
  return list.ChangeMaxCount(n);
}
