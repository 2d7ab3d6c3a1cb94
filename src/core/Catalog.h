#pragma once
// Records and lists in the chunked encoding: a record is numbered chunks
// (ID, length, payload) ended by 00; a list is a count, then ID and record
// per item. A record class describes its fields once in DescribeField; load,
// save, assign and clipboard transfer are generic.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/StreamUtils.h"

class TCatalog;
class TCatalogBaseItem;

enum TCatalogKind : uint8_t {
  ckInteger = 0,
  ckFixedBlock = 1,
  ckDynamicBlock = 2,
  ckString = 3,
  ckList = 4,
  ckRecord = 5,
  ckByte = 6,
  ckReal = 7,
  ckNone = 8,
};

// The description of one field, filled by DescribeField.
struct TCatalogVarData {
  uint8_t Kind = ckNone;
  // Storage: int32_t, raw bytes, std::vector<uint8_t>, std::string,
  // TCatalog, TCatalogBaseItem, uint8_t or double, by kind.
  void *Data = nullptr;
  int32_t Size = 0;
  int32_t IntDefault = 0;
  uint8_t ByteDefault = 0;
  double RealDefault = 0.0;
  bool OmitIfEmpty = false;

  void SetInteger(int32_t *data, int32_t def);
  void SetByte(uint8_t *data, uint8_t def);
  void SetString(std::string *data, bool omitIfEmpty);
  void SetData(uint8_t kind, void *data, int32_t size);

  // Typed forms of SetData.
  void SetFixed(void *data, int32_t size) { SetData(ckFixedBlock, data, size); }
  // A dynamic block; size is what a save writes (the vector is padded with
  // zeros when shorter). Loading resizes the vector to the chunk's length.
  void SetDynamic(std::vector<uint8_t> *data, int32_t size) { SetData(ckDynamicBlock, data, size); }
  void SetDynamic(std::vector<uint8_t> *data) {
    SetData(ckDynamicBlock, data, static_cast<int32_t>(data->size()));
  }
  void SetList(TCatalog *list) { SetData(ckList, list, 0); }
  void SetRecord(TCatalogBaseItem *record) { SetData(ckRecord, record, 0); }
  void SetReal(double *data, double def) {
    SetData(ckReal, data, 8);
    RealDefault = def;
  }
};

// A record without an ID.
class TCatalogBaseItem {
public:
  virtual ~TCatalogBaseItem() = default;

  // Fills d for the chunk ID, or leaves its kind at ckNone. loading is true
  // while a stream is read, so a record can prepare storage first.
  virtual void DescribeField(int32_t id, TCatalogVarData &d, bool loading) = 0;
  // Sets every field to its default; empties nested lists and records.
  virtual void Clear() {}
  // Becomes a copy of source, matched chunk by chunk.
  virtual void Assign(const TCatalogBaseItem &source);
  virtual void LoadFromStream(TStream &stream);
  virtual void SaveToStream(TStream &stream) const;
  // Loads the first record of a clipboard block; false when there is none.
  virtual bool PasteFromClipboard(int format);
  virtual void CopyToClipboard(int format) const;

  // The highest chunk ID a save asks for. Saving walks 1..999; a record
  // whose fields stop earlier may say so to save time. The bytes written are
  // the same either way.
  virtual int32_t LastChunkID() const { return 999; }
  // A short English name of a chunk, for tavrel-tool's dump; nullptr shows
  // the chunk by number.
  virtual const char *ChunkName(int32_t id) const {
    (void)id;
    return nullptr;
  }

  std::vector<uint8_t> SaveToBytes() const;
  void LoadFromBytes(const std::vector<uint8_t> &bytes);

protected:
  TCatalogBaseItem() = default;
  TCatalogBaseItem(const TCatalogBaseItem &) = delete;
  TCatalogBaseItem &operator=(const TCatalogBaseItem &) = delete;
};

// A record with an ID and a name that lives in a list. The ID is never a
// chunk: the list writes it. Name is chunk 1 in every class that declares it.
class TCatalogItem : public TCatalogBaseItem {
public:
  explicit TCatalogItem(int32_t id) : ID(id) {}
  virtual void SetID(int32_t id) { ID = id; }

