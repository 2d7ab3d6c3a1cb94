/*
 * Turns catalog records into JSON without knowing their types. Each record is asked to describe
 * field IDs 1 to 999, and every field it reports is written according to its kind. WriteFields,
 * WriteRecordJson and WriteListJson call one another, so nested lists and records come out as
 * nested JSON. An event page's script block is decoded into lines, and every other block is shown
 * as hex.
 */
#include "RecordJson.h"

#include <string>

#include "core/ZylError.h"
#include "data/ZD_Event.h"

namespace {

// A script as its lines: code, indent, string, parameters. Bytes that do
// not parse as lines stay hex, with the reason.
void WriteScriptJson(TJsonWriter &w, const std::vector<uint8_t> &bytes) {
  TZylEventScriptList script;
  try {
    // If decoding fails, the field becomes an object holding the error text and the raw bytes, and
    // the rest of the dump goes on.
    script.Decode(bytes);
  } catch (const EZylError &e) {
    w.BeginObject().Key("damaged").Utf8(e.what()).Key("bytes").Hex(bytes.data(), bytes.size());
    w.EndObject();
    return;
  }
  w.BeginArray();
  for (int i = 0; i < script.Count(); ++i) {
    const TZylEventScriptLine &line = *script.Line(i);
    w.BeginObject().Key("code").Int(line.Code).Key("indent").Int(line.Indent);
    if (!line.StrParam.empty())
      w.Key("str").Sjis(line.StrParam);
    w.Key("params").BeginArray();
    for (int32_t v : line.Params)
      w.Int(v);
    w.EndArray().EndObject();
  }
  w.EndArray();
}

void WriteFields(TJsonWriter &w, const TCatalogBaseItem &record) {
  // DescribeField is not const, so the record is cast to allow the call.
  auto &rec = const_cast<TCatalogBaseItem &>(record); // describing only reads here
  // Any ID the record does not describe comes back as ckNone and is skipped. Fields without a
  // chunk name are keyed by number, for example "chunk12".
  for (int32_t id = 1; id <= 999; ++id) {
    TCatalogVarData d;
    rec.DescribeField(id, d, false);
    if (d.Kind == ckNone)
      continue;
    const char *name = record.ChunkName(id);
    w.Key(name ? std::string(name) : "chunk" + std::to_string(id));
    switch (d.Kind) {
    case ckInteger: w.Int(*static_cast<const int32_t *>(d.Data)); break;
    case ckByte: w.Int(*static_cast<const uint8_t *>(d.Data)); break;
    case ckReal: w.Double(*static_cast<const double *>(d.Data)); break;
    case ckString: w.Sjis(*static_cast<const std::string *>(d.Data)); break;
    case ckFixedBlock: w.Hex(static_cast<const uint8_t *>(d.Data), static_cast<size_t>(d.Size)); break;
    case ckDynamicBlock: {
      const auto &v = *static_cast<const std::vector<uint8_t> *>(d.Data);
      // A block is decoded as a script only if it is this page's own ScriptData, checked by
      // address. Other dynamic blocks on a page stay hex.
      const auto *page = dynamic_cast<const TZylBaseEventPageItem *>(&record);
      if (page && &page->ScriptData == &v)
        WriteScriptJson(w, v);
      else
        w.Hex(v.data(), v.size());
      break;
    }
    case ckList: WriteListJson(w, *static_cast<const TCatalog *>(d.Data)); break;
    case ckRecord: WriteRecordJson(w, *static_cast<const TCatalogBaseItem *>(d.Data)); break;
    default: w.Null(); break;
    }
  }
}

} // namespace

void WriteRecordJson(TJsonWriter &w, const TCatalogBaseItem &record) {
  w.BeginObject();
  WriteFields(w, record);
  w.EndObject();
}

void WriteListJson(TJsonWriter &w, const TCatalog &list) {
  w.BeginArray();
  for (int i = 0; i < list.Count(); ++i) {
    const TCatalogItem *item = list.Items(i);
    // Each list item starts with its catalog ID, ahead of the fields the item describes.
    w.BeginObject().Key("id").Int(item->ID);
    WriteFields(w, *item);
    w.EndObject();
  }
  w.EndArray();
}
