/*
 * Reads and writes a chunked record format. Each TCatalogBaseItem saves the fields DescribeField
 * lays out for IDs 1 up to LastChunkID (capped at 999) as id, length and payload chunks, skips
 * fields left at their defaults, and ends with a zero byte. Loading reads chunks until it meets ID
 * 0, and it parses each payload from that chunk's own bytes, so a nested list or record stays
 * inside its chunk. TCatalog keeps its items in ascending order with unique IDs. It saves a count
 * and then each item's ID and record, and it restores that order on load. Assign, the byte
 * conversions and the clipboard copy and paste all pass through these stream forms.
 */
#include "core/Catalog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "core/Clipboard.h"

// ---- TCatalogVarData

void TCatalogVarData::SetInteger(int32_t *data, int32_t def) {
  Kind = ckInteger;
  Data = data;
  // Integers are written as BER values rather than as a sized block, so Size plays no part for
  // them.
  Size = 0;
  IntDefault = def;
}

void TCatalogVarData::SetByte(uint8_t *data, uint8_t def) {
  Kind = ckByte;
  Data = data;
  // A byte field is saved and loaded as a one-byte block, which is the exact size LoadFromStream
  // requires before it copies.
  Size = 1;
  ByteDefault = def;
}

void TCatalogVarData::SetString(std::string *data, bool omitIfEmpty) {
  Kind = ckString;
  Data = data;
  Size = 0;
  // With omitIfEmpty, LeftOutOnSave drops the chunk for an empty string; without it, a zero-length
  // chunk is still written.
  OmitIfEmpty = omitIfEmpty;
}

void TCatalogVarData::SetData(uint8_t kind, void *data, int32_t size) {
  Kind = kind;
  Data = data;
  // For block kinds, Size is the byte count. SaveToStream writes exactly that many bytes, and
  // LoadFromStream copies into a fixed block only a chunk of exactly that length.
  Size = size;
  IntDefault = 2147483647;
}

// ---- TCatalogBaseItem

namespace {

// Decides which fields get no chunk at all: ckNone fields, scalars equal to their default, and
// empty strings marked omittable. Block, list and record kinds are always written.
bool LeftOutOnSave(const TCatalogVarData &d) {
  switch (d.Kind) {
  case ckNone:
    return true;
  case ckInteger:
    return *static_cast<const int32_t *>(d.Data) == d.IntDefault;
  case ckByte:
    return *static_cast<const uint8_t *>(d.Data) == d.ByteDefault;
  case ckReal:
    return *static_cast<const double *>(d.Data) == d.RealDefault;
  case ckString:
    return d.OmitIfEmpty && static_cast<const std::string *>(d.Data)->empty();
  default:
    return false;
  }
}

// Lengths go out as BER integers through an int32 cast, and LoadFromStream reads them back into an
// unsigned value.
void WriteLength(TStream &stream, size_t n) {
  WriteBerInt(stream, static_cast<int32_t>(n));
}

} // namespace

