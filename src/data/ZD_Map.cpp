#include "data/ZD_Map.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <set>

#include "core/AtomicFile.h"

// Layer cells go to and from the file as they lie in memory.
static_assert(std::endian::native == std::endian::little, "layer blocks are little-endian");

namespace {
std::atomic<bool> tolerantMode{false};

int32_t Wrap(int32_t v, int32_t n) {
  const int32_t r = v % n;
  return r < 0 ? r + n : r;
}
} // namespace

void SetZylTolerantMode(bool on) {
  tolerantMode = on;
}
bool ZylTolerantMode() {
  return tolerantMode;
}

std::string MapFileName(int32_t id) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Map%.4d.zmu", id);
  return buf;
}

// ---- TZylMapLayer

void TZylMapLayer::ResetLayer() {
  ResizeLayer(20, 15);
  FillLayer();
}

void TZylMapLayer::FillLayer() {
  std::fill(cells_.begin(), cells_.end(), FillValue);
}

int32_t TZylMapLayer::GetCell(int32_t x, int32_t y) const {
  // An empty axis has nothing to wrap into.
  if (WrapX && width_ > 0)
    x = Wrap(x, width_);
  if (WrapY && height_ > 0)
    y = Wrap(y, height_);
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return -1;
  return cells_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
}

void TZylMapLayer::SetCell(int32_t x, int32_t y, uint16_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  cells_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)] = value;
}

void TZylMapLayer::AssignLayer(const TZylMapLayer &other) {
  width_ = other.width_;
  height_ = other.height_;
  cells_ = other.cells_;
  WrapX = other.WrapX;
  WrapY = other.WrapY;
  FillValue = other.FillValue;
}

void TZylMapLayer::ResizeLayer(int32_t w, int32_t h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_)
    return;
  std::vector<uint16_t> cells(static_cast<size_t>(w) * static_cast<size_t>(h), FillValue);
  const int32_t cw = std::min(w, width_), ch = std::min(h, height_);
  for (int32_t y = 0; y < ch; ++y)
    std::copy_n(cells_.begin() + static_cast<ptrdiff_t>(y) * width_, cw,
                cells.begin() + static_cast<ptrdiff_t>(y) * w);
  cells_ = std::move(cells);
  width_ = w;
  height_ = h;
}

// ---- TZylBaseMapUnit

void TZylBaseMapUnit::LoadFromProject(const std::string &projectPath, int32_t id) {
  LoadFromFile(projectPath + MapFileName(id));
  ID = id;
}

void TZylBaseMapUnit::SaveToProject(const std::string &projectPath, int32_t id) {
  SaveToFile(projectPath + MapFileName(id));
  ID = id;
}

void TZylBaseMapUnit::DeleteFromProject(const std::string &projectPath, int32_t id) {
  std::error_code ec; // a file that is not there is already deleted
  std::filesystem::remove(projectPath + MapFileName(id), ec);
  ID = id;
}

void TZylBaseMapUnit::LoadWorkingCopy(const std::string &workPath, int32_t id) {
  LoadFromFile(workPath + MapFileName(id));
  ID = id;
}

void TZylBaseMapUnit::SaveWorkingCopy(const std::string &workPath, int32_t id) {
  SaveToFile(workPath + MapFileName(id));
  ID = id;
}

void TZylBaseMapUnit::DeleteWorkingCopy(const std::string &workPath, int32_t id) {
  std::error_code ec;
  std::filesystem::remove(workPath + MapFileName(id), ec);
  ID = id;
}

// ---- TZylMap

void TZylMap::DescribeField(int32_t id, TCatalogVarData &d, bool loading) {
  switch (id) {
  case 1:
    d.SetInteger(&TileSetID, 1);
    break;
  case 2:
    d.SetInteger(&Width, 20);
    break;
  case 3:
    d.SetInteger(&Height, 15);
    break;
  case 11:
    d.SetFixed(&ScrollType, 1);
    break;
  case 31:
    d.SetByte(&PanoramaUsed, 0);
    break;
  case 32:
    d.SetString(&PanoramaName, true);
    break;
  case 33:
    d.SetByte(&PanoramaLoopH, 0);
    break;
  case 34:
    d.SetByte(&PanoramaLoopV, 0);
    break;
  case 35:
    d.SetByte(&PanoramaAutoH, 0);
    break;
  case 36:
    d.SetInteger(&PanoramaSpeedH, 0);
    break;
  case 37:
    d.SetByte(&PanoramaAutoV, 0);
    break;
  case 38:
    d.SetInteger(&PanoramaSpeedV, 0);
    break;
  case 71:
  case 72: {
    TZylMapLayer &layer = id == 71 ? Lower : Upper;
    if (loading) {
      // The layer takes the size read before it; a block of another length
      // is skipped and leaves the fill value.
      if (!SizeValid())
        throw EStreamReadError();
      layer.ResizeLayer(Width, Height);
      layer.FillLayer();
    }
    d.SetFixed(layer.Data(), static_cast<int32_t>(layer.Cells().size() * 2));
    break;
  }
  case 81:
    d.SetList(&Events);
    break;
  case 91:
    d.SetInteger(&SaveCount, 0);
    break;
  default:
    break;
  }
}

