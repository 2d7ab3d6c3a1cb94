#pragma once
// The skill and item pages' rules without a window: which groups a skill or
// item type shows, the use message presets, and the clock of the battle
// animation preview both pages share.
#include <cstdint>
#include <string>

namespace skill_item_edit {

// Byte limits of the skill's message fields.
constexpr size_t kUseMessage1Bytes = 30;
constexpr size_t kUseMessage2Bytes = 50;

// Text cut to at most maxBytes bytes without splitting a double-byte
// character.
std::string CutSjis(const std::string &text, size_t maxBytes);

enum TPreset { presetCast, presetRelease, presetUse };
// Use message 1 for a preset: "は", the name, the verb, and "！" when the
// name has at most 18 bytes; cut to the field's limit.
std::string SkillMessagePreset(const std::string &name, TPreset preset);

struct TSkillGroups {
  bool Normal = false;     // scope, effect, parameters, conditions, attributes...
  bool Sound = false;      // "効果音"
  bool UseMessage = false; // "使用時メッセージ"
  bool Switch = false;     // "使用可能な場面" and "ONにするスイッチ"
};
TSkillGroups SkillGroupsFor(int skillType);
// Scopes 2 to 4 aim at allies: the captions read raise, cure, defend.
inline bool ScopeAimsAtAllies(int scope) {
  return scope >= 2 && scope <= 4;
}

struct TItemGroups {
  bool Uses = false;
  bool Actors = false;
  bool ActorsEquip = false; // "装備可能な主人公" rather than "使用可能な主人公"
  bool ParamChange = false; // "能力値変化量"
  bool Weapon = false;
  bool Armor = false;
  bool AttribCond = false; // attributes, conditions and their probability
  bool Medicine = false;
  bool Book = false;
  bool Seed = false;
  bool Special = false;
  bool Switch = false;
};
TItemGroups ItemGroupsFor(int itemType);

// An animation reference beyond the table is set to 1 when a record is
// shown; IDs below 1 show nothing and stay.
inline bool FixAnimationRef(int32_t &id, int count) {
  if (id <= count)
    return false;
  id = 1;
  return true;
}

// The preview's frame index, advanced from a millisecond clock: one frame
// per 33 ms, then a pause of clamp(frames, 5, 20) frames, then again.
class TPreviewClock {
public:
  static constexpr int kFrameMs = 33;
  // The index starts at -pauseFrames (a wait before frame 0).
  void Restart(int64_t now, int pauseFrames);
  // Advances to now; returns the index.
  int Tick(int64_t now, int frameCount);
  int Index() const { return index_; }

private:
  int64_t start_ = 0;
  int index_ = 0;
};

} // namespace skill_item_edit