void TCatalogBaseItem::SaveToStream(TStream &stream) const {
  // Describing hands out pointers to the fields; saving only reads them.
  auto *self = const_cast<TCatalogBaseItem *>(this);
  // Field IDs are probed one by one up to LastChunkID, never beyond 999. For example, LastChunkID
  // 12 means 12 DescribeField calls, and each call may emit one chunk.
  const int32_t last = std::min<int32_t>(LastChunkID(), 999);
  // One scratch stream is reused for every nested list or record, because the nested length has to
  // be known before the chunk header is written.
  TMemoryStream nested;
  for (int32_t id = 1; id <= last; ++id) {
    TCatalogVarData d;
    self->DescribeField(id, d, false);
    if (LeftOutOnSave(d))
      continue;
    // Every chunk opens with its field ID. ID 0 is reserved for the terminator written after the
    // loop.
    WriteBerInt(stream, id);
    switch (d.Kind) {
    case ckInteger:
      WriteBerInt(stream, *static_cast<const int32_t *>(d.Data), true);
      break;
    case ckFixedBlock:
    case ckByte:
    case ckReal: {
      // A negative Size counts as 0 and gives an empty chunk.
      const size_t n = static_cast<size_t>(std::max<int32_t>(d.Size, 0));
      WriteLength(stream, n);
      stream.Write(d.Data, n);
      break;
    }
    case ckDynamicBlock: {
      const auto &block = *static_cast<const std::vector<uint8_t> *>(d.Data);
      // The chunk always holds exactly Size bytes. A shorter vector is padded with zeros and a
      // longer one is cut. For example, Size 4 with 2 bytes held writes those 2 bytes followed by
      // 00 00.
      const size_t n = static_cast<size_t>(std::max<int32_t>(d.Size, 0));
      WriteLength(stream, n);
      const size_t have = std::min(n, block.size());
      stream.Write(block.data(), have);
      for (size_t i = have; i < n; ++i)
        stream.WriteByte(0);
      break;
    }
    case ckString: {
      const auto &s = *static_cast<const std::string *>(d.Data);
      WriteLength(stream, s.size());
      stream.Write(s.data(), s.size());
      break;
    }
    case ckList:
    case ckRecord:
      // Cleared before each use so the previous nested field's bytes cannot lead this one.
      nested.Clear();
      if (d.Kind == ckList)
        static_cast<const TCatalog *>(d.Data)->SaveToStream(nested);
      else
        static_cast<const TCatalogBaseItem *>(d.Data)->SaveToStream(nested);
      WriteLength(stream, nested.Size());
      stream.Write(nested.Data(), nested.Bytes().size());
      break;
    default:
      break;
    }
  }
  // The zero terminator ends the record; LoadFromStream returns when it reads ID 0.
  stream.WriteByte(0);
}

void TCatalogBaseItem::LoadFromStream(TStream &stream) {
  // Cleared first so that any field without a chunk in the stream does not keep a value from
  // before.
  Clear();
  // Reused for chunk payloads when the stream cannot expose its bytes directly.
  std::vector<uint8_t> copied;
  for (;;) {
    const int32_t id = ReadBerInt(stream);
    if (id == 0)
      return;
    // The cast to uint32 turns a negative length into a huge one that fails the remaining-bytes
    // check below. For example, -1 becomes 4294967295.
    const uint32_t declared = static_cast<uint32_t>(ReadBerInt(stream));
    TCatalogVarData d;
    // Passing true tells DescribeField this is a load. An ID that yields ckNone is skipped by its
    // length.
    DescribeField(id, d, true);
    const uint64_t start = stream.Position();
    // A chunk cannot be longer than what is left of the stream. A nested
    // list or record cut short still gives what it holds (a list that keeps
    // partial loads keeps its items read whole) before the read error.
    if (declared > stream.Remaining()) {
      if (d.Kind == ckList || d.Kind == ckRecord) {
        const uint8_t *whole = stream.Contiguous();
        std::vector<uint8_t> rest;
        // Without a contiguous view, the rest of the stream is copied out from start. Either way,
        // the view spans from start to the end of the stream.
        if (!whole) {
          rest.resize(static_cast<size_t>(stream.Remaining()));
          stream.ReadBuffer(rest.data(), rest.size());
        }
        TMemoryView cut(whole ? whole + start : rest.data(),
                        static_cast<size_t>(stream.Size() - start));
        if (d.Kind == ckList)
          static_cast<TCatalog *>(d.Data)->LoadFromStream(cut);
        else
          static_cast<TCatalogBaseItem *>(d.Data)->LoadFromStream(cut);
      }
      // Even after a partial nested load, the record still fails, so the caller sees the read
      // error.
      throw EStreamReadError();
    }
    const uint32_t len = declared;
    if (d.Kind == ckNone) {
      stream.SetPosition(start + len);
      continue;
    }
    // Every field is parsed from its chunk's bytes alone: nothing nested can
    // read past the chunk, so damage never makes a level re-read the rest.
    const uint8_t *payload;
    // Contiguous streams are parsed in place, with start serving as the offset into the whole
    // buffer.
    if (const uint8_t *whole = stream.Contiguous()) {
      payload = whole + start;
    } else {
      copied.resize(len);
      stream.ReadBuffer(copied.data(), len);
      payload = copied.data();
    }
    TMemoryView chunk(payload, len);
    switch (d.Kind) {
    case ckInteger: {
      // An integer that runs past its chunk is damage: the field keeps its
      // cleared value, as for a block of the wrong size.
      int32_t value;
      try {
        value = ReadBerInt(chunk);
      } catch (const EStreamReadError &) {
        break;
      }
      *static_cast<int32_t *>(d.Data) = value;
      break;
    }
    case ckFixedBlock:
    case ckByte:
    case ckReal:
      // Fixed-size kinds accept only a chunk of exactly their Size. For example, a field of Size 8
      // given a 4-byte chunk keeps its cleared value.
      if (d.Size >= 0 && len == static_cast<uint32_t>(d.Size) && len > 0)
        std::memcpy(d.Data, payload, len);
      break;
    case ckDynamicBlock:
      // Dynamic blocks take the whole chunk whatever its length, unlike the save side, which pads
      // or cuts to Size.
      static_cast<std::vector<uint8_t> *>(d.Data)->assign(payload, payload + len);
      break;
    case ckString:
      static_cast<std::string *>(d.Data)->assign(reinterpret_cast<const char *>(payload), len);
      break;
    case ckList:
      static_cast<TCatalog *>(d.Data)->LoadFromStream(chunk);
      break;
    case ckRecord:
      // Errors from a nested load are not caught here, so they end this record's load as well.
      static_cast<TCatalogBaseItem *>(d.Data)->LoadFromStream(chunk);
      break;
    default:
      break;
    }
    // Repositioning by the declared length is needed even after in-place parsing, which never
    // moves the stream, and it also skips any bytes a field parser left unread.
    stream.SetPosition(start + len);
  }
}

