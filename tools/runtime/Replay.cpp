/*
 * Parses replay text into a list of (frame, keys) changes kept in frame order, which KeysAt then
 * searches, and renders the game's state as a single JSON line. Parse rebuilds the list from
 * scratch on each call. JsonString escapes the shown message texts for that report.
 */
#include "Replay.h"

#include <algorithm>
#include <sstream>

#include "Game.h"

namespace {

std::string JsonString(const std::string &s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
  }
  return out + "\"";
}

} // namespace

std::string TReplay::Parse(const std::string &text) {
  // Cleared first; when a line fails, the changes from the lines before it stay in the list.
  changes_.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Strips the carriage return left by files with CRLF line ends.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::istringstream words(line);
    std::string frameText, keysText, extra;
    // A blank line has no first word; only a line whose first word starts with '#' counts as a
    // comment.
    if (!(words >> frameText) || frameText[0] == '#')
      continue;
    const std::string where = "replay line " + std::to_string(number) + ": ";
    // Exactly two words: a missing or third word is an error.
    if (!(words >> keysText) || (words >> extra))
      return where + "expected FRAME KEYS";
    // Twelve digits at most keeps std::stoll in range, and a sign is rejected as a non-digit.
    if (frameText.size() > 12 || !std::all_of(frameText.begin(), frameText.end(),
                                              [](char c) { return c >= '0' && c <= '9'; }))
      return where + "the frame is not a number";
    const int64_t frame = std::stoll(frameText);
    // Equal frames are allowed; KeysAt then uses the later line because it keeps the last entry at
    // or before the frame.
    if (!changes_.empty() && frame < changes_.back().first)
      return where + "frames must not go back";
    uint8_t keys = 0;
    if (keysText != "-") {
      std::istringstream names(keysText);
      std::string name;
      // Names are split on commas; a repeated name is harmless because the bits are ORed, but an
      // empty name between two commas is reported as an unknown key.
      while (std::getline(names, name, ',')) {
        static const std::pair<const char *, uint8_t> kNames[] = {
            {"up", gkUp},       {"down", gkDown}, {"left", gkLeft},
            {"right", gkRight}, {"ok", gkOk},     {"cancel", gkCancel}};
        const auto it = std::find_if(std::begin(kNames), std::end(kNames),
                                     [&](const auto &k) { return name == k.first; });
        if (it == std::end(kNames))
          return where + "unknown key \"" + name + "\"";
        keys |= it->second;
      }
    }
    changes_.emplace_back(frame, keys);
  }
  return {};
}

// Scans in frame order and keeps the last change at or before frame. With changes (0, ok) and (10,
// none), frame 5 gives ok and frame 10 gives 0; any frame before the first change gives 0.
uint8_t TReplay::KeysAt(int64_t frame) const {
  uint8_t keys = 0;
  for (const auto &[from, k] : changes_) {
    if (from > frame)
      break;
    keys = k;
  }
  return keys;
}

// Lists switches that are on in ascending id order, and only variables that are not zero.
std::string GameStateJson(TGame &game) {
  std::string s = "{\"frame\": " + std::to_string(game.Frame());
  s += ", \"map\": " + std::to_string(game.MapID());
  s += ", \"x\": " + std::to_string(game.Hero.X);
  s += ", \"y\": " + std::to_string(game.Hero.Y);
  s += ", \"direction\": " + std::to_string(game.Hero.Direction);
  s += ", \"switches\": [";
  bool first = true;
  for (int32_t id = 1; id <= TGame::kMaxSwitch; ++id)
    if (game.Switch(id)) {
      s += (first ? "" : ", ") + std::to_string(id);
      first = false;
    }
  s += "], \"variables\": {";
  first = true;
  for (int32_t id = 1; id <= TGame::kMaxSwitch; ++id)
    if (game.Variable(id) != 0) {
      // Variable ids are quoted because JSON object keys must be strings.
      s +=
          (first ? "\"" : ", \"") + std::to_string(id) + "\": " + std::to_string(game.Variable(id));
      first = false;
    }
  s += "}, \"messages\": [";
  for (size_t i = 0; i < game.ShownMessages.size(); ++i)
    s += (i ? ", " : "") + JsonString(game.ShownMessages[i]);
  s += "], \"choices\": [";
  for (size_t i = 0; i < game.ChosenIndexes.size(); ++i)
    s += (i ? ", " : "") + std::to_string(game.ChosenIndexes[i]);
  // Ends with a newline so the report is one complete line.
  return s + "]}\n";
}