  int32_t ID;
  std::string Name;
};

// An ordered list of owned items, ascending and unique by ID.
class TCatalog {
public:
  using ItemFactory = std::function<std::unique_ptr<TCatalogItem>(int32_t id)>;
  static constexpr int32_t MaxDatabaseID = 5000;

  explicit TCatalog(ItemFactory factory) : factory_(std::move(factory)) {}
  virtual ~TCatalog() = default;
  TCatalog(const TCatalog &) = delete;
  TCatalog &operator=(const TCatalog &) = delete;
  TCatalog(TCatalog &&) = default;
  TCatalog &operator=(TCatalog &&) = default;

  virtual void LoadItem(int index, TStream &stream);
  virtual void SaveItem(int index, TStream &stream) const;
  virtual void Assign(const TCatalog &source);
  virtual void LoadFromStream(TStream &stream);
  virtual void SaveToStream(TStream &stream) const;
  // Pastes the records of a list block at the given position; returns how
  // many were loaded. IDs beyond 5000 are skipped.
  virtual int PasteFromClipboard(int format, int startIndex);
  virtual void CopyToClipboard(int format, int startIndex, int count) const;

  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  TCatalogItem *Items(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  TCatalogItem *Find(int32_t id) const;
  // Position of the item with that ID, or -1.
  int IndexOf(int32_t id) const;
  TCatalogItem *FindOrCreate(int32_t id);
  TCatalogItem *Add();
  TCatalogItem *InsertAt(int32_t id);
  void RemoveAt(int32_t id);
  void Delete(int32_t id);
  // Sorts with less(a, b), then numbers the items 1, 2, 3 ...
  void SortAndRenumber(const std::function<bool(const TCatalogItem &, const TCatalogItem &)> &less);
  // Makes a dense list of items 1..n (n clamped to 1..5000): items above n
  // go, missing ones are created, the rest stay as they are.
  void SetDenseCount(int n);
  // The number the maximum-count change starts from: the last ID (0 when
  // empty), so gaps a file left between IDs count.
  int32_t MaxCount() const { return items_.empty() ? 0 : items_.back()->ID; }
  // The maximum-count change: n (clamped to 1..5000) becomes the last ID as
  // SetDenseCount does. An unchanged count changes nothing, gaps included.
  // True when the list changed.
  bool ChangeMaxCount(int n);

  std::vector<uint8_t> SaveToBytes() const;
  void LoadFromBytes(const std::vector<uint8_t> &bytes);

  // A free-standing item of this list's class, for decoding before a change.
  std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const { return factory_(id); }

protected:
  std::unique_ptr<TCatalogItem> NewItem(int32_t id) const { return factory_(id); }
  // The most items a file may hold in this list; a count above it is damage.
  virtual int32_t LoadLimit() const { return MaxDatabaseID; }
  // When a load fails, keep the items read whole before the failure instead
  // of emptying the list.
  virtual bool KeepPartialLoad() const { return false; }

private:
  ItemFactory factory_;
  std::vector<std::unique_ptr<TCatalogItem>> items_;
};

// How lists and pickers show a record: "0007:Name"; with bareWhenEmpty, an
// empty name gives "0007" alone.
std::string CatalogLabel(int32_t id, const std::string &name, bool bareWhenEmpty = false);

// A list of one item class, with typed access.
template <class T> class TCatalogOf : public TCatalog {
public:
  TCatalogOf()
      : TCatalog(
            [](int32_t id) -> std::unique_ptr<TCatalogItem> { return std::make_unique<T>(id); }) {}
  T *Item(int index) const { return static_cast<T *>(Items(index)); }
  T *FindItem(int32_t id) const { return static_cast<T *>(Find(id)); }
  T *FindOrCreateItem(int32_t id) { return static_cast<T *>(FindOrCreate(id)); }
  T *AddItem() { return static_cast<T *>(Add()); }
  T *InsertItemAt(int32_t id) { return static_cast<T *>(InsertAt(id)); }
};