void TCatalogBaseItem::Assign(const TCatalogBaseItem &source) {
  if (&source == this)
    return;
  Clear();
  // Copying goes through the saved form, so the result is what a save and reload would produce.
  // The self check above matters because Clear would otherwise wipe the source before it is saved.
  TMemoryStream m;
  source.SaveToStream(m);
  m.SetPosition(0);
  LoadFromStream(m);
}

std::vector<uint8_t> TCatalogBaseItem::SaveToBytes() const {
  TMemoryStream m;
  SaveToStream(m);
  return m.TakeBytes();
}

void TCatalogBaseItem::LoadFromBytes(const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  LoadFromStream(m);
}

// Returns false without touching the item when the clipboard holds nothing in that format or the
// bytes do not parse as a record block. Otherwise the block's data replaces the item, and load
// errors propagate.
bool TCatalogBaseItem::PasteFromClipboard(int format) {
  std::vector<uint8_t> raw;
  TRecordBlock block;
  if (!ZylClipboard().GetData(format, raw) || !ParseRecordBlock(raw, block))
    return false;
  TMemoryStream m(std::move(block.Data));
  LoadFromStream(m);
  return true;
}

void TCatalogBaseItem::CopyToClipboard(int format) const {
  // Wraps the saved record in a block that declares one record, which is the form
  // PasteFromClipboard parses.
  ZylClipboard().SetData(format, MakeRecordBlock(SaveToBytes(), 1));
}

// ---- TCatalog

void TCatalog::LoadItem(int index, TStream &stream) {
  // An index with no item is ignored: nothing is read, and the stream stays where it was.
  if (TCatalogItem *item = Items(index))
    item->LoadFromStream(stream);
}

void TCatalog::SaveItem(int index, TStream &stream) const {
  if (const TCatalogItem *item = Items(index))
    item->SaveToStream(stream);
}

void TCatalog::Assign(const TCatalog &source) {
  if (&source == this)
    return;
  // Each source item is recreated under the same ID and filled through the item-level Assign, so
  // gaps between IDs carry over.
  Clear();
  for (int i = 0; i < source.Count(); ++i) {
    const TCatalogItem *src = source.Items(i);
    FindOrCreate(src->ID)->Assign(*src);
  }
}

