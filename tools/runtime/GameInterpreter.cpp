/*
 * Runs event scripts one command at a time, on a stack of frames. Each frame is a shared copy of a
 * script's lines, with a cursor and the ID of the event it belongs to. Update is called once per
 * game frame and runs up to kCommandsPerFrame commands from the top frame. Before each command it
 * asks Waiting whether a timed wait or a pending message, choice, transfer, route, fade or key
 * press still blocks. Execute dispatches on the command code and changes game state through game_.
 * It finds branch and loop boundaries by scanning lines at the same indent. Its boolean result
 * tells Update whether to keep running commands this frame.
 */
#include "GameInterpreter.h"

#include <algorithm>
#include <cstdlib>

#include "Game.h"
#include "graphics/ChipId.h"

namespace {

// Labels that open a branch, and the line that ends their block.
int32_t BlockEndOf(int32_t label) {
  // Any other code gives 0.
  switch (label) {
  case 20140:
    return 20141;
  case 20710:
  case 20711:
  case 20712:
    return 20713;
  case 20720:
  case 20721:
    return 20722;
  case 20730:
  case 20731:
    return 20732;
  case 22010:
    return 22011;
  case 23310:
    return 23311;
  default:
    return 0;
  }
}

// how selects the relation: 0 equal, 1 at least, 2 at most, 3 greater, 4 less, 5 not equal.
// Unknown values are false.
bool Compare(int32_t a, int32_t b, int32_t how) {
  switch (how) {
  case 0:
    return a == b;
  case 1:
    return a >= b;
  case 2:
    return a <= b;
  case 3:
    return a > b;
  case 4:
    return a < b;
  case 5:
    return a != b;
  default:
    return false;
  }
}

// At most four pieces are kept; text after the fourth slash is dropped. For example, "a/b/c/d/e"
// gives a, b, c, d. An empty string gives one empty choice.
std::vector<std::string> SplitChoices(const std::string &s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t slash = s.find('/', start);
    out.push_back(s.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos || out.size() >= 4)
      break;
    start = slash + 1;
  }
  return out;
}

} // namespace

// byActionKey_, choiceLine_ and the key settings are left as they are; each is set again before it
// is read.
void TGameInterpreter::Clear() {
  frames_.clear();
  wait_ = 0;
  waitFor_ = TWait::None;
}

void TGameInterpreter::Start(const TZylEventScriptList &script, int32_t eventID, bool byActionKey) {
  Clear();
  byActionKey_ = byActionKey;
  Push(script, eventID);
}

// The lines are copied, so the interpreter does not read from the source list after Push. Going
// past kMaxDepth aborts the whole stack, not just the call.
void TGameInterpreter::Push(const TZylEventScriptList &script, int32_t eventID) {
  if (frames_.size() >= kMaxDepth) {
    Abort("event calls nested too deeply");
    return;
  }
  auto lines = std::make_shared<TLines>();
  lines->reserve(static_cast<size_t>(script.Count()));
  for (int i = 0; i < script.Count(); ++i)
    lines->push_back(*script.Line(i));
  frames_.push_back({std::move(lines), 0, eventID});
}

// After this, lookups that pass a frame's EventID get 0.
void TGameInterpreter::ForgetEvents() {
  for (TFrame &f : frames_)
    f.EventID = 0;
}

// Each distinct reason is logged only once.
void TGameInterpreter::Abort(const std::string &why) {
  game_.Log().NoteOnce("abort:" + why, "event processing ended: " + why);
  Clear();
}

void TGameInterpreter::Skip(int32_t code) {
  game_.Log().NoteOnce("code" + std::to_string(code),
                       "command " + std::to_string(code) +
                           " is not executed by this runtime; skipped");
}

// Returns the index of the first line at exactly this indent whose code is in codes. Reaching a
// line with a smaller indent means the block has ended, so the search gives -1.
long TGameInterpreter::FindAtIndent(const TFrame &f, size_t from, int32_t indent,
                                    std::initializer_list<int32_t> codes) const {
  const TLines &lines = *f.Lines;
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].Indent < indent)
      return -1;
    if (lines[i].Indent == indent &&
        std::find(codes.begin(), codes.end(), lines[i].Code) != codes.end())
      return static_cast<long>(i);
  }
  return -1;
}

