/*
 * Helpers for the skill and item pages: cutting Shift-JIS text at character boundaries, building
 * the use message from a preset verb, and choosing which control groups a skill or item type
 * shows. TPreviewClock turns elapsed milliseconds into an animation frame index, with a negative
 * index during the pause given to Restart and a pause after each cycle before it starts again.
 */
#include "data/database/SkillItemEdit.h"

#include <algorithm>

#include "core/SjisText.h"

namespace skill_item_edit {

std::string CutSjis(const std::string &text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size()) {
    // A lead byte with no byte after it counts as a single byte.
    const size_t step =
        IsSjisLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + step > maxBytes)
      break;
    end += step;
  }
  return text.substr(0, end);
}

std::string SkillMessagePreset(const std::string &name, TPreset preset) {
  static const char *const verbs[] = {"を唱えた", "を放った", "を使った"};
  std::string text = Sjis("は") + name + Sjis(verbs[preset]);
  // The full-width mark is added only for names of up to 18 bytes; the result is cut to
  // kUseMessage1Bytes either way.
  if (name.size() <= 18)
    text += Sjis("！");
  return CutSjis(text, kUseMessage1Bytes);
}

TSkillGroups SkillGroupsFor(int skillType) {
  TSkillGroups g;
  g.Normal = skillType == 0;
  g.Sound = skillType >= 1 && skillType <= 3;
  g.UseMessage = skillType == 0 || skillType == 3;
  g.Switch = skillType == 3;
  return g;
}

TItemGroups ItemGroupsFor(int t) {
  TItemGroups g;
  const bool equipment = t >= 1 && t <= 5;
  g.Uses = t >= 6 && t <= 10;
  g.Actors = t != 0 && t != 10;
  g.ActorsEquip = equipment;
  g.ParamChange = equipment;
  g.Weapon = t == 1;
  g.Armor = t >= 2 && t <= 5;
  g.AttribCond = equipment;
  g.Medicine = t == 6;
  g.Book = t == 7;
  g.Seed = t == 8;
  g.Special = t == 9;
  g.Switch = t == 10;
  return g;
}

namespace {
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // Rounds toward negative infinity, so -1 divided by a positive divisor gives -1, not 0, and time
  // before the start counts as negative frames.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

void TPreviewClock::Restart(int64_t now, int pauseFrames) {
  start_ = now + static_cast<int64_t>(pauseFrames) * kFrameMs;
  index_ = -pauseFrames;
}

int TPreviewClock::Tick(int64_t now, int frameCount) {
  const int64_t index = FloorDiv(now - start_, kFrameMs);
  // A cycle lasts the frame count plus a pause equal to that count kept to 5..20. For example, 8
  // frames restart at index 16.
  const int limit = std::max(frameCount, 0) + std::clamp(frameCount, 5, 20);
  if (index >= limit) {
    start_ = now;
    index_ = 0;
  } else {
    // Before the start, the index is negative, and it is held at no lower than -1000000.
    index_ = static_cast<int>(std::max<int64_t>(index, -1000000));
  }
  return index_;
}

} // namespace skill_item_edit
