// dump and resave: the data files. Known kinds are shown field by field;
// any file as a raw chunk tree on request (--chunks).
#include <cstdio>

#include "Json.h"
#include "ToolCommands.h"
#include "core/AtomicFile.h"
#include "core/StreamUtils.h"

namespace {

bool LooksLikeRecord(const uint8_t *p, size_t n, int depth);

// A payload is shown as nested chunks when it parses whole as a record,
// else as bytes (and as text when it is printable).
void DumpPayload(TJsonWriter &w, const uint8_t *p, size_t n, int depth);

bool LooksLikeRecord(const uint8_t *p, size_t n, int depth) {
  if (depth > 16 || n == 0)
    return false;
  TMemoryStream m(p, n);
  try {
    for (;;) {
      const int32_t id = ReadBerInt(m);
      if (id == 0)
        return m.Remaining() == 0;
      if (id < 0)
        return false;
      const uint32_t len = ReadBerCount(m);
      m.SetPosition(m.Position() + len);
    }
  } catch (const EStreamReadError &) {
    return false;
  }
}

void DumpRecord(TJsonWriter &w, const uint8_t *p, size_t n, int depth) {
  TMemoryStream m(p, n);
  w.BeginArray();
  for (;;) {
    const int32_t id = ReadBerInt(m);
    if (id == 0)
      break;
    const uint32_t len = ReadBerCount(m);
    const uint8_t *payload = p + m.Position();
    w.BeginObject().Key("id").Int(id).Key("length").Int(len).Key("payload");
    DumpPayload(w, payload, len, depth + 1);
    w.EndObject();
    m.SetPosition(m.Position() + len);
  }
  w.EndArray();
}

void DumpPayload(TJsonWriter &w, const uint8_t *p, size_t n, int depth) {
  if (n > 1 && LooksLikeRecord(p, n, depth)) {
    DumpRecord(w, p, n, depth);
    return;
  }
  w.BeginObject().Key("bytes").Hex(p, n);
  if (n > 0 && n <= 5 && (p[n - 1] & 0x80) == 0) {
    TMemoryStream m(p, n);
    const int32_t v = ReadBerInt(m);
    if (m.Remaining() == 0)
      w.Key("int").Int(v);
  }
  bool text = n > 0;
  for (size_t i = 0; i < n && text; ++i)
    text = p[i] >= 0x20 && p[i] != 0x7F;
  if (text)
    w.Key("text").Sjis(std::string_view(reinterpret_cast<const char *>(p), n));
  w.EndObject();
}

std::string GenericDump(const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  std::string signature;
  TJsonWriter w;
  w.BeginObject().Key("signature");
  try {
    ReadBerString(m, signature);
    w.Sjis(signature);
  } catch (const EStreamReadError &) {
    m.SetPosition(0); // no counted string in front: all of it is chunks
    w.Null();
  }
  w.Key("chunks");
  const size_t start = static_cast<size_t>(m.Position());
  const uint8_t *rest = bytes.data() + start;
  const size_t n = bytes.size() - start;
  if (LooksLikeRecord(rest, n, 0))
    DumpRecord(w, rest, n, 0);
  else
    w.Null().Key("rest").Hex(rest, n);
  w.EndObject();
  return w.Take();
}

int Dump(const std::vector<std::string> &args) {
  const bool chunks = !args.empty() && args[0] == "--chunks";
  if (args.size() != (chunks ? 2u : 1u))
    throw TToolError{"usage: tavrel-tool dump [--chunks] FILE"};
  const std::string &path = args.back();
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  // Only a file of a known kind is dumped as such; anything else is refused
  // unless the raw chunk view is asked for.
  const TFileKind *kind = chunks ? nullptr : FindFileKind(bytes);
  if (!kind && !chunks)
    throw TToolError{"not a database, map tree or map unit: " + path +
                     " (--chunks shows its raw chunks)"};
  auto print = [](const std::string &json) {
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
  };
  try {
    print(kind ? kind->Dump(bytes) : GenericDump(bytes));
  } catch (const TPartialDump &partial) {
    print(partial.Json);
    std::fflush(stdout);
    throw TToolError{partial.Message};
  }
  return 0;
}

int Resave(const std::vector<std::string> &args) {
  if (args.size() != 2)
    throw TToolError{"usage: tavrel-tool resave IN OUT"};
  const std::vector<uint8_t> bytes = ReadFileBytes(args[0]);
  const TFileKind *kind = FindFileKind(bytes);
  if (!kind || !kind->Resave)
    throw TToolError{"not a data file this tool can load: " + args[0]};
  const std::vector<uint8_t> out = kind->Resave(bytes);
  WriteFileAtomic(args[1], out.data(), out.size());
  return 0;
}

TToolRegistrar dumpCmd({"dump", "[--chunks] FILE",
                        "prints a data file as JSON (--chunks: the raw chunk tree of any file)",
                        Dump});
TToolRegistrar resaveCmd({"resave", "IN OUT", "loads a data file and saves it again", Resave});

} // namespace