void TCatalog::LoadFromStream(TStream &stream) {
  Clear();
  // Items are collected as they come and sorted once: IDs in any order load
  // in O(n log n). A repeated ID loads again into the same item.
  std::vector<std::unique_ptr<TCatalogItem>> read;
  std::unordered_map<int32_t, TCatalogItem *> byID;
  // settle sorts the collected items by ID and installs them as the list. It runs on success, and
  // after a failure only when KeepPartialLoad allows.
  auto settle = [&] {
    std::sort(read.begin(), read.end(), [](const auto &a, const auto &b) { return a->ID < b->ID; });
    items_ = std::move(read);
  };
  try {
    // Every item takes at least two bytes: its ID and the record's 00.
    const uint32_t n = ReadBerCount(stream, 2);
    // LoadLimit caps the count before reserve, so a huge declared count cannot allocate memory up
    // front.
    if (n > static_cast<uint32_t>(LoadLimit()))
      throw EStreamReadError();
    read.reserve(n);
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t id = ReadBerInt(stream);
      auto found = byID.find(id);
      if (found != byID.end()) {
        found->second->LoadFromStream(stream);
        continue;
      }
      // If this load throws, the item is still owned by the local unique_ptr, which frees it while
      // the exception unwinds.
      std::unique_ptr<TCatalogItem> item = NewItem(id);
      item->LoadFromStream(stream);
      byID.emplace(id, item.get());
      read.push_back(std::move(item)); // only items read whole
    }
  } catch (...) {
    // Either way the error is rethrown; the flag only decides whether the items read so far
    // remain.
    if (KeepPartialLoad())
      settle();
    else
      Clear();
    throw;
  }
  settle();
}

void TCatalog::SaveToStream(TStream &stream) const {
  // Writes the count, then each item's ID and record, which is exactly the layout LoadFromStream
  // reads.
  WriteBerInt(stream, Count());
  for (int i = 0; i < Count(); ++i) {
    WriteBerInt(stream, items_[static_cast<size_t>(i)]->ID);
    SaveItem(i, stream);
  }
}

int TCatalog::PasteFromClipboard(int format, int startIndex) {
  std::vector<uint8_t> raw;
  TRecordBlock block;
  if (!ZylClipboard().GetData(format, raw) || !ParseRecordBlock(raw, block))
    return 0;
  TMemoryStream m(std::move(block.Data));
  int loaded = 0;
  for (uint32_t k = 0; k < block.Count; ++k) {
    // Records land on IDs startIndex+1, startIndex+2, and so on. For example, startIndex 3 with 2
    // records targets IDs 4 and 5.
    const int64_t target = int64_t(startIndex) + k + 1;
    if (target > MaxDatabaseID)
      break; // every later record would land beyond the limit too
    // FindOrCreate makes sure the target ID exists. The record then loads into whatever item sits
    // at position startIndex+k; in a dense list 1..5 with startIndex 3, that is ID 4, the created
    // item.
    TCatalogItem *created = FindOrCreate(static_cast<int32_t>(target));
    TCatalogItem *item = Items(startIndex + static_cast<int>(k));
    (item ? item : created)->LoadFromStream(m);
    ++loaded;
  }
  return loaded;
}

void TCatalog::CopyToClipboard(int format, int startIndex, int count) const {
  TMemoryStream m;
  int n = 0;
  for (int i = startIndex; i < startIndex + count; ++i, ++n)
    SaveItem(i, m);
  // The block declares n, the number of indexes visited, next to the saved bytes.
  ZylClipboard().SetData(format, MakeRecordBlock(m.TakeBytes(), static_cast<uint32_t>(n)));
}

int TCatalog::IndexOf(int32_t id) const {
  const int n = Count();
  // Fast rejection for an empty list or an ID above the last one, which is the largest.
  if (n == 0 || id > items_.back()->ID)
    return -1;
  // A dense list keeps ID k at index k-1, so that slot is tried before the binary search. For
  // example, ID 7 checks index 6.
  if (id >= 1 && id <= n && items_[static_cast<size_t>(id - 1)]->ID == id)
    return id - 1;
  // Items are ascending and unique by ID.
  auto it = std::lower_bound(items_.begin(), items_.end(), id,
                             [](const auto &item, int32_t v) { return item->ID < v; });
  return it != items_.end() && (*it)->ID == id ? static_cast<int>(it - items_.begin()) : -1;
}

TCatalogItem *TCatalog::Find(int32_t id) const {
  const int i = IndexOf(id);
  return i < 0 ? nullptr : items_[static_cast<size_t>(i)].get();
}

