/*
 * Checks how a map is written to and read from its file: the exact bytes of a cleared map, the
 * save count, a byte-for-byte round trip of a large map, and that every load leaves the layers
 * sized to the map. Missing and damaged files are loaded in both tolerant and strict mode, using
 * TTolerant to set the global mode that the load calls read. The last tests cover reading layer
 * cells with wrapping, resizing a layer, and shifting cells and events round the map.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "data/ZD_Map.h"
#include "support/TestUtil.h"

namespace {

// Switches tolerant mode for one test and back.
class TTolerant {
public:
  // Remembers the mode in force before and restores it in the destructor, so a test that returns
  // early still puts the mode back.
  explicit TTolerant(bool on) : old_(ZylTolerantMode()) { SetZylTolerantMode(on); }
  ~TTolerant() { SetZylTolerantMode(old_); }

private:
  bool old_;
};

// The bytes of hex repeated n times; an n of 0 gives an empty vector.
std::vector<uint8_t> Repeat(const std::string &hex, int n) {
  std::vector<uint8_t> one = Hex(hex), out;
  for (int i = 0; i < n; ++i)
    out.insert(out.end(), one.begin(), one.end());
  return out;
}

// Joins byte vectors in the given order.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Bytes that begin each map file in these tests, placed before the record bytes.
const std::vector<uint8_t> kSignature = Hex("0A 5A796C4D6170556E6974");

} // namespace

TEST(Map, ClearedMapFileAndSaveCount) {
  TTempDir dir;
  TZylMap map;
  map.Modified = true;
  // Saving the working copy sets the map's ID to 1 and clears Modified.
  map.SaveWorkingCopy(dir.Str(), 1);
  EXPECT_FALSE(map.Modified);
  EXPECT_EQ(map.ID, 1);
  // The cleared 20 x 15 map: each layer chunk holds 600 bytes, two for each of the 300 cells.
  const std::vector<uint8_t> want =
      Cat({kSignature, Hex("0B 01 00  47 84 58"), Repeat("00", 600), Hex("48 84 58"),
           Repeat("10 27", 300), Hex("51 01 00  5B 01 01  00")});
  EXPECT_EQ(ToHex(ReadFileBytes(dir.Str() + "Map0001.zmu")), ToHex(want));

  // Twice to the working copy and once to the project: three saves.
  map.SaveWorkingCopy(dir.Str(), 1);
  TZylMap other;
  other.LoadWorkingCopy(dir.Str(), 1);
  EXPECT_EQ(other.SaveCount, 2);
  std::filesystem::create_directory(dir.Path() / "proj");
  other.SaveToProject(dir.Str() + "proj/", 1);
  TZylMap back;
  back.LoadFromProject(dir.Str() + "proj/", 1);
  EXPECT_EQ(back.SaveCount, 3);
  // IDs are padded to at least four digits, and longer IDs are written in full.
  EXPECT_EQ(MapFileName(12345), "Map12345.zmu");
}

TEST(Map, FullMapRoundTripsByteForByte) {
  TTempDir dir;
  TZylMap map;
  map.SetWidth(500);
  map.SetHeight(500);
  map.TileSetID = 3;
  map.SetScrollType(stBoth);
  map.PanoramaUsed = 1;
  map.PanoramaName = "Sky";
  map.PanoramaSpeedH = -8;
  map.Lower.SetCell(499, 499, 5143);
  map.Upper.SetCell(0, 0, 10143);
  TZylEventItem *ev = map.Events.FindOrCreateItem(7);
  ev->X = 499;
  ev->Pages.Item(0)->Script.Insert(0, std::make_unique<TZylEventScriptLine>(10110, 0, "hi"));
  // Covers the largest size, a negative panorama speed, corner cells and an event with one script
  // line, so the file carries all of these fields.
  map.SaveToFile(dir.Str() + "a.zmu");
  const std::vector<uint8_t> bytes = ReadFileBytes(dir.Str() + "a.zmu");

  TZylMap back;
  back.LoadFromFile(dir.Str() + "a.zmu");
  EXPECT_EQ(back.Width, 500);
  EXPECT_EQ(back.Lower.GetCell(499, 499), 5143);
  EXPECT_EQ(back.Upper.GetCell(0, 0), 10143);
  EXPECT_TRUE(back.Lower.WrapX && back.Upper.WrapY);
  ASSERT_NE(back.Events.FindItem(7), nullptr);
  EXPECT_EQ(back.Events.FindItem(7)->Pages.Item(0)->Script.Line(0)->StrParam, "hi");
  // Writing the loaded map again gives exactly the file's bytes, so a load followed by a save
  // loses nothing.
  TMemoryStream again;
  back.WriteMapData(again);
  EXPECT_EQ(again.Bytes(), bytes);
  // Both layer chunks hold 500000 bytes: ID, then the length 9E C2 20.
  for (const char *head : {"47 9E C2 20", "48 9E C2 20"}) {
    const std::vector<uint8_t> h = Hex(head);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), h.begin(), h.end()), bytes.end()) << head;
  }
}

TEST(Map, LayersAlwaysMatchTheMapSize) {
  // strictFails marks records that strict mode rejects with a throw; width and height are what
  // both modes must end with.
  struct Case {
    const char *name;
    std::vector<uint8_t> record;
    bool strictFails;
    int32_t width, height;
  } cases[] = {
      // Width 30 but a 20 x 15 block: the layer is 30 x 15 of fill.
      {"block of another size", Cat({Hex("02 01 1E 47 84 58"), Repeat("01 00", 300), Hex("00")}),
       false, 30, 15},
      // No layer chunks at all: both layers at the stated size.
      {"no layer chunk", Hex("02 01 1E 03 01 28 00"), false, 30, 40},
      // Sizes no editor makes: damaged, the map keeps the cleared layers.
      {"negative width",
       Cat({Hex("02 05 8F FF FF FF 7F 47 84 58"), Repeat("01 00", 300), Hex("00")}), true, 20, 15},
      {"huge height", Hex("03 04 81 80 80 00 00"), true, 20, 15},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const std::string path = dir.Str() + "m.zmu";
    const std::vector<uint8_t> file = Cat({kSignature, c.record});
    WriteFileAtomic(path, file.data(), file.size());
    // Each record is loaded in both modes; a strict load that throws must still leave layers
    // matching the map's size.
    for (bool tolerant : {true, false}) {
      TTolerant mode(tolerant);
      TZylMap map;
      if (!tolerant && c.strictFails) {
        EXPECT_THROW(map.LoadFromFile(path), EStreamReadError);
      } else {
        map.LoadFromFile(path);
      }
      EXPECT_EQ(map.Width, c.width);
      EXPECT_EQ(map.Height, c.height);
      for (const TZylMapLayer *layer : {&map.Lower, &map.Upper}) {
        EXPECT_EQ(layer->Width(), c.width);
        EXPECT_EQ(layer->Height(), c.height);
        // The far corner must read as the fill value, since none of these records sets that cell.
        EXPECT_EQ(layer->GetCell(c.width - 1, c.height - 1), layer->FillValue);
      }
      // A later save writes exactly the cells the layers hold.
      TMemoryStream out;
      map.WriteMapData(out);
      TZylMap again;
      // Rewound before reading, since the write left the position at the end.
      out.SetPosition(0);
      again.ReadMapData(out);
      EXPECT_EQ(again.Lower.Cells(), map.Lower.Cells());
    }
  }
}

TEST(Map, MissingAndDamagedFiles) {
  TTempDir dir;
  const std::string missing = dir.Str() + "none.zmu";
  const std::string wrongSig = dir.Str() + "sig.zmu";
  const std::string cut = dir.Str() + "cut.zmu";
  WriteFileAtomic(wrongSig, std::string("\x0AZylMapTree\x00", 12));
  // A record cut short partway; the tolerant load below shows which values it keeps.
  const std::vector<uint8_t> cutBytes = Cat({kSignature, Hex("01 01 05 02 01 1E 51 05 03")});
  WriteFileAtomic(cut, cutBytes.data(), cutBytes.size());
  {
    TTolerant on(true);
    TZylMap map;
    map.TileSetID = 9;
    // A missing file in tolerant mode resets the map to its defaults, replacing tileset 9 with 1.
    map.LoadFromFile(missing);
    EXPECT_EQ(map.TileSetID, 1);
    EXPECT_EQ(map.Width, 20);
    // A wrong signature leaves the default width of 20.
    map.LoadFromFile(wrongSig);
    EXPECT_EQ(map.Width, 20);
    // A cut file keeps what was read before the cut.
    map.LoadFromFile(cut);
    EXPECT_EQ(map.TileSetID, 5);
    EXPECT_EQ(map.Width, 30);
    EXPECT_EQ(map.Lower.Width(), 30);
  }
  // Strict mode throws a file error for the missing file and a read error for bad contents.
  TTolerant off(false);
  TZylMap map;
  EXPECT_THROW(map.LoadFromFile(missing), EFileError);
  EXPECT_THROW(map.LoadFromFile(wrongSig), EStreamReadError);
  EXPECT_THROW(map.LoadFromFile(cut), EStreamReadError);
  // Even after the throws, the lower layer's width matches the map's width.
  EXPECT_EQ(map.Lower.Width(), map.Width);
}

TEST(MapLayer, GetCellWrapping) {
  // The argument is the fill value; a new layer is 20 x 15, since row 0 takes columns 0 to 19 and
  // row 15 is outside.
  TZylMapLayer layer(0);
  for (int x = 0; x < 20; ++x)
    layer.SetCell(x, 0, static_cast<uint16_t>(100 + x));
  layer.SetCell(20, 0, 1); // outside: ignored
  // Without wrapping, any cell outside the layer reads as -1.
  EXPECT_EQ(layer.GetCell(-1, 0), -1);
  EXPECT_EQ(layer.GetCell(20, 0), -1);
  layer.WrapX = true;
  // Wrapping takes the column modulo 20: -1 gives 19, 20 gives 0 and -41 gives 19, so 119, 100 and
  // 119.
  EXPECT_EQ(layer.GetCell(-1, 0), 119);
  EXPECT_EQ(layer.GetCell(20, 0), 100);
  EXPECT_EQ(layer.GetCell(-41, 0), 119);
  // WrapX does not affect rows: row 15 is still outside.
  EXPECT_EQ(layer.GetCell(0, 15), -1);
  layer.WrapY = true;
  // With WrapY, row -15 wraps to row 0, so (3,-15) reads 103.
  EXPECT_EQ(layer.GetCell(3, -15), 103);
  // An empty layer never loops and has no cells.
  layer.ResizeLayer(0, 0);
  EXPECT_EQ(layer.GetCell(-1, -1), -1);

  // Resizing keeps the shared top-left part and fills the rest.
  TZylMapLayer upper(10000);
  upper.SetCell(1, 1, 10005);
  // Resizing to 2 x 30 keeps (1,1) and fills the new rows with 10000, for 60 cells in all.
  upper.ResizeLayer(2, 30);
  EXPECT_EQ(upper.GetCell(1, 1), 10005);
  EXPECT_EQ(upper.GetCell(1, 29), 10000);
  EXPECT_EQ(upper.Cells().size(), 60u);
}

TEST(Map, ShiftMovesCellsAndEventsCyclically) {
  TZylMap map;
  map.Lower.SetCell(0, 0, 5000);
  map.Lower.SetCell(19, 0, 5019);
  map.Upper.SetCell(0, 14, 10001);
  map.Events.FindOrCreateItem(1)->X = 18;
  map.Events.FindItem(1)->Y = 4;
  map.Events.FindOrCreateItem(2)->X = 5;
  // The shift by (3,1) wraps round the 20 x 15 map: (0,0) goes to (3,1), (19,0) to (2,1), (0,14)
  // to (3,0), and the event at (18,4) to (1,5).
  map.ShiftMap(3, 1);
  EXPECT_EQ(map.Lower.GetCell(3, 1), 5000);
  EXPECT_EQ(map.Lower.GetCell(2, 1), 5019);
  EXPECT_EQ(map.Upper.GetCell(3, 0), 10001);
  EXPECT_EQ(map.Events.FindItem(1)->X, 1);
  EXPECT_EQ(map.Events.FindItem(1)->Y, 5);
  EXPECT_FALSE(map.Lower.WrapX); // the map's own wrap flags are untouched

  struct Case {
    int32_t dx, x0, want;
  } cases[] = {{-7, 5, 18}, {-20, 5, 5}, {20, 5, 5}, {0, 19, 19}};
  // Per row: shift, start X and expected X; -7 from 5 wraps to 18, and a shift of the full width
  // of 20 either way leaves X alone.
  for (const auto &c : cases) {
    TZylMap m;
    m.Events.FindOrCreateItem(1)->X = c.x0;
    m.ShiftMap(c.dx, 0);
    EXPECT_EQ(m.Events.FindItem(1)->X, c.want) << c.dx;
  }

  TZylMap none;
  // ResetToNoMap leaves layers with no cells, so the shift has nothing to wrap.
  none.ResetToNoMap();
  none.ShiftMap(1, 1); // nothing to move, and no loop
  EXPECT_EQ(none.Lower.Cells().size(), 0u);
}
