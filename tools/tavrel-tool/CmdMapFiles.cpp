// dump and resave for map units (Map%.4d.zmu) and map trees (TAV_RT.zmt).
// Loading is strict here: a damaged file is an error, never a partial map.
#include "Json.h"
#include "RecordJson.h"
#include "ToolCommands.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"

namespace {

// The signature in the output is the known constant, not text read from the file; ReadMapData
// throwing ends the dump with no partial output.
std::string DumpMap(const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  TZylMap map;
  map.ReadMapData(m);
  TJsonWriter w;
  w.BeginObject().Key("signature").Utf8(kMapUnitSignature).Key("map");
  WriteRecordJson(w, map);
  w.EndObject();
  return w.Take();
}

// Reads and writes straight back with no adjustments, unlike the database resave.
std::vector<uint8_t> ResaveMap(const std::vector<uint8_t> &bytes) {
  TMemoryStream in(bytes);
  TZylMap map;
  map.ReadMapData(in);
  TMemoryStream out;
  map.WriteMapData(out);
  return out.TakeBytes();
}

// Writes the tree items, then their order, the current map ID and the start positions.
std::string DumpTree(const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  TZylMapTree tree;
  tree.ReadTreeData(m);
  TJsonWriter w;
  w.BeginObject().Key("signature").Utf8(kMapTreeSignature).Key("items");
  WriteListJson(w, tree);
  w.Key("order").BeginArray();
  for (int32_t id : tree.Order)
    w.Int(id);
  w.EndArray().Key("currentMap").Int(tree.CurrentMap).Key("startPositions");
  WriteRecordJson(w, tree.StartPositions);
  w.EndObject();
  return w.Take();
}

std::vector<uint8_t> ResaveTree(const std::vector<uint8_t> &bytes) {
  TMemoryStream in(bytes);
  TZylMapTree tree;
  tree.ReadTreeData(in);
  TMemoryStream out;
  tree.WriteTreeData(out);
  return out.TakeBytes();
}

// Registered by signature, so FindFileKind sends map units and map trees to these functions.
TFileKindRegistrar mapKind({kMapUnitSignature, "map unit", DumpMap, ResaveMap});
TFileKindRegistrar treeKind({kMapTreeSignature, "map tree", DumpTree, ResaveTree});

} // namespace