TCatalogItem *TCatalog::FindOrCreate(int32_t id) {
  if (TCatalogItem *found = Find(id))
    return found;
  // Lists are read in ascending order: appending is the common case.
  if (items_.empty() || items_.back()->ID < id) {
    items_.push_back(NewItem(id));
    return items_.back().get();
  }
  auto pos = std::lower_bound(items_.begin(), items_.end(), id,
                              [](const auto &item, int32_t v) { return item->ID < v; });
  // Otherwise the new item goes in at its sorted position, which keeps IDs ascending and unique.
  return items_.insert(pos, NewItem(id))->get();
}

TCatalogItem *TCatalog::Add() {
  // The new item takes one past the largest ID, or 1 when the list is empty; gaps below it stay
  // unfilled.
  const int32_t id = items_.empty() ? 1 : items_.back()->ID + 1;
  items_.push_back(NewItem(id));
  return items_.back().get();
}

TCatalogItem *TCatalog::InsertAt(int32_t id) {
  // Every item with an ID of at least id moves up by one. For example, inserting at 3 into 1,2,3,4
  // renumbers them to 1,2,4,5 and puts the new item at 3.
  auto pos =
      std::find_if(items_.begin(), items_.end(), [&](const auto &it) { return it->ID >= id; });
  for (auto it = pos; it != items_.end(); ++it)
    (*it)->SetID((*it)->ID + 1);
  return items_.insert(pos, NewItem(id))->get();
}

void TCatalog::RemoveAt(int32_t id) {
  const int i = IndexOf(id);
  if (i < 0)
    return;
  items_.erase(items_.begin() + i);
  // Later items move down by one to close the gap. For example, removing 2 from 1,2,3 leaves 1,2.
  for (auto it = items_.begin() + i; it != items_.end(); ++it)
    (*it)->SetID((*it)->ID - 1);
}

void TCatalog::Delete(int32_t id) {
  const int i = IndexOf(id);
  // Unlike RemoveAt, later items keep their IDs, so a gap remains.
  if (i >= 0)
    items_.erase(items_.begin() + i);
}

void TCatalog::SortAndRenumber(
    const std::function<bool(const TCatalogItem &, const TCatalogItem &)> &less) {
  // stable_sort keeps the existing order among items that less treats as equal. IDs are then
  // rewritten as 1..n in the new order.
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const auto &a, const auto &b) { return less(*a, *b); });
  int32_t id = 1;
  for (auto &it : items_)
    it->SetID(id++);
}

void TCatalog::SetDenseCount(int n) {
  n = std::clamp(n, 1, static_cast<int>(MaxDatabaseID));
  // Items with IDs above n are dropped from the back, which is where ascending order puts all of
  // them.
  while (Count() > 0 && items_.back()->ID > n)
    items_.pop_back();
  // Fill gaps a file may have left, then append.
  const int32_t last = Count() > 0 ? items_.back()->ID : 0;
  // Creates every missing ID up to the last one kept. For example, IDs 1 and 4 with n 6 become
  // 1..4 here, and Add then appends 5 and 6.
  for (int32_t id = 1; id <= last; ++id)
    FindOrCreate(id);
  while (Count() == 0 || items_.back()->ID < n)
    Add();
}

bool TCatalog::ChangeMaxCount(int n) {
  n = std::clamp(n, 1, static_cast<int>(MaxDatabaseID));
  // After clamping, a count equal to MaxCount changes nothing; true is returned only when the list
  // is resized.
  if (n == MaxCount())
    return false;
  SetDenseCount(n);
  return true;
}

std::string CatalogLabel(int32_t id, const std::string &name, bool bareWhenEmpty) {
  char buf[16];
  // %.4d pads to at least four digits. For example, id 7 with name Sword gives 0007:Sword, and
  // with bareWhenEmpty an empty name gives just 0007.
  std::snprintf(buf, sizeof buf, "%.4d", id);
  return bareWhenEmpty && name.empty() ? std::string(buf) : std::string(buf) + ":" + name;
}

std::vector<uint8_t> TCatalog::SaveToBytes() const {
  TMemoryStream m;
  SaveToStream(m);
  return m.TakeBytes();
}

void TCatalog::LoadFromBytes(const std::vector<uint8_t> &bytes) {
  // Load errors propagate as they do from LoadFromStream; with KeepPartialLoad, the items read so
  // far remain.
  TMemoryStream m(bytes);
  LoadFromStream(m);
}
