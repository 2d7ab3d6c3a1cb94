/*
 * Stores battle animations as nested catalog records: animations hold frames of cells plus
 * timings, and each record maps numbered chunks to fields through DescribeField and ChunkName with
 * the same IDs. An animation keeps the bytes it last loaded or saved in encoded_, and changed_
 * tells whether those bytes still match its fields. SaveToStream and LoadFromStream reuse the
 * bytes while they match. The table load hands each record back its own bytes by ID, so that reuse
 * survives a reload.
 */
#include "data/database/ZD_Animation.h"

#include <algorithm>
#include <cstring>

#include "core/Clipboard.h"

// ---- cells

void TZylAnimationCellItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetByte(&InUse, 1);
    break;
  case 2:
    d.SetInteger(&Pattern, 0);
    break;
  case 3:
    d.SetInteger(&X, 0);
    break;
  case 4:
    d.SetInteger(&Y, 0);
    break;
  case 5:
    d.SetInteger(&Zoom, 100);
    break;
  case 6:
    d.SetInteger(&Red, 100);
    break;
  case 7:
    d.SetInteger(&Green, 100);
    break;
  case 8:
    d.SetInteger(&Blue, 100);
    break;
  case 9:
    d.SetInteger(&Saturation, 100);
    break;
  case 10:
    d.SetInteger(&Transparency, 0);
    break;
  default:
    break;
  }
}

void TZylAnimationCellItem::Clear() {
  InUse = 1;
  Pattern = X = Y = 0;
  Zoom = Red = Green = Blue = Saturation = 100;
  Transparency = 0;
}

const char *TZylAnimationCellItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "inUse";
  case 2:
    return "pattern";
  case 3:
    return "x";
  case 4:
    return "y";
  case 5:
    return "zoom";
  case 6:
    return "red";
  case 7:
    return "green";
  case 8:
    return "blue";
  case 9:
    return "saturation";
  case 10:
    return "transparency";
  default:
    return nullptr;
  }
}

// ---- frames

void TZylAnimationPatternItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  if (id == 1)
    d.SetList(&Cells);
}

TZylAnimationCellItem *TZylAnimationPatternItem::TakeCellSlot() {
  TZylAnimationCellItem *slot = nullptr;
  // The lowest empty slot is taken before the list grows. Example: [used, empty, used] gives
  // position 1.
  for (int i = 0; i < Cells.Count() && !slot; ++i)
    if (Cells.Item(i)->InUse == 0)
      slot = Cells.Item(i);
  if (!slot) {
    if (Cells.Count() >= kMaxCells)
      return nullptr;
    slot = Cells.AddItem();
  }
  // Clear also sets InUse to 1, so a reused empty slot becomes a used cell with default values.
  slot->Clear();
  return slot;
}

void TZylAnimationPatternItem::DeleteCell(int index) {
  if (TZylAnimationCellItem *cell = Cells.Item(index))
    cell->InUse = 0;
  // Trims trailing empty slots by ID. Example: [used, empty, used] after deleting position 2
  // becomes [used]. Empty slots between used cells stay and keep later cells' positions.
  while (Cells.Count() > 0 && Cells.Item(Cells.Count() - 1)->InUse == 0)
    Cells.Delete(Cells.Item(Cells.Count() - 1)->ID);
}

// ---- timings

void TZylAnimationTimingItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetInteger(&Frame, 0);
    break;
  case 2:
    d.SetRecord(&Sound);
    break;
  case 3:
    d.SetFixed(&FlashScope, 1);
    break;
  case 4:
    d.SetInteger(&FlashRed, 31);
    break;
  case 5:
    d.SetInteger(&FlashGreen, 31);
    break;
  case 6:
    d.SetInteger(&FlashBlue, 31);
    break;
  case 7:
    d.SetInteger(&FlashStrength, 31);
    break;
  case 8:
    d.SetInteger(&OrderKey, 0);
    break;
  default:
    break;
  }
}