// Returns true while the current command must not be followed yet. A frame count runs down first;
// then the kind of wait recorded in waitFor_ decides. A wait that is satisfied resets waitFor_ to
// None.
bool TGameInterpreter::Waiting() {
  // A wait of n frames set at frame k goes on at frame k + n.
  if (wait_ > 0 && --wait_ > 0)
    return true;
  switch (waitFor_) {
  case TWait::None:
    return false;
  case TWait::Message:
    if (game_.Message.Active)
      return true;
    break;
  case TWait::Choice: {
    if (game_.Message.Active)
      return true;
    waitFor_ = TWait::None;
    if (frames_.empty())
      return false;
    TFrame &f = frames_.back();
    // choiceLine_ was recorded when the choice command ran in this same top frame.
    const TZylEventScriptLine &choice = (*f.Lines)[choiceLine_];
    const int32_t result = game_.Message.Result;
    // The label of the chosen branch, else the end of the block.
    for (size_t i = choiceLine_ + 1; i < f.Lines->size(); ++i) {
      const TZylEventScriptLine &l = (*f.Lines)[i];
      if (l.Indent < choice.Indent)
        break;
      if (l.Indent != choice.Indent)
        continue;
      // Execution resumes after the matching label, so only that branch's body runs. When the body
      // reaches the next label, Execute jumps to the block end. When no label matches the result,
      // execution resumes after the end line.
      if ((l.Code == 20140 && l.GetParam(0) == result) || l.Code == 20141) {
        f.Index = i + 1;
        return false;
      }
    }
    Abort("a choice block has no end");
    return false;
  }
  case TWait::Transfer:
    if (game_.TransferPending())
      return true;
    break;
  case TWait::Routes:
    if (game_.AnyForcedRoute())
      return true;
    break;
  case TWait::Fade:
    if (game_.Fading())
      return true;
    break;
  case TWait::Key: {
    // Codes: 1 down, 2 left, 3 right, 4 up, 5 decision, 6 cancel.
    int32_t code = 0;
    // keyMask_ bit 1 enables directions, bit 2 decision and bit 4 cancel. Directions are checked
    // in the order down, left, right, up, and the first pressed key wins.
    if (keyMask_ & 1) {
      if (game_.Pressed(gkDown))
        code = 1;
      else if (game_.Pressed(gkLeft))
        code = 2;
      else if (game_.Pressed(gkRight))
        code = 3;
      else if (game_.Pressed(gkUp))
        code = 4;
    }
    if (!code && (keyMask_ & 2) && game_.Pressed(gkOk))
      code = 5;
    if (!code && (keyMask_ & 4) && game_.Pressed(gkCancel))
      code = 6;
    if (!code)
      return true;
    game_.SetVariable(keyVariable_, code);
    break;
  }
  }
  waitFor_ = TWait::None;
  return false;
}

// A popped frame lets the caller's frame resume in the same loop. When Execute returns false, no
// more commands run this frame.
void TGameInterpreter::Update() {
  for (int n = 0; n < kCommandsPerFrame; ++n) {
    // frames_ is checked again after Waiting, because a choice with no end aborts and clears the
    // stack.
    if (frames_.empty() || Waiting() || frames_.empty())
      return;
    TFrame &f = frames_.back();
    if (f.Index >= f.Lines->size()) {
      frames_.pop_back();
      continue;
    }
    // The lines stay alive while the command runs, even when it ends the frame.
    const std::shared_ptr<const TLines> keep = f.Lines;
    if (!Execute(f, (*keep)[f.Index]))
      return;
    // Leaving the map scene drops every running script.
    if (game_.Scene() != TGameScene::Map) {
      Clear();
      return;
    }
  }
}

// Type 0 means value is a literal; any other type means value is a variable number.
int32_t TGameInterpreter::Operand(int32_t type, int32_t value) const {
  return type == 0 ? value : game_.Variable(value);
}

// Param 0 selects the target: 0 one switch p1, 1 the range p1..p2, 2 the switch whose number is in
// variable p1. A reversed range is swapped, so 5..3 becomes 3..5, and the range is clamped to
// start at 1. Param 3 sets 0 on, 1 off, and any other value toggles.
void TGameInterpreter::Switches(const TZylEventScriptLine &l) {
  int32_t first = l.GetParam(1), last = l.GetParam(1);
  if (l.GetParam(0) == 1)
    last = l.GetParam(2);
  else if (l.GetParam(0) == 2)
    first = last = game_.Variable(l.GetParam(1));
  if (first > last)
    std::swap(first, last);
  first = std::max(first, 1);
  last = std::min(last, TGame::kMaxSwitch);
  for (int32_t id = first; id <= last; ++id) {
    const int32_t op = l.GetParam(3);
    game_.SetSwitch(id, op == 0 ? true : op == 1 ? false : !game_.Switch(id));
  }
}

