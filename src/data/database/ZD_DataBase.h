#pragma once
// The game database: fifteen tables in one file, TAV_RT.zdb.
//
// File: the counted string "ZylDataBase", then one chunk per table (ID,
// payload length, payload) in ascending ID order 11..25, nothing after. A
// list table's payload is its list encoding, a single table's its record.
//
// Adding a table whose record class now exists (say TZylPlayer):
//   1. include its unit, add a member `std::unique_ptr<TZylPlayer> player_`
//      and an accessor `TZylPlayer &Player()`;
//   2. in the constructor, create it and put `player_.get()` into its row
//      of `tables_` (List for a list table, Record for a single one).
// Reset, reading, writing and dumping all walk `tables_`. A row without a
// List or Record keeps its chunk as raw bytes and writes them back as read,
// so tables whose classes do not exist yet survive a load and a save.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "data/database/ZD_RankArray.h"
#include "data/database/ZD_Animation.h"
#include "data/database/ZD_Attrib.h"
#include "data/database/ZD_ChipSet.h"
#include "data/database/ZD_CmnEvent.h"
#include "data/database/ZD_Ground.h"
#include "data/database/ZD_Item.h"
#include "data/database/ZD_MonGroup.h"
#include "data/database/ZD_Monster.h"
#include "data/database/ZD_Player.h"
#include "data/database/ZD_Skill.h"
#include "data/database/ZD_Status.h"
#include "data/database/ZD_Switch.h"
#include "data/database/ZD_System.h"
#include "data/database/ZD_Variable.h"
#include "data/database/ZD_Vocabulary.h"

// Table chunk IDs, in file order.
enum TZylTableID : int32_t {
  tidPlayer = 11,
  tidSkill = 12,
  tidItem = 13,
  tidMonster = 14,
  tidMonGroup = 15,
  tidGround = 16,
  tidAttrib = 17,
  tidStatus = 18,
  tidAnimation = 19,
  tidChipSet = 20,
  tidVocabulary = 21,
  tidSystem = 22,
  tidSwitch = 23,
  tidVariable = 24,
  tidCommonEvent = 25,
};

struct TZylDataBaseTable {
  int32_t ChunkID = 0;
  const char *Name = ""; // for dumps
  bool IsList = true;
  TCatalog *List = nullptr;
  TCatalogBaseItem *Record = nullptr;
  // The payload as read, while the table has no class here.
  std::vector<uint8_t> Raw;
};

class TZylDataBase {
public:
  static constexpr const char *kSignature = "ZylDataBase";
  static constexpr const char *kFileName = "TAV_RT.zdb";
  // Beside a file that could not be read whole, made before it is replaced.
  static constexpr const char *kBackupSuffix = ".bak";

  TZylDataBase();
  ~TZylDataBase();
  TZylDataBase(const TZylDataBase &) = delete;
  TZylDataBase &operator=(const TZylDataBase &) = delete;

  // One record with ID 1 in every list table, defaults in the single ones;
  // forgets which file was last read or written.
  void Reset();

  // Raises the stream read error on a wrong signature or damaged data;
  // tables read before the failure keep what was read.
  void ReadStream(TStream &stream);
  void WriteStream(TStream &stream) const;

  // Never raises. A file other than the one last read or written (told by
  // its content) resets the tables first, so tables it lacks fall back to
  // their defaults; the same file again keeps what memory holds for them.
  void LoadFromFile(const std::string &path);
  // Raises EFileError when the file (or the backup of a damaged one) cannot
  // be written. Before replacing a file that the last read found damaged,
  // keeps it as path + ".bak".
  void SaveToFile(const std::string &path);
  // projectPath is the project folder with its trailing '/'.
  void LoadFromProject(const std::string &projectPath);
  void SaveToProject(const std::string &projectPath);

  // Whether the last LoadFromFile found the file damaged or cut short
  // (a missing file is not damage).
  bool LastReadDamaged() const { return damaged_; }
  // True once after each damaged read, so the editor tells the user once.
  bool TakeDamageNotice();

  const std::vector<TZylDataBaseTable> &Tables() const { return tables_; }
  // Record counts that rank and flag arrays are cut against.
  int32_t TableCount(TZylTable table) const;
  const TZylDataBaseTable *FindTable(int32_t chunkID) const;

  TZylPlayer &Player() const { return *player_; }
  TZylSkill &Skill() const { return *skill_; }
  TZylItem &Item() const { return *item_; }
  TZylMonster &Monster() const { return *monster_; }
  TZylMonGroup &MonGroup() const { return *monGroup_; }
  TZylVocabulary &Vocabulary() const { return *vocabulary_; }
  TZylSystem &System() const { return *system_; }
  TZylGround &Ground() const { return *ground_; }
  TZylAttrib &Attrib() const { return *attrib_; }
  TZylStatus &Status() const { return *status_; }
  TZylAnimation &Animation() const { return *animation_; }
  TZylChipSet &ChipSet() const { return *chipSet_; }
  TZylSwitch &Switch() const { return *switch_; }
  TZylVariable &Variable() const { return *variable_; }
  TZylCommonEvent &CommonEvent() const { return *commonEvent_; }

private:
  struct TDigest {
    bool Valid = false;
    uint64_t Size = 0;
    uint32_t Crc = 0;
    uint32_t Adler = 0;
    bool operator==(const TDigest &) const = default;
  };
  static TDigest DigestOf(const std::vector<uint8_t> &bytes);

  TZylDataBaseTable *TableOf(int32_t chunkID);
  static void ResetTable(TZylDataBaseTable &table);

  std::unique_ptr<TZylPlayer> player_;
  std::unique_ptr<TZylSkill> skill_;
  std::unique_ptr<TZylItem> item_;
  std::unique_ptr<TZylMonster> monster_;
  std::unique_ptr<TZylMonGroup> monGroup_;
  std::unique_ptr<TZylVocabulary> vocabulary_;
  std::unique_ptr<TZylSystem> system_;
  std::unique_ptr<TZylGround> ground_;
  std::unique_ptr<TZylAttrib> attrib_;
  std::unique_ptr<TZylStatus> status_;
  std::unique_ptr<TZylAnimation> animation_;
  std::unique_ptr<TZylChipSet> chipSet_;
  std::unique_ptr<TZylSwitch> switch_;
  std::unique_ptr<TZylVariable> variable_;
  std::unique_ptr<TZylCommonEvent> commonEvent_;
  std::vector<TZylDataBaseTable> tables_;

  TDigest last_;              // the file last read or written
  bool damaged_ = false;      // the last read could not read the file whole
  bool damageNotice_ = false; // not yet taken by the editor
  std::string backupPending_; // damaged file not yet kept beside itself
};

// The one database of the running editor.
TZylDataBase &ZylDataBase();
