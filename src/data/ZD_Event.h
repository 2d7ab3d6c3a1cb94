#pragma once
// Event data: the event script (lines of code, indent, one string and
// integer parameters), the start condition of a page, the page itself, map
// events and their lists. Every record that carries a script derives from
// TZylBaseEventPageItem, which keeps the stored bytes (ScriptData) and the
// parsed lines (Script) in step: parsed after load and clear, encoded
// before save.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "data/ZD_MoveRoute.h"

// One line of a script. Reading a parameter past the count gives 0 and
// writing one is ignored, so short lines are always safe to look at.
class TZylEventScriptLine {
public:
  TZylEventScriptLine() = default;
  TZylEventScriptLine(int32_t code, int32_t indent, std::string str = {},
                      std::vector<int32_t> params = {})
      : Code(code), Indent(indent), StrParam(std::move(str)), Params(std::move(params)) {}

  void Assign(const TZylEventScriptLine &source) { *this = source; }
  int ParamCount() const { return static_cast<int>(Params.size()); }
  // Keeps the values below n; new entries are 0.
  void SetParamCount(int n) { Params.resize(static_cast<size_t>(n < 0 ? 0 : n), 0); }
  int32_t GetParam(int i) const {
    return i >= 0 && i < ParamCount() ? Params[static_cast<size_t>(i)] : 0;
  }
  void SetParam(int i, int32_t value) {
    if (i >= 0 && i < ParamCount())
      Params[static_cast<size_t>(i)] = value;
  }

  // One encoded line: code, indent, string (length and bytes), parameter
  // count and parameters, each a compressed integer.
  void LoadFrom(TStream &stream);
  void SaveTo(TStream &stream) const;

  bool operator==(const TZylEventScriptLine &) const = default;

  int32_t Code = 0;
  int32_t Indent = 0;
  std::string StrParam;
  std::vector<int32_t> Params;
};

// Codes of the lines every script and block structure relies on.
enum TZylScriptCode : int32_t {
  scEndOfScript = 0,
  scEndOfBody = 10,
  scFirstSubLine = 20000,
};

// An owning list of lines. A complete script ends with one line of code 0.
// Lines are held by value: a pointer from Line stays valid only until the
// list changes.
class TZylEventScriptList {
public:
  int Count() const { return static_cast<int>(lines_.size()); }
  // Line i (0-based), or nullptr outside the list.
  TZylEventScriptLine *Line(int i) const {
    return i >= 0 && i < Count()
               ? const_cast<TZylEventScriptLine *>(&lines_[static_cast<size_t>(i)])
               : nullptr;
  }
  void Add(std::unique_ptr<TZylEventScriptLine> line) { lines_.push_back(std::move(*line)); }
  void Add(TZylEventScriptLine line) { lines_.push_back(std::move(line)); }
  // i is clamped to 0..Count.
  void Insert(int i, std::unique_ptr<TZylEventScriptLine> line);
  void Delete(int i);
  void Clear() { lines_.clear(); }
  void Assign(const TZylEventScriptList &source) { lines_ = source.lines_; }
  // Clears, then adds the single end-of-script line.
  void ResetToEndLine();

  // Inserts copies of source's lines at position, re-based to the indent of
  // the line now at position (the last line when position == Count) plus
  // extraIndent, keeping their nesting. A position beyond Count or an
  // empty source is a programming error (EZylError naming ZD_Event).
  void InsertCopies(int position, const TZylEventScriptList &source, int32_t extraIndent);

  // Clears, then reads lines until the stream ends. A line cut short raises
  // the stream read error.
  void LoadFrom(TStream &stream);
  void SaveTo(TStream &stream) const;
  std::vector<uint8_t> Encode() const;
  void Decode(const uint8_t *data, size_t size);
  void Decode(const std::vector<uint8_t> &bytes) { Decode(bytes.data(), bytes.size()); }

private:
  std::vector<TZylEventScriptLine> lines_;
};

// When an event page may appear.
enum TZylConditionFlag : uint8_t {
  ecSwitchA = 0x01,
  ecSwitchB = 0x02,
  ecVariable = 0x04,
  ecItem = 0x08,
  ecActor = 0x10,
  ecTimer = 0x20,
};

class TZylEventCondition : public TCatalogBaseItem {
public:
  TZylEventCondition() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 8; }
  const char *ChunkName(int32_t id) const override;

  uint8_t Flags = 0;
  int32_t SwitchAId = 1;
  int32_t SwitchBId = 1;
  int32_t VariableId = 1;
  int32_t VariableValue = 0;
  int32_t ItemId = 1;
  int32_t ActorId = 1; // written unless 0, so actor 1 is stored and 0 reads back as 1
  int32_t TimerSeconds = 0;
};

// Base of every record that carries a script (map event pages, common
// events, troop battle event pages). Subclasses describe ScriptSize (an
// integer, default 0) and ScriptData (a dynamic block) under their own
// chunk IDs, and their Clear ends by calling this Clear.
class TZylBaseEventPageItem : public TCatalogItem {
public:
  explicit TZylBaseEventPageItem(int32_t id);
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  void SaveToStream(TStream &stream) const override;

  // ScriptData to Script. The bytes are taken as they stand; ScriptSize
  // follows them (a size chunk that disagrees is not trusted).
  void ParseScript();
  // Script to ScriptData and ScriptSize.
  void EncodeScript() const;

  // The stored form; refreshed from Script by every save.
  mutable int32_t ScriptSize = 4;
  mutable std::vector<uint8_t> ScriptData;
  TZylEventScriptList Script;
};

enum TZylEventDirection : uint8_t { edUp = 0, edRight = 1, edDown = 2, edLeft = 3 };
enum TZylMoveType : uint8_t {
  mtStay = 0,
  mtRandom,
  mtVertical,
  mtHorizontal,
  mtApproach,
  mtFlee,
  mtCustomRoute
};
enum TZylEventTrigger : uint8_t { etActionKey = 0, etHeroTouch, etEventTouch, etAuto, etParallel };

// A map event page; its ID is the page number from 1.
class TZylEventPageItem : public TZylBaseEventPageItem {
public:
  explicit TZylEventPageItem(int32_t id) : TZylBaseEventPageItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 52; }
  const char *ChunkName(int32_t id) const override;

  TZylEventCondition Condition;
  std::string CharSetName; // empty: the graphic is upper tile 10000 + CharIndex
  int32_t CharIndex = 0;
  uint8_t Direction = edDown;
  int32_t Pattern = 1;
  uint8_t Translucent = 0;
  uint8_t MoveType = mtStay;
  int32_t MoveFrequency = 3;
  uint8_t Trigger = etActionKey;
  uint8_t Priority = 0;
  uint8_t NoOverlap = 0;
  uint8_t AnimationType = 0;
  int32_t MoveSpeed = 3;
  TZylMoveRoute MoveRoute;
};

class TZylEventPage : public TCatalogOf<TZylEventPageItem> {
protected:
  // The event editor shows at most 100 pages; a file with more is damaged.
  int32_t LoadLimit() const override { return 100; }
};

// A map event; its ID is the event ID (1..5000). Clearing leaves page 1.
class TZylEventItem : public TCatalogItem {
public:
  explicit TZylEventItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 5; }
  const char *ChunkName(int32_t id) const override;

  int32_t X = 0;
  int32_t Y = 0;
  TZylEventPage Pages;
};

class TZylEvent : public TCatalogOf<TZylEventItem> {
protected:
  // A damaged map keeps every event read whole (tolerant mode).
  bool KeepPartialLoad() const override;
};
