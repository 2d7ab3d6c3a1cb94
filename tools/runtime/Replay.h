#pragma once
// Driving the game from a file of held keys, and the state report written
// at exit: what checks and tests read.
#include <cstdint>
#include <string>
#include <vector>

class TGame;

// Lines "FRAME KEYS": from that frame on the held keys are KEYS, a
// comma-separated subset of up,down,left,right,ok,cancel, or "-" for none.
// Empty lines and lines starting with '#' are skipped.
class TReplay {
public:
  // Returns "" or what is wrong with the text (with its line number).
  std::string Parse(const std::string &text);
  // The keys held at frame (0-based).
  uint8_t KeysAt(int64_t frame) const;
  // The last frame the file names.
  int64_t LastFrame() const { return changes_.empty() ? 0 : changes_.back().first; }

private:
  std::vector<std::pair<int64_t, uint8_t>> changes_;
};

// {"frame": N, "map": ID, "x": X, "y": Y, "direction": D, "switches": [...],
//  "variables": {"ID": value, ...}, "messages": [...], "choices": [...]}
std::string GameStateJson(TGame &game);
