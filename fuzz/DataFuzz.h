#pragma once
// Shared bodies of the data file fuzz targets, also replayed by the corpus
// test: whatever the bytes, a reader either succeeds or raises one of the
// library's errors, and what it read is written back in a form that reads
// again without error. FUZZ_CHECK reports a broken rule (abort by default;
// the corpus test makes it a test failure).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"
#include "data/MapEditUtils.h"
#include "data/MapTreeOps.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "project/IniFile.h"

#ifndef FUZZ_CHECK
#define FUZZ_CHECK(cond)                                                                           \
  do {                                                                                             \
    if (!(cond))                                                                                   \
      std::abort();                                                                                \
  } while (0)
#endif

namespace fuzz {

inline std::vector<uint8_t> Written(const std::function<void(TStream &)> &write) {
  TMemoryStream m;
  write(m);
  return m.TakeBytes();
}

// Both modes: strict (tools) and tolerant (the editor).
template <typename Body> void BothModes(Body body) {
  for (bool tolerant : {false, true}) {
    SetZylTolerantMode(tolerant);
    body();
  }
  SetZylTolerantMode(false);
}

inline void Database(const uint8_t *data, size_t size) {
  BothModes([&] {
    TZylDataBase db;
    try {
      TMemoryStream in(data, size);
      db.ReadStream(in);
    } catch (const EZylError &) {
      // what was read before the damage is still written whole below
    }
    const std::vector<uint8_t> out = Written([&](TStream &s) { db.WriteStream(s); });
    TZylDataBase back;
    TMemoryStream again(out);
    bool ok = true;
    try {
      back.ReadStream(again);
    } catch (const EZylError &) {
      ok = false;
    }
    FUZZ_CHECK(ok);
  });
}

inline void MapTree(const uint8_t *data, size_t size) {
  BothModes([&] {
    TZylMapTree tree;
    try {
      TMemoryStream in(data, size);
      tree.ReadTreeData(in);
    } catch (const EZylError &) {
      return;
    }
    const TZylTreeView view = tree.BuildView(true);
    FUZZ_CHECK(view.DisplayOrder().size() == view.Nodes.size());
    FUZZ_CHECK(view.Nodes.size() == static_cast<size_t>(tree.Count()));
    const std::vector<uint8_t> out = Written([&](TStream &s) { tree.WriteTreeData(s); });
    TZylMapTree back;
    TMemoryStream again(out);
    bool ok = true;
    try {
      back.ReadTreeData(again);
    } catch (const EZylError &) {
      ok = false;
    }
    FUZZ_CHECK(ok && back.Count() == tree.Count());
  });
}

inline void MapUnit(const uint8_t *data, size_t size) {
  BothModes([&] {
    TZylMap map;
    try {
      TMemoryStream in(data, size);
      map.ReadMapData(in);
    } catch (const EZylError &) {
      return;
    }
    FUZZ_CHECK(map.Lower.Width() == map.Width && map.Upper.Height() == map.Height);
    const std::vector<uint8_t> out = Written([&](TStream &s) { map.WriteMapData(s); });
    TZylMap back;
    TMemoryStream again(out);
    bool ok = true;
    try {
      back.ReadMapData(again);
    } catch (const EZylError &) {
      ok = false;
    }
    FUZZ_CHECK(ok && back.Events.Count() == map.Events.Count());
    if (map.Width > 0 && map.Height > 0 && map.Width <= 500 && map.Height <= 500)
      map.ShiftMap(map.Width / 2 + 1, -1);
  });
}

// The first byte picks the block kind; the rest is the clipboard's bytes.
inline void ClipboardBlock(const uint8_t *data, size_t size) {
  if (size == 0)
    return;
  const std::vector<uint8_t> block(data + 1, data + size);
  const int kind = data[0] % 8;
  TZylDataBase db;
  auto paste = [&](int format, auto &list) {
    ZylClipboard().SetData(format, block);
    try {
      list.PasteFromClipboard(format, list.Count() > 0 ? data[0] % list.Count() : 0);
    } catch (const EZylError &) {
    }
    FUZZ_CHECK(list.Count() <= TCatalog::MaxDatabaseID);
  };
  switch (kind) {
  case 0: {
    TZylMapLayer lower(kLowerFill), upper(kUpperFill);
    if (DecodeMapChipBlock(block, lower, upper)) {
      FUZZ_CHECK(lower.Width() == upper.Width() && lower.Height() == upper.Height());
    }
    break;
  }
  case 1: {
    TZylMapTree tree; // no parent item: the block is read, nothing is written
    TZylMap map;
    try {
      PasteMapBlock(tree, map, 0, block);
    } catch (const EZylError &) {
    }
    break;
  }
  case 2: {
    TZylEventPageItem page(1);
    ZylClipboard().SetData(cfEventPage, block);
    try {
      page.PasteFromClipboard(cfEventPage);
    } catch (const EZylError &) {
    }
    break;
  }
  case 3:
    paste(cfActors, db.Player());
    break;
  case 4:
    paste(cfTroops, db.MonGroup());
    break;
  case 5:
    paste(cfAnimations, db.Animation());
    break;
  case 6:
    paste(cfCommonEvents, db.CommonEvent());
    break;
  default:
    paste(cfItems, db.Item());
    break;
  }
}

// The settings reader takes a file: the bytes go to a private one.
inline void Settings(const uint8_t *data, size_t size) {
  static const std::string path = [] {
    char tmpl[] = "/tmp/tavrel-fuzz-ini-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd >= 0)
      close(fd);
    return std::string(tmpl);
  }();
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f)
    return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  TIniFile ini(path);
  const std::string title = ini.ReadString("TAV_RT", "GameTitle");
  (void)ini.ReadInteger("TAV_RT", "MapEditZoom", 0);
  (void)ini.ReadBool("General", "FullScreen", false);
  // A value written never adds lines: the text keeps its line count or
  // gains the key's own line (and its section's).
  const std::string before = ini.Text();
  ini.WriteString("TAV_RT", "GameTitle", title + "\n[X]\nY=1");
  const std::string after = ini.Text();
  auto lines = [](const std::string &s) {
    size_t n = 0;
    for (char c : s)
      n += c == '\n';
    return n;
  };
  FUZZ_CHECK(lines(after) <= lines(before) + 3);
  FUZZ_CHECK(ini.ReadString("TAV_RT", "GameTitle").find('\n') == std::string::npos);
}

} // namespace fuzz