void TZylAnimationTimingItem::Clear() {
  Frame = 0;
  Sound.Clear();
  FlashScope = 0;
  FlashRed = FlashGreen = FlashBlue = FlashStrength = 31;
  OrderKey = 0;
}

const char *TZylAnimationTimingItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "frame";
  case 2:
    return "sound";
  case 3:
    return "flashScope";
  case 4:
    return "flashRed";
  case 5:
    return "flashGreen";
  case 6:
    return "flashBlue";
  case 7:
    return "flashStrength";
  case 8:
    return "orderKey";
  default:
    return nullptr;
  }
}

void TZylAnimationTiming::Sort() {
  // Timings without a sound sort after every named one at the same frame.
  auto soundKey = [](const TZylAnimationTimingItem &t) {
    return t.Sound.Name == kOffName ? std::string("\xFF") : t.Sound.Name;
  };
  SortAndRenumber([&](const TCatalogItem &a, const TCatalogItem &b) {
    const auto &x = static_cast<const TZylAnimationTimingItem &>(a);
    const auto &y = static_cast<const TZylAnimationTimingItem &>(b);
    if (x.Frame != y.Frame)
      return x.Frame < y.Frame;
    // std::string compares its bytes as unsigned.
    const int c = soundKey(x).compare(soundKey(y));
    if (c != 0)
      return c < 0;
    // With equal frame and sound, OrderKey decides the order.
    return x.OrderKey < y.OrderKey;
  });
}

// ---- animations

void TZylAnimationItem::DescribeField(int32_t id, TCatalogVarData &d, bool loading) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetString(&Graphic, true);
    break;
  case 6:
    d.SetList(&Timings);
    break;
  case 9:
    d.SetFixed(&Scope, 1);
    break;
  case 10:
    d.SetFixed(&VerticalBase, 1);
    break;
  case 12:
    d.SetList(&Frames);
    // framesRead_ is set only while loading, so describing the frames chunk for a save does not
    // count. Once set, it stays set until the next load resets it.
    framesRead_ = framesRead_ || loading;
    break;
  default:
    break;
  }
}

void TZylAnimationItem::Clear() {
  Name.clear();
  Graphic.clear();
  Timings.Clear();
  Scope = 0;
  VerticalBase = 2;
  Frames.Clear();
  // Outside a parse, a cleared animation starts with kDefaultFrames empty frames.
  if (!parsing_)
    AddDefaultFrames();
  encoded_.clear();
  changed_ = true;
}

void TZylAnimationItem::AddDefaultFrames() {
  for (int i = 0; i < kDefaultFrames; ++i)
    Frames.Add();
}

void TZylAnimationItem::SaveToStream(TStream &stream) const {
  // Encodes through the base writer once per change. Later saves write encoded_ as it is, without
  // visiting the fields.
  if (changed_) {
    TMemoryStream m;
    TCatalogItem::SaveToStream(m);
    encoded_ = m.TakeBytes();
    changed_ = false;
  }
  stream.Write(encoded_.data(), encoded_.size());
}

void TZylAnimationItem::LoadFromStream(TStream &stream) {
  const uint64_t start = stream.Position();
  if (!changed_) {
    // The copy is self-delimiting: when the stream holds exactly these
    // bytes here, parsing them would give back this very record.
    const size_t n = encoded_.size();
    // With fewer bytes left than the copy holds, they cannot match, so the stream is rewound and
    // parsed.
    if (stream.Remaining() >= n) {
      std::vector<uint8_t> here(n);
      stream.ReadBuffer(here.data(), n);
      if (here == encoded_)
        return;
    }
    stream.SetPosition(start);
  }
  // parsing_ stops Clear from making default frames during the parse. framesRead_ notes whether a
  // frames chunk came, so an animation without one still ends with the defaults.
  parsing_ = true;
  framesRead_ = false;
  try {
    TCatalogItem::LoadFromStream(stream);
  } catch (...) {
    parsing_ = false;
    if (!framesRead_)
      AddDefaultFrames();
    throw;
  }
  parsing_ = false;
  if (!framesRead_)
    AddDefaultFrames();
  // The bytes just parsed are read back from start to end to become encoded_, which needs a stream
  // that can seek back. The next save writes them unchanged.
  const uint64_t end = stream.Position();
  std::vector<uint8_t> copy(static_cast<size_t>(end - start));
  stream.SetPosition(start);
  stream.ReadBuffer(copy.data(), copy.size());
  encoded_ = std::move(copy);
  changed_ = false;
}