// Param 4 picks the source of the operand, using params 5 and 6. The operand is then applied with
// operator param 3 to each target variable; targets are chosen as in Switches. Sources and
// operators outside the known cases leave the operand at 0 or the target unchanged.
void TGameInterpreter::Variables(const TFrame &f, const TZylEventScriptLine &l) {
  const int32_t a = l.GetParam(5), b = l.GetParam(6);
  int64_t value = 0;
  switch (l.GetParam(4)) {
  case 0:
    value = a;
    break;
  case 1:
    value = game_.Variable(a);
    break;
  case 2:
    value = game_.Variable(game_.Variable(a));
    break;
  case 3: {
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    // The range size is computed in 64 bits, so the widest range cannot overflow. For example, a =
    // 3 and b = 1 give lo = 1 and a size of 3.
    value = lo + static_cast<int64_t>(game_.Random(static_cast<uint32_t>(int64_t(hi) - lo + 1)));
    break;
  }
  case 4:
    value = b == 0 ? game_.ItemCount(a) : (game_.ItemEquipped(a) ? 1 : 0);
    break;
  case 5:
    if (TGameActor *actor = game_.Actor(a)) {
      const TZylPlayerItem *p = game_.DataBase().Player().FindItem(a);
      // This is the database value at the actor's level plus its bonus. A missing database record
      // counts as a base of 0.
      auto param = [&](int i) {
        return (p ? p->Param(i, actor->Level) : 0) + actor->ParamBonus[static_cast<size_t>(i)];
      };
      switch (b) {
      case 0:
        value = actor->Level;
        break;
      case 1:
        value = actor->Exp;
        break;
      case 2:
        value = actor->HP;
        break;
      case 3:
        value = actor->MP;
        break;
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
        value = param(b - 4);
        break;
      case 10:
      case 11:
      case 12:
      case 13:
      case 14:
        value = actor->Equip[static_cast<size_t>(b - 10)];
        break;
      default:
        break;
      }
    }
    break;
  case 6:
    if (TGameCharacter *c = game_.Character(a, f.EventID)) {
      switch (b) {
      case 0:
        value = game_.MapID();
        break;
      case 1:
        value = c->X;
        break;
      case 2:
        value = c->Y;
        break;
      case 3:
        value = c->Direction;
        break;
      case 4:
        // These are screen coordinates of the cell: its horizontal center and its bottom edge, in
        // 16-pixel cells less the view origin.
        value = c->X * 16 + 8 - game_.ViewX();
        break;
      case 5:
        value = c->Y * 16 + 16 - game_.ViewY();
        break;
      default:
        break;
      }
    }
    break;
  case 7:
    switch (a) {
    case 0:
      value = game_.Gold;
      break;
    case 1:
      // Seconds are rounded up; 61 frames give (61 + 59) / 60 = 2.
      value = (game_.TimerFrames + 59) / 60;
      break;
    case 2:
      value = static_cast<int64_t>(game_.Party.size());
      break;
    case 3:
      value = game_.SaveCount;
      break;
    case 4:
      value = game_.BattleCount;
      break;
    case 5:
      value = game_.Victories;
      break;
    case 6:
      value = game_.Defeats;
      break;
    case 7:
      value = game_.Escapes;
      break;
    default:
      break;
    }
    break;
  default:
    break;
  }
  int32_t first = l.GetParam(1), last = l.GetParam(1);
  if (l.GetParam(0) == 1)
    last = l.GetParam(2);
  else if (l.GetParam(0) == 2)
    first = last = game_.Variable(l.GetParam(1));
  if (first > last)
    std::swap(first, last);
  first = std::max(first, 1);
  last = std::min(last, TGame::kMaxSwitch);
  for (int32_t id = first; id <= last; ++id) {
    // Each target uses its own old value, so a range of 1..3 with operator 1 adds the same operand
    // to each of the three.
    const int64_t old = game_.Variable(id);
    switch (l.GetParam(3)) {
    case 0:
      game_.SetVariable(id, value);
      break;
    case 1:
      game_.SetVariable(id, old + value);
      break;
    case 2:
      game_.SetVariable(id, old - value);
      break;
    case 3:
      game_.SetVariable(id, old * value);
      break;
    case 4:
      // Division or modulo by zero leaves the variable unchanged.
      if (value != 0)
        game_.SetVariable(id, old / value);
      break;
    case 5:
      if (value != 0)
        game_.SetVariable(id, old % value);
      break;
    default:
      break;
    }
  }
}