const char *TZylMap::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "tileSet";
  case 2:
    return "width";
  case 3:
    return "height";
  case 11:
    return "scrollType";
  case 31:
    return "panoramaUsed";
  case 32:
    return "panorama";
  case 33:
    return "panoramaLoopH";
  case 34:
    return "panoramaLoopV";
  case 35:
    return "panoramaAutoScrollH";
  case 36:
    return "panoramaSpeedH";
  case 37:
    return "panoramaAutoScrollV";
  case 38:
    return "panoramaSpeedV";
  case 71:
    return "lowerLayer";
  case 72:
    return "upperLayer";
  case 81:
    return "events";
  case 91:
    return "saveCount";
  default:
    return nullptr;
  }
}

void TZylMap::Clear() {
  TileSetID = 1;
  Width = 20;
  Height = 15;
  ScrollType = stNone;
  PanoramaUsed = 0;
  PanoramaName.clear();
  PanoramaLoopH = 0;
  PanoramaLoopV = 0;
  PanoramaAutoH = 0;
  PanoramaSpeedH = 0;
  PanoramaAutoV = 0;
  PanoramaSpeedV = 0;
  Lower.ResetLayer();
  Upper.ResetLayer();
  Events.Clear();
  SaveCount = 0;
}

bool TZylMap::SizeValid() const {
  return Width >= 0 && Height >= 0 && Width <= kMaxMapSide && Height <= kMaxMapSide;
}

void TZylMap::SettleLayers() {
  if (!SizeValid()) {
    // A size no layer was read at: keep the layers' own size.
    Width = Lower.Width();
    Height = Lower.Height();
  }
  Lower.ResizeLayer(Width, Height);
  Upper.ResizeLayer(Width, Height);
}

void TZylMap::ReadMapData(TStream &stream) {
  Clear();
  if (ReadBerString(stream) != kMapUnitSignature)
    throw EStreamReadError();
  LoadFromStream(stream);
  if (!SizeValid())
    throw EStreamReadError();
  SettleLayers();
}

void TZylMap::WriteMapData(TStream &stream) const {
  WriteBerString(stream, kMapUnitSignature);
  SaveToStream(stream);
}

void TZylMap::LoadFromFile(const std::string &path) {
  Clear();
  Modified = false;
  try {
    TMemoryStream m;
    if (ZylTolerantMode()) {
      std::vector<uint8_t> bytes;
      if (TryReadFileBytes(path, bytes)) {
        m = TMemoryStream(std::move(bytes));
        ReadMapData(m);
      }
    } else {
      m = TMemoryStream::FromFile(path);
      ReadMapData(m);
    }
  } catch (const std::exception &) {
    SettleLayers();
    SetScrollType(ScrollType);
    if (!ZylTolerantMode())
      throw;
  }
  SettleLayers();
  SetScrollType(ScrollType);
}

void TZylMap::SaveToFile(const std::string &path) {
  ++SaveCount;
  try {
    TMemoryStream m;
    WriteMapData(m);
    m.SaveToFile(path);
  } catch (...) {
    --SaveCount; // nothing was written
    throw;
  }
  Modified = false;
}

void TZylMap::SetWidth(int32_t w) {
  w = std::clamp(w, 0, kMaxMapSide);
  Lower.SetLayerWidth(w);
  Upper.SetLayerWidth(w);
  Width = w;
}

void TZylMap::SetHeight(int32_t h) {
  h = std::clamp(h, 0, kMaxMapSide);
  Lower.SetLayerHeight(h);
  Upper.SetLayerHeight(h);
  Height = h;
}

void TZylMap::SetScrollType(uint8_t type) {
  ScrollType = type;
  const bool wx = type == stHorizontal || type == stBoth;
  const bool wy = type == stVertical || type == stBoth;
  Lower.WrapX = Upper.WrapX = wx;
  Lower.WrapY = Upper.WrapY = wy;
}

void TZylMap::ResetToNoMap() {
  Modified = false;
  ID = 0;
  Width = 0;
  Height = 0;
  Lower.ResizeLayer(0, 0);
  Upper.ResizeLayer(0, 0);
  Events.Clear();
  TileSetID = 0;
}

void TZylMap::ShiftMap(int32_t dx, int32_t dy) {
  if (Width <= 0 || Height <= 0)
    return;
  for (TZylMapLayer *layer : {&Lower, &Upper}) {
    TZylMapLayer old(layer->FillValue);
    old.AssignLayer(*layer);
    old.WrapX = old.WrapY = true;
    for (int32_t y = 0; y < Height; ++y)
      for (int32_t x = 0; x < Width; ++x)
        layer->SetCell(x, y, static_cast<uint16_t>(old.GetCell(x - dx, y - dy)));
  }
  for (int i = 0; i < Events.Count(); ++i) {
    TZylEventItem *ev = Events.Item(i);
    ev->X = Wrap(ev->X + dx, Width);
    ev->Y = Wrap(ev->Y + dy, Height);
  }
}

std::vector<std::string> TZylMap::UsedCharSetNames() const {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (int i = 0; i < Events.Count(); ++i) {
    const TZylEventPage &pages = Events.Item(i)->Pages;
    for (int p = 0; p < pages.Count(); ++p) {
      const std::string &name = pages.Item(p)->CharSetName;
      if (!name.empty() && seen.insert(name).second)
        out.push_back(name);
    }
  }
  return out;
}