bool TZylAnimationItem::PasteFromClipboard(int format) {
  // While changed_ is set, this record's SaveToStream encodes from the fields and its
  // LoadFromStream parses instead of comparing, whichever the base transfer calls. Setting it
  // again afterwards leaves the record marked changed.
  changed_ = true;
  const bool pasted = TCatalogItem::PasteFromClipboard(format);
  changed_ = true;
  return pasted;
}

void TZylAnimationItem::CopyToClipboard(int format) const {
  changed_ = true;
  TCatalogItem::CopyToClipboard(format);
  changed_ = true;
}

void TZylAnimationItem::SetFrameCount(int n) {
  // Example: with 20 frames, n = 5 deletes frames 6 to 20 from the end, and n = 30 creates frames
  // 21 to 30 empty. n = 0 becomes 1. Frames are matched by ID, so any missing number up to n is
  // filled too.
  n = std::clamp(n, 1, kMaxFrames);
  while (Frames.Count() > 0 && Frames.Item(Frames.Count() - 1)->ID > n)
    Frames.Delete(Frames.Item(Frames.Count() - 1)->ID);
  for (int32_t id = 1; id <= n; ++id)
    Frames.FindOrCreate(id);
  MarkChanged();
}

const char *TZylAnimationItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "graphic";
  case 6:
    return "timings";
  case 9:
    return "scope";
  case 10:
    return "verticalBase";
  case 12:
    return "frames";
  default:
    return nullptr;
  }
}

// ---- the table

void TZylAnimation::LoadFromStream(TStream &stream) {
  try {
    // A count above LoadLimit throws, and the catch below then empties the table.
    const uint32_t n = ReadBerCount(stream, 2);
    if (n > static_cast<uint32_t>(LoadLimit()))
      throw EStreamReadError();
    while (static_cast<uint32_t>(Count()) > n)
      Delete(Items(Count() - 1)->ID);
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t id = ReadBerInt(stream);
      // FindOrCreate by the stored ID gives an existing record its own bytes, so its cached copy
      // can spare the parse.
      FindOrCreate(id)->LoadFromStream(stream);
    }
  } catch (...) {
    Clear();
    throw;
  }
}

namespace {

void MarkRangeChanged(const TCatalog &list, int first, int count) {
  for (int i = std::max(first, 0); i < first + count && i < list.Count(); ++i)
    static_cast<TZylAnimationItem *>(list.Items(i))->MarkChanged();
}

} // namespace

int TZylAnimation::PasteFromClipboard(int format, int startIndex) {
  std::vector<uint8_t> raw;
  TRecordBlock block;
  if (!ZylClipboard().GetData(format, raw) || !ParseRecordBlock(raw, block))
    return 0;
  // Records about to be overwritten are marked first, so pasted bytes equal to their cache are
  // still parsed. The count is capped at MaxDatabaseID.
  const int n = static_cast<int>(std::min<uint32_t>(block.Count, MaxDatabaseID));
  MarkRangeChanged(*this, startIndex, n);
  const int pasted = TCatalog::PasteFromClipboard(format, startIndex);
  MarkRangeChanged(*this, startIndex, pasted);
  return pasted;
}

void TZylAnimation::CopyToClipboard(int format, int startIndex, int count) const {
  MarkRangeChanged(*this, startIndex, count);
  TCatalog::CopyToClipboard(format, startIndex, count);
  MarkRangeChanged(*this, startIndex, count);
}