// Param 0 selects the test; params 1 to 4 are its operands. For the timer and gold tests, p2 = 0
// means at least p1 and anything else means at most p1.
bool TGameInterpreter::Condition(const TFrame &f, const TZylEventScriptLine &l) {
  const int32_t p1 = l.GetParam(1), p2 = l.GetParam(2), p3 = l.GetParam(3);
  switch (l.GetParam(0)) {
  case 0:
    // p2 = 0 asks for the switch to be on; any other value asks for it to be off.
    return game_.Switch(p1) == (p2 == 0);
  case 1:
    return Compare(game_.Variable(p1), Operand(p2, p3), l.GetParam(4));
  case 2: {
    const int32_t seconds = (game_.TimerFrames + 59) / 60;
    return p2 == 0 ? seconds >= p1 : seconds <= p1;
  }
  case 3:
    return p2 == 0 ? game_.Gold >= p1 : game_.Gold <= p1;
  case 4:
    return (game_.ItemCount(p1) > 0) == (p2 == 0);
  case 5: {
    TGameActor *a = game_.Actor(p1);
    if (!a)
      return false;
    switch (p2) {
    case 0:
      return game_.InParty(p1);
    case 1:
      // The actor's current name is compared with the line's text parameter.
      return a->Name == l.StrParam;
    case 2:
      return a->Level >= p3;
    case 3:
      return a->HP >= p3;
    case 4:
      return std::find(a->Skills.begin(), a->Skills.end(), p3) != a->Skills.end();
    case 5:
      return std::find(a->Equip.begin(), a->Equip.end(), p3) != a->Equip.end();
    case 6:
      return std::find(a->Conditions.begin(), a->Conditions.end(), p3) != a->Conditions.end();
    default:
      return false;
    }
  }
  case 6: {
    const TGameCharacter *c = game_.Character(p1, f.EventID);
    return c && c->Direction == p2;
  }
  case 7:
    return false; // the party never rides a vehicle here
  case 8:
    // This is the value given to Start.
    return byActionKey_;
  case 9:
    return false;
  default:
    game_.Log().NoteOnce("cond" + std::to_string(l.GetParam(0)),
                         "conditional branch of unknown type " + std::to_string(l.GetParam(0)));
    return false;
  }
}

// The character's forced route is replaced. A route that fails to load leaves the old route in
// place. The route is only active when it has commands. Frequency is clamped to 1..8 and StopCount
// is reset.
void TGameInterpreter::SetMoveRoute(const TFrame &f, const TZylEventScriptLine &l) {
  TGameCharacter *c = game_.Character(l.GetParam(0), f.EventID);
  if (!c)
    return;
  TZylMoveRoute route;
  try {
    route.LoadFromScriptLine(l);
  } catch (const std::exception &) {
    game_.Log().Note("a move route command holds a damaged route; ignored");
    return;
  }
  c->Forced = TGameRoute();
  for (const auto &m : route.Commands)
    c->Forced.Commands.push_back(*m);
  c->Forced.Repeat = route.Repeat != 0;
  c->Forced.Skip = route.SkipBlocked != 0;
  c->Forced.Active = !c->Forced.Commands.empty();
  c->ForcedFrequency = std::clamp(l.GetParam(1), 1, 8);
  c->StopCount = 0;
}

void TGameInterpreter::PlaySound(const TZylEventScriptLine &l) {
  game_.Audio().PlaySound(l.StrParam, l.GetParam(0), l.GetParam(1), l.GetParam(2));
}

