#pragma once
// Runs event scripts: one for the map (events started by the hero, auto
// start pages, called events), one per parallel page and parallel common
// event. A script is copied when it starts, so a map change or a page
// change never pulls the lines from under it.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/ZD_Event.h"

class TGame;

class TGameInterpreter {
public:
  explicit TGameInterpreter(TGame &game) : game_(game) {}
  // eventID: the map event the script belongs to (0 for a common event).
  void Start(const TZylEventScriptList &script, int32_t eventID, bool byActionKey);
  bool Running() const { return !frames_.empty(); }
  void Clear();
  // Runs commands until one waits or the script ends (at most a bounded
  // number per frame, so a loop without waits never hangs the game).
  void Update();
  int32_t EventID() const { return frames_.empty() ? 0 : frames_.front().EventID; }
  // The map changed: "this event" no longer names anything.
  void ForgetEvents();

  static constexpr size_t kMaxDepth = 100;
  static constexpr int kCommandsPerFrame = 10000;

private:
  using TLines = std::vector<TZylEventScriptLine>;
  struct TFrame {
    std::shared_ptr<const TLines> Lines;
    size_t Index = 0;
    int32_t EventID = 0;
  };
  enum class TWait { None, Message, Choice, Transfer, Routes, Key, Fade };

  void Push(const TZylEventScriptList &script, int32_t eventID);
  // Runs one line; false when the interpreter must wait.
  bool Execute(TFrame &f, const TZylEventScriptLine &line);
  bool Waiting();
  // The index of the first line after from at indent whose code is one of
  // codes, stopping at a line shallower than indent; -1 when none.
  long FindAtIndent(const TFrame &f, size_t from, int32_t indent,
                    std::initializer_list<int32_t> codes) const;
  // Ends the script with a logged reason (a damaged or impossible line).
  void Abort(const std::string &why);
  void Skip(int32_t code);
  int32_t Operand(int32_t type, int32_t value) const;
  bool Condition(const TFrame &f, const TZylEventScriptLine &line);
  void Variables(const TFrame &f, const TZylEventScriptLine &line);
  void Switches(const TZylEventScriptLine &line);
  void SetMoveRoute(const TFrame &f, const TZylEventScriptLine &line);
  void PlaySound(const TZylEventScriptLine &line);

  TGame &game_;
  std::vector<TFrame> frames_;
  int32_t wait_ = 0;
  TWait waitFor_ = TWait::None;
  size_t choiceLine_ = 0;
  int32_t keyVariable_ = 0;
  uint8_t keyMask_ = 0;
  bool byActionKey_ = false;
};