// The cursor moves past this line before dispatch, so jumping commands only need to overwrite
// f.Index. A false return stops command processing for this frame, either because a wait was set
// or because the stack was cleared.
bool TGameInterpreter::Execute(TFrame &f, const TZylEventScriptLine &l) {
  const size_t here = f.Index;
  ++f.Index; // most commands go on with the next line
  const int32_t p0 = l.GetParam(0), p1 = l.GetParam(1), p2 = l.GetParam(2), p3 = l.GetParam(3),
                p4 = l.GetParam(4), p5 = l.GetParam(5);
  // Mode 0 targets a copy of the party, 1 the actor value, and anything else the actor numbered in
  // variable value. IDs with no actor are skipped.
  auto actors = [&](int32_t mode, int32_t value, auto &&apply) {
    std::vector<int32_t> ids;
    if (mode == 0)
      ids = game_.Party;
    else
      ids.push_back(mode == 1 ? value : game_.Variable(value));
    for (int32_t id : ids)
      if (TGameActor *a = game_.Actor(id))
        apply(*a, game_.DataBase().Player().FindItem(id));
  };
  // At least 1, so maximum HP and MP never fall to 0.
  auto maxParam = [](const TGameActor &a, const TZylPlayerItem *p, int i) {
    return std::max(1, (p ? p->Param(i, a.Level) : 0) + a.ParamBonus[static_cast<size_t>(i)]);
  };
  auto jumpToEnd = [&](int32_t label) {
    // The search starts after this line and stays at its indent, so lines of nested blocks are
    // never taken for the end.
    const long end = FindAtIndent(f, here + 1, l.Indent, {BlockEndOf(label)});
    if (end < 0) {
      Abort("a block has no end line");
      return false;
    }
    f.Index = static_cast<size_t>(end) + 1;
    return true;
  };
  // A command we do not run: with branches, go on in the given one.
  auto skipInto = [&](int32_t branch) {
    Skip(l.Code);
    // When the branch is not found, execution simply continues with the next line.
    const long at = FindAtIndent(f, here + 1, l.Indent, {branch});
    if (at >= 0)
      f.Index = static_cast<size_t>(at) + 1;
  };

  switch (l.Code) {
  case 0:
  case 10:
  case 20110:
  case 20141:
  case 20713:
  case 20722:
  case 20732:
  case 22011:
  case 23311:
  case 22410:
  case 12410:
  case 12110:
  case 12210:
  case 11740:
  case 11810:
  case 11820:
  case 11830:
  case 11840:
  case 11930:
  case 11960:
    break; // nothing to do, or nothing this runtime keeps
  // These labels are reached only when a branch body runs into the next label, so execution jumps
  // past the block end.
  case 20140:
  case 20710:
  case 20711:
  case 20712:
  case 20720:
  case 20721:
  case 20730:
  case 20731:
  case 22010:
  case 23310:
    // The end of a branch body: the other branches are skipped.
    return jumpToEnd(l.Code);
  // A loop end walks backward to the nearest loop start at the same indent and continues after it.
  case 22210: {
    for (size_t i = here; i-- > 0;)
      if ((*f.Lines)[i].Code == 12210 && (*f.Lines)[i].Indent == l.Indent) {
        f.Index = i + 1;
        return true;
      }
    Abort("a loop has no start");
    return false;
  }
  // A loop break continues after the first loop end at a smaller indent. When there is none, the
  // whole frame ends.
  case 12220: {
    for (size_t i = here + 1; i < f.Lines->size(); ++i)
      if ((*f.Lines)[i].Code == 22210 && (*f.Lines)[i].Indent < l.Indent) {
        f.Index = i + 1;
        return true;
      }
    frames_.pop_back();
    return true;
  }
  // The search covers the whole script from the top, and the first label with the same number
  // wins.
  case 12120: {
    for (size_t i = 0; i < f.Lines->size(); ++i)
      if ((*f.Lines)[i].Code == 12110 && (*f.Lines)[i].GetParam(0) == p0) {
        f.Index = i + 1;
        return true;
      }
    Abort("label " + std::to_string(p0) + " does not exist");
    return false;
  }
  // A true condition runs the body that follows. Otherwise execution resumes after the else label
  // or the end line, whichever comes first at this indent. The 13310 form is never evaluated and
  // always takes the false path.
  case 12010:
  case 13310: {
    if (l.Code == 13310) {
      Skip(l.Code);
    } else if (Condition(f, l)) {
      break;
    }
    const int32_t elseCode = l.Code == 12010 ? 22010 : 23310;
    const int32_t endCode = l.Code == 12010 ? 22011 : 23311;
    const long at = FindAtIndent(f, here + 1, l.Indent, {elseCode, endCode});
    if (at < 0) {
      Abort("a conditional branch has no end line");
      return false;
    }
    f.Index = static_cast<size_t>(at) + 1;
    break;
  }
  case 12310:
    // Ends every frame, not just the current one.
    Clear();
    return false;
  case 12320:
    game_.EraseEvent(f.EventID);
    break;
  // p0 = 0 calls common event p1. p0 = 1 calls page p2 of event p1, where 10005 means this frame's
  // event. Otherwise the event and page come from variables p1 and p2. The new frame starts
  // running in the same Update loop.
  case 12330: {
    const TZylEventScriptList *script = nullptr;
    int32_t eventID = f.EventID;
    if (p0 == 0) {
      if (const TZylCommonEventItem *c = game_.CommonEvent(p1))
        script = &c->Script;
    } else {
      const int32_t id = p0 == 1 ? (p1 == 10005 ? f.EventID : p1) : game_.Variable(p1);
      const int32_t page = p0 == 1 ? p2 : game_.Variable(p2);
      if (const TGameEvent *e = game_.FindEvent(id))
        if (const TZylEventPageItem *pg = e->Data->Pages.FindItem(page)) {
          script = &pg->Script;
          eventID = id;
        }
    }
    if (!script) {
      game_.Log().NoteOnce("call" + std::to_string(p0) + ":" + std::to_string(p1),
                           "an event call names a missing event; skipped");
      break;
    }
    Push(*script, eventID);
    return true;
  }
  case 10110: {
    // The following 20110 lines at the same indent are collected into one message, and the cursor
    // moves past them.
    std::vector<std::string> text{l.StrParam};
    while (f.Index < f.Lines->size() && (*f.Lines)[f.Index].Code == 20110 &&
           (*f.Lines)[f.Index].Indent == l.Indent)
      text.push_back((*f.Lines)[f.Index++].StrParam);
    game_.ShowMessage(std::move(text));
    waitFor_ = TWait::Message;
    return true;
  }
  case 10120:
    game_.Message.Transparent = p0 == 1;
    game_.Message.Position = std::clamp(p1, 0, 2);
    game_.Message.AutoMove = p2 == 1;
    break;
  case 10130:
    game_.Message.FaceSet = l.StrParam;
    game_.Message.FaceIndex = p0;
    game_.Message.FaceRight = p1 == 1;
    game_.Message.FaceMirror = p2 == 1;
    break;
  case 10140:
    game_.ShowChoices(SplitChoices(l.StrParam), p0);
    // Waiting reads this line to find the branch labels once the choice closes.
    choiceLine_ = here;
    waitFor_ = TWait::Choice;
    return true;
  case 10210:
    Switches(l);
    break;
  case 10220:
    Variables(f, l);
    break;
  case 10230:
    // Seconds are clamped to 0..5999 and stored as frames; 10 seconds become 600.
    if (p0 == 0) {
      game_.TimerFrames = std::clamp(Operand(p1, p2), 0, 5999) * 60;
    } else if (p0 == 1) {
      game_.TimerRunning = true;
      game_.TimerVisible = p3 != 0;
    } else {
      game_.TimerRunning = false;
      game_.TimerVisible = false;
    }
    game_.RefreshPages();
    break;
  case 10310: {
    const int32_t n = Operand(p1, p2);
    game_.Gold = std::clamp(game_.Gold + (p0 == 0 ? n : -n), 0, 999999);
    break;
  }
  case 10320:
    // p1 picks a literal or variable item ID, p0 = 0 adds and otherwise removes, and p3 and p4
    // give the amount.
    game_.AddItems(p1 == 0 ? p2 : game_.Variable(p2), p0 == 0 ? Operand(p3, p4) : -Operand(p3, p4));
    break;
  case 10330: {
    const int32_t id = p1 == 0 ? p2 : game_.Variable(p2);
    if (p0 == 0) {
      // An actor joins only if it exists, is not in the party yet, and the party has fewer than
      // four members.
      if (!game_.InParty(id) && game_.Party.size() < 4 && game_.Actor(id))
        game_.Party.push_back(id);
    } else {
      game_.Party.erase(std::remove(game_.Party.begin(), game_.Party.end(), id), game_.Party.end());
    }
    game_.RefreshPages();
    break;
  }
  case 10410:
  case 10420: {
    // p2 = 0 raises and anything else lowers. Changing experience moves the level up or down until
    // it fits the level thresholds. Changing the level sets experience to that level's threshold.
    // The level cap is the record's maximum, clamped to 1..50, or 50 without a record.
    const int32_t n = Operand(p3, p4) * (p2 == 0 ? 1 : -1);
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *p) {
      const int32_t maxLevel = p ? std::clamp(p->MaxLevel, 1, 50) : 50;
      if (l.Code == 10410) {
        a.Exp = std::clamp(a.Exp + n, 0, 999999);
        while (p && a.Level < maxLevel && a.Exp >= p->ExpForLevel(a.Level + 1))
          ++a.Level;
        while (p && a.Level > 1 && a.Exp < p->ExpForLevel(a.Level))
          --a.Level;
      } else {
        a.Level = std::clamp(a.Level + n, 1, maxLevel);
        if (p)
          a.Exp = p->ExpForLevel(a.Level);
      }
    });
    break;
  }
  case 10430:
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *) {
      // The parameter index is clamped to 0..5, so it stays inside ParamBonus.
      a.ParamBonus[static_cast<size_t>(std::clamp(p3, 0, 5))] +=
          Operand(p4, p5) * (p2 == 0 ? 1 : -1);
    });
    break;
  case 10440: {
    const int32_t skill = p3 == 0 ? p4 : game_.Variable(p4);
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *) {
      // The skill is removed first, so learning it again never makes a duplicate.
      std::erase(a.Skills, skill);
      if (p2 == 0)
        a.Skills.push_back(skill);
    });
    break;
  }
  case 10450:
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *) {
      if (p2 == 0) {
        const int32_t item = p3 == 0 ? p4 : game_.Variable(p4);
        const TZylItemItem *it = game_.DataBase().Item().FindItem(item);
        if (it && it->ItemType >= 1 && it->ItemType <= 5)
          a.Equip[static_cast<size_t>(it->ItemType - 1)] = item;
      } else if (p3 >= 5) {
        a.Equip.fill(0);
      } else if (p3 >= 0) {
        a.Equip[static_cast<size_t>(p3)] = 0;
      }
    });
    break;
  case 10460:
  case 10470: {
    const int i = l.Code == 10460 ? 0 : 1;
    const int32_t n = Operand(p3, p4) * (p2 == 0 ? 1 : -1);
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *p) {
      int32_t &v = i == 0 ? a.HP : a.MP;
      // A decrease with p5 = 0 leaves a living actor at least 1 HP; for example, HP 10 minus 50
      // gives 1.
      const int32_t low = i == 0 && p2 == 1 && p5 == 0 && v > 0 ? 1 : 0;
      v = std::clamp(v + n, low, maxParam(a, p, i));
    });
    game_.RefreshPages();
    break;
  }
  case 10480:
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *) {
      std::erase(a.Conditions, p3);
      if (p2 == 0)
        a.Conditions.push_back(p3);
    });
    break;
  case 10490:
    actors(p0, p1, [&](TGameActor &a, const TZylPlayerItem *p) {
      a.HP = maxParam(a, p, 0);
      a.MP = maxParam(a, p, 1);
      a.Conditions.clear();
    });
    break;
  case 10610:
  case 10620:
    if (TGameActor *a = game_.Actor(p0))
      (l.Code == 10610 ? a->Name : a->Title) = l.StrParam;
    break;
  case 10630:
    if (TGameActor *a = game_.Actor(p0)) {
      a->CharSet = l.StrParam;
      a->CharIndex = p1;
      a->Translucent = p2 != 0;
    }
    break;
  case 10640:
    if (TGameActor *a = game_.Actor(p0)) {
      a->FaceSet = l.StrParam;
      a->FaceIndex = p1;
    }
    break;
  case 10660:
    if (p0 >= 0 && p0 < 7) {
      // Kinds 0..6 follow the title music in the system record.
      TZylMusic &m = game_.DataBase().System().Music[p0 + 1];
      m.Name = l.StrParam;
      m.FadeIn = p1;
      m.Volume = p2;
      m.Tempo = p3;
      m.Balance = p4;
    }
    break;
  case 10670:
    if (p0 >= 0 && p0 < TZylSystem::kSoundCount) {
      TZylSound &s = game_.DataBase().System().Sounds[p0];
      s.Name = l.StrParam;
      s.Volume = p1;
      s.Tempo = p2;
      s.Balance = p3;
    }
    break;
  case 10680:
    game_.DataBase().System().SystemGraphic = l.StrParam;
    game_.DataBase().System().WallpaperMode = p0;
    break;
  case 10690:
    if (p0 >= 0 && p0 < TZylSystem::kTransitionCount)
      game_.DataBase().System().Transitions[p0] = static_cast<uint8_t>(p1);
    break;
  case 10710:
    skipInto(20710);
    break;
  case 10720:
    skipInto(20721);
    break;
  case 10730:
    skipInto(20731);
    break;
  case 10810:
    // Waiting holds until the game reports no pending transfer.
    game_.RequestTransfer(p0, p1, p2, -1);
    waitFor_ = TWait::Transfer;
    return true;
  case 10820:
    game_.SetVariable(p0, game_.MapID());
    game_.SetVariable(p1, game_.Hero.X);
    game_.SetVariable(p2, game_.Hero.Y);
    break;
  case 10830:
    game_.RequestTransfer(game_.Variable(p0), game_.Variable(p1), game_.Variable(p2), -1);
    waitFor_ = TWait::Transfer;
    return true;
  case 10860:
    // 10001 is passed to Character as 0. A cell that NormalizeCell rejects leaves the character
    // where it was.
    if (TGameCharacter *c = game_.Character(p0 == 10001 ? 0 : p0, f.EventID)) {
      int32_t x = p1 == 0 ? p2 : game_.Variable(p2), y = p1 == 0 ? p3 : game_.Variable(p3);
      if (game_.NormalizeCell(x, y)) {
        c->X = x;
        c->Y = y;
        c->Remain = 0;
      }
    }
    break;
  case 10870: {
    TGameCharacter *a = game_.Character(p0 == 10001 ? 0 : p0, f.EventID);
    TGameCharacter *b = game_.Character(p1 == 10001 ? 0 : p1, f.EventID);
    if (a && b) {
      std::swap(a->X, b->X);
      std::swap(a->Y, b->Y);
      a->Remain = b->Remain = 0;
    }
    break;
  }
  case 10910:
  case 10920: {
    const int32_t x = p0 == 0 ? p1 : game_.Variable(p1), y = p0 == 0 ? p2 : game_.Variable(p2);
    int32_t value = 0;
    if (l.Code == 10910) {
      value = game_.TerrainAt(x, y);
    } else {
      // The first non-erased event with an active page on the cell wins; no event gives 0.
      for (const auto &e : game_.Events)
        if (e->Page && !e->Erased && e->X == x && e->Y == y) {
          value = e->ID;
          break;
        }
    }
    game_.SetVariable(p3, value);
    break;
  }
  case 11010:
    // A negative transition uses the system's default for this screen change.
    game_.EraseScreen(p0 < 0 ? game_.DataBase().System().Transitions[TZylSystem::stTeleportErase]
                             : p0);
    waitFor_ = TWait::Fade;
    return true;
  case 11020:
    game_.ShowScreen(p0 < 0 ? game_.DataBase().System().Transitions[TZylSystem::stTeleportShow]
                            : p0);
    waitFor_ = TWait::Fade;
    return true;
  case 11030:
    game_.Screen.ToneTarget = {std::clamp(p0, 0, 200), std::clamp(p1, 0, 200),
                               std::clamp(p2, 0, 200), std::clamp(p3, 0, 200)};
    // Each unit of p4 is 6 frames. With p5 set, the command returns false and wait_ holds the
    // script for that many frames.
    game_.Screen.ToneFrames = std::max(0, p4) * 6;
    if (p5) {
      wait_ = game_.Screen.ToneFrames;
      return false;
    }
    break;
  case 11040:
    game_.Screen.FlashColor = {std::clamp(p0, 0, 31), std::clamp(p1, 0, 31), std::clamp(p2, 0, 31)};
    game_.Screen.FlashStrength = std::clamp(p3, 0, 31);
    game_.Screen.FlashFrames = game_.Screen.FlashTotal = std::max(1, p4 * 6);
    if (p5) {
      wait_ = game_.Screen.FlashFrames;
      return false;
    }
    break;
  case 11050:
    game_.Screen.ShakePower = std::clamp(p0, 1, 9);
    game_.Screen.ShakeSpeed = std::clamp(p1, 1, 9);
    game_.Screen.ShakeFrames = std::max(0, p2) * 6;
    if (p3) {
      wait_ = game_.Screen.ShakeFrames;
      return false;
    }
    break;
  case 11060:
    if (p0 == 0) {
      game_.ScrollLocked = true;
    } else if (p0 == 1) {
      game_.ScrollLocked = false;
    } else if (p0 == 2) {
      constexpr int32_t dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
      // p1 & 3 selects up, right, down or left, and p2 counts 16-pixel cells. For example, p1 = 1
      // and p2 = 3 add 48 to ScrollShiftX.
      game_.ScrollShiftX += dx[p1 & 3] * std::clamp(p2, 1, 100) * 16;
      game_.ScrollShiftY += dy[p1 & 3] * std::clamp(p2, 1, 100) * 16;
    } else {
      game_.ScrollShiftX = game_.ScrollShiftY = 0;
    }
    break;
  case 11070:
    game_.Screen.Weather = p0;
    game_.Screen.WeatherStrength = p1;
    break;
  case 11310:
    game_.HeroVisible = p0 == 1;
    break;
  case 11330:
    SetMoveRoute(f, l);
    break;
  case 11340:
    waitFor_ = TWait::Routes;
    return true;
  case 11350:
    game_.CancelForcedRoutes();
    break;
  case 11410:
    // Returning false ends this frame's commands; Waiting counts the remaining frames down.
    wait_ = std::max(0, p0) * 6;
    return false;
  case 11510:
    game_.Audio().PlayMusic(l.StrParam, p0, p1, p2, p3);
    game_.PlayingMusic = l.StrParam;
    game_.MusicFade = p0;
    game_.MusicVolume = p1;
    game_.MusicTempo = p2;
    game_.MusicBalance = p3;
    break;
  case 11520:
    game_.Audio().FadeOutMusic(p0);
    game_.PlayingMusic.clear();
    break;
  case 11530:
    // The name, volume, tempo and balance are stored here; restoring plays them with a fade of 0.
    game_.MemorizedMusicName = game_.PlayingMusic;
    game_.MemorizedMusic = {game_.MusicVolume, game_.MusicTempo, game_.MusicBalance};
    break;
  case 11540:
    game_.Audio().PlayMusic(game_.MemorizedMusicName, 0, game_.MemorizedMusic[0],
                            game_.MemorizedMusic[1], game_.MemorizedMusic[2]);
    game_.PlayingMusic = game_.MemorizedMusicName;
    break;
  case 11550:
    PlaySound(l);
    break;
  case 11610:
    keyVariable_ = p0;
    keyMask_ = static_cast<uint8_t>((p2 ? 1 : 0) | (p3 ? 2 : 0) | (p4 ? 4 : 0));
    // With p1 set, the script waits for a key. Otherwise the keys held now are read once, and 0 is
    // stored when none matches.
    if (p1) {
      waitFor_ = TWait::Key;
      return true;
    }
    {
      const uint8_t k = game_.Keys();
      int32_t code = 0;
      if (keyMask_ & 1)
        code = (k & gkDown) ? 1 : (k & gkLeft) ? 2 : (k & gkRight) ? 3 : (k & gkUp) ? 4 : 0;
      if (!code && (keyMask_ & 2) && (k & gkOk))
        code = 5;
      if (!code && (keyMask_ & 4) && (k & gkCancel))
        code = 6;
      game_.SetVariable(p0, code);
    }
    break;
  case 11710:
    // An ID with no chip-set record is ignored.
    if (game_.DataBase().ChipSet().FindItem(p0)) {
      game_.TileSetID = p0;
      game_.ChipsChanged = true;
    }
    break;
  case 11720:
    game_.PanoramaName = l.StrParam;
    game_.PanoramaChanged = true;
    break;
  case 12420:
    // The stack is cleared as well, and false stops this frame.
    game_.GameOver();
    Clear();
    return false;
  case 12510:
    game_.ReturnToTitle();
    Clear();
    return false;
  default:
    // Codes of 20000 and up are lines that belong to another command. Any other unknown code is
    // logged once and skipped.
    if (l.Code >= 20000)
      break; // a sub-line of a command we skipped
    Skip(l.Code);
    break;
  }
  return true;
}
