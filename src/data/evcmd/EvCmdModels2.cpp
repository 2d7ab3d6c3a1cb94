// The models of the message, choice, actor and system setting, scene and
// place command dialogs.
#include "data/evcmd/EvCmdModels2.h"

#include <algorithm>

#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"

namespace {

// A model of parts, with an optional loader of the values a new command
// (and a change of the key field) takes from the database.
class TModel2 : public TEvCmdModel {
public:
  using Loader = std::function<void(TModel2 &, const TZylDataBase &)>;
  using TEvCmdModel::TEvCmdModel;

  TModel2 &Plain(int param, int field, int gateField = -1, std::vector<int32_t> gate = {}) {
    AddPlain(param, field, gateField, std::move(gate));
    return *this;
  }
  // Binds params 0, 1, 2 and so on to the listed fields in list order; Plains({Window, Position,
  // AutoMove, MoveOthers}) gives param 0 to field 0, and so on.
  TModel2 &Plains(std::initializer_list<int> fields) {
    int param = 0;
    for (int f : fields)
      AddPlain(param++, f);
    return *this;
  }
  TModel2 &Mode(int param, int modeField, std::vector<std::vector<int>> values) {
    AddMode(param, modeField, std::move(values));
    return *this;
  }
  // Values a new command, and a change of keyField, take from the database.
  TModel2 &FromDataBase(int keyField, Loader loader) {
    // With -1 (10680), no edited field number can match, so only new commands take the database
    // values.
    keyField_ = keyField;
    loader_ = std::move(loader);
    return *this;
  }
  TModel2 &StringWhen(int field, int32_t value) {
    stringField_ = field;
    stringValue_ = value;
    return *this;
  }
  // Set by the loaders.
  void Put(int field, int32_t value) { values_[static_cast<size_t>(field)] = value; }
  // Every loader here writes index 0, which each of their models has because each is made with one
  // string.
  void PutStr(int index, std::string value) { strings_[static_cast<size_t>(index)] = value; }

protected:
  void Normalise() override {
    // Only a new command is filled from the database; a stored one keeps its own values. Without a
    // database in the context, nothing is loaded.
    if (IsNew() && loader_ && Context().DataBase)
      loader_(*this, *Context().DataBase);
  }
  void Edited(int field, int32_t /*before*/) override {
    // A change of the key field reloads and overwrites whatever the loader sets: on 10660, picking
    // another Kind replaces string 0, FadeIn, Volume, Tempo and Balance, even if they had been
    // edited.
    if (field == keyField_ && loader_ && Context().DataBase)
      loader_(*this, *Context().DataBase);
  }
  // The string is written only while its field holds the value (the
  // battle backdrop).
  std::string HeadString() const override {
    // For 10710, StringWhen(Background, 1) makes the head string empty unless Background is 1.
    if (stringField_ >= 0 && Value(stringField_) != stringValue_)
      return {};
    return TEvCmdModel::HeadString();
  }
  void LoadStrings(const TZylEventScriptList &lines) override {
    // Returns without reading the lines, so the string keeps what it held before.
    if (stringField_ >= 0 && Value(stringField_) != stringValue_)
      return;
    TEvCmdModel::LoadStrings(lines);
  }

private:
  // -1 means there is no key field, and a stringField_ of -1 means the string is not gated.
  int keyField_ = -1;
  Loader loader_;
  int stringField_ = -1;
  int32_t stringValue_ = 0;
};

std::unique_ptr<TModel2> Make(int32_t code, std::vector<int32_t> firstUse,
                              std::vector<std::string> strings = {}) {
  return std::make_unique<TModel2>(code, std::move(firstUse), std::move(strings));
}

// Every loader checks this result: a missing actor clears the text (10610, 10620) or leaves the
// values as they are (10630, 10640).
const TZylPlayerItem *ActorOf(const TZylDataBase &db, int32_t id) {
  return db.Player().FindItem(id);
}

// The system music of a 10660 kind: battle .. game over follow the title.
const TZylMusic *SystemMusic(const TZylDataBase &db, int32_t kind) {
  // Music[0] is the title, so kind k reads Music[k + 1]: kind 0 gives Music[1], and the highest
  // accepted kind is kMusicCount - 2.
  if (kind < 0 || kind + 1 >= TZylSystem::kMusicCount)
    return nullptr;
  return &db.System().Music[kind + 1];
}

const TZylSound *SystemSound(const TZylDataBase &db, int32_t kind) {
  // Unlike the music, sound kinds index Sounds directly, from 0 to kSoundCount - 1.
  if (kind < 0 || kind >= TZylSystem::kSoundCount)
    return nullptr;
  return &db.System().Sounds[kind];
}

} // namespace

// The model starts with no values; its text lives in lines_ rather than in strings_.
TEvTextModel::TEvTextModel(int32_t code) : TEvCmdModel(code, {}) {
  SetRemembered(false);
}

std::string TEvTextModel::HeadString() const {
  return lines_.empty() ? std::string() : lines_.front();
}

std::vector<std::string> TEvTextModel::ContinuationLines() const {
  size_t last = lines_.size();
  while (last > 1 && lines_[last - 1].empty())
    --last;
  if (last <= 1)
    return {};
  return {lines_.begin() + 1, lines_.begin() + static_cast<long>(last)};
}

void TEvTextModel::LoadStrings(const TZylEventScriptList &lines) {
  lines_.clear();
  // Code 10110 gathers message lines, and any other code (12410) gathers comment lines.
  const int32_t sub = Code() == 10110 ? evMessageLine : evCommentLine;
  for (int i = 0; i < lines.Count(); ++i) {
    const TZylEventScriptLine &line = *lines.Line(i);
    if (i == 0 || (line.Code == sub && line.Indent == 0))
      lines_.push_back(line.StrParam);
  }
}

// Cancel starts at 2; the first two of the four texts are filled and the last two are empty.
TEvChoiceModel::TEvChoiceModel() : TEvCmdModel(10140, {2}, {Sjis("はい"), Sjis("いいえ"), {}, {}}) {
  SetRemembered(false);
  AddPlain(0, ev10140::Cancel);
}

int TEvChoiceModel::Choices() const {
  return ChoiceCount(strings_);
}

bool TEvChoiceModel::CancelAllowed(int32_t setting) const {
  // Example with three texts written: 0, kEvCancelOwnBranch and 1..3 pass, 4 fails, and any other
  // value fails.
  return setting == 0 || setting == kEvCancelOwnBranch || (setting >= 1 && setting <= Choices());
}

bool TEvChoiceModel::OkAllowed() const {
  if (!CancelAllowed(Value(ev10140::Cancel)))
    return false;
  // All four texts, empty ones included, must pass ChoiceTextValid.
  return std::all_of(strings_.begin(), strings_.end(), ChoiceTextValid);
}

std::string TEvChoiceModel::HeadString() const {
  return JoinChoiceTexts(strings_);
}

void TEvChoiceModel::LoadStrings(const TZylEventScriptList &lines) {
  // Clearing first means a stored command with fewer labels keeps none of the default texts.
  for (std::string &s : strings_)
    s.clear();
  for (int i = 1; i < lines.Count(); ++i) {
    const TZylEventScriptLine &line = *lines.Line(i);
    const int32_t index = line.GetParam(0);
    // The loop starts at 1 to skip the command line. Labels nested deeper, or whose index (param
    // 0) lies outside 0..kEvMaxChoices-1, are ignored, and a repeated index keeps the last text.
    if (line.Indent == 0 && line.Code == evChoiceLabel && index >= 0 && index < kEvMaxChoices)
      strings_[static_cast<size_t>(index)] = line.StrParam;
  }
}

TEvShopModel::TEvShopModel() : TEvCmdModel(10720, {0, 0, 0}) {
  AddPlain(0, ev10720::Type);
  AddPlain(1, ev10720::Messages);
  AddPlain(2, ev10720::Branch);
}

void TEvShopModel::AddGoods(const std::vector<int32_t> &items) {
  // Items past the limit are dropped without notice: with 98 goods, adding five appends only the
  // first two. Duplicates are kept.
  for (int32_t item : items)
    if (static_cast<int>(goods_.size()) < kMaxGoods)
      goods_.push_back(item);
}

void TEvShopModel::RemoveGoods(std::vector<int> positions) {
  // Sorting and removing duplicates, then erasing from the highest position down, keeps earlier
  // erasures from shifting the positions still to go: {3, 1, 3} on five goods erases 3, then 1.
  // Positions out of range are skipped.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (auto it = positions.rbegin(); it != positions.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(goods_.size()))
      goods_.erase(goods_.begin() + *it);
}

void TEvShopModel::Load(const TZylEventScriptLine &line) {
  TEvCmdModel::Load(line);
  goods_.clear();
  // Every param from index 4 on is read as a good.
  for (int i = 4; i < line.ParamCount(); ++i)
    goods_.push_back(line.GetParam(i));
}

std::vector<int32_t> TEvShopModel::Params() const {
  std::vector<int32_t> p = TEvCmdModel::Params();
  // Padding or cutting to four makes the goods start at index 4, where Load reads them.
  p.resize(4, 0);
  // A shop of Type 2 writes no goods, but goods_ still holds them, so changing the type back
  // writes the list again.
  if (GoodsActive())
    p.insert(p.end(), goods_.begin(), goods_.end());
  return p;
}

const std::map<int32_t, TEvModelFactory> &EvCmdModels2Table() {
  // Built once on the first call; each factory makes a new model when called.
  static const std::map<int32_t, TEvModelFactory> table = {
      {10110, [] { return std::make_unique<TEvTextModel>(10110); }},
      {12410, [] { return std::make_unique<TEvTextModel>(12410); }},
      {10120,
       [] {
         using namespace ev10120;
         auto m = Make(10120, {0, 2, 1, 0});
         m->Plains({Window, Position, AutoMove, MoveOthers});
         return m;
       }},
      {10130,
       [] {
         using namespace ev10130;
         auto m = Make(10130, {0, 0, 0}, {{}});
         m->Plains({Index, Side, Mirror});
         return m;
       }},
      {10140, [] { return std::make_unique<TEvChoiceModel>(); }},
      {10610,
       [] {
         auto m = Make(10610, {1}, {{}});
         m->Plain(0, evActorText::Actor);
         // On a new command or a change of actor, string 0 becomes the actor's name, or empty if
         // there is no such actor.
         m->FromDataBase(evActorText::Actor, [](TModel2 &m, const TZylDataBase &db) {
           const TZylPlayerItem *a = ActorOf(db, m.Value(evActorText::Actor));
           m.PutStr(0, a ? a->Name : std::string());
         });
         return m;
       }},
      {10620,
       [] {
         auto m = Make(10620, {1}, {{}});
         m->Plain(0, evActorText::Actor);
         m->FromDataBase(evActorText::Actor, [](TModel2 &m, const TZylDataBase &db) {
           const TZylPlayerItem *a = ActorOf(db, m.Value(evActorText::Actor));
           m.PutStr(0, a ? a->Title : std::string());
         });
         return m;
       }},
      {10630,
       [] {
         using namespace ev10630;
         auto m = Make(10630, {1, 0, 0}, {{}});
         m->Plains({Actor, Index, Translucent});
         m->FromDataBase(Actor, [](TModel2 &m, const TZylDataBase &db) {
           // A missing actor leaves string 0, Index and Translucent as they were, unlike 10610,
           // which clears its text.
           if (const TZylPlayerItem *a = ActorOf(db, m.Value(Actor))) {
             m.PutStr(0, a->CharSet);
             m.Put(Index, a->CharIndex);
             m.Put(Translucent, a->Translucent);
           }
         });
         return m;
       }},
      {10640,
       [] {
         using namespace ev10640;
         auto m = Make(10640, {1, 0}, {{}});
         m->Plains({Actor, Index});
         m->FromDataBase(Actor, [](TModel2 &m, const TZylDataBase &db) {
           if (const TZylPlayerItem *a = ActorOf(db, m.Value(Actor))) {
             m.PutStr(0, a->FaceSet);
             m.Put(Index, a->FaceIndex);
           }
         });
         return m;
       }},
      {10650,
       [] {
         using namespace ev10650;
         auto m = Make(10650, {0, 0}, {{}});
         m->Plains({Vehicle, Index});
         m->FromDataBase(Vehicle, [](TModel2 &m, const TZylDataBase &db) {
           const TZylSystem &s = db.System();
           // Vehicles 0, 1 and 2 read the small ship, large ship and airship; any other value
           // loads nothing.
           switch (m.Value(Vehicle)) {
           case 0:
             m.PutStr(0, s.SmallShipName);
             m.Put(Index, s.SmallShipIndex);
             break;
           case 1:
             m.PutStr(0, s.LargeShipName);
             m.Put(Index, s.LargeShipIndex);
             break;
           case 2:
             m.PutStr(0, s.AirshipName);
             m.Put(Index, s.AirshipIndex);
             break;
           default:
             break;
           }
         });
         return m;
       }},
      {10660,
       [] {
         using namespace ev10660;
         // First-use values: Kind 0, FadeIn 0, Volume 100, Tempo 100, Balance 50; with a database,
         // a new command then takes the record of kind 0, Music[1].
         auto m = Make(10660, {0, 0, 100, 100, 50}, {"(OFF)"});
         m->Plains({Kind, FadeIn, Volume, Tempo, Balance});
         m->FromDataBase(Kind, [](TModel2 &m, const TZylDataBase &db) {
           if (const TZylMusic *music = SystemMusic(db, m.Value(Kind))) {
             m.PutStr(0, music->Name);
             m.Put(FadeIn, music->FadeIn);
             m.Put(Volume, music->Volume);
             m.Put(Tempo, music->Tempo);
             m.Put(Balance, music->Balance);
           }
         });
         return m;
       }},
      {10670,
       [] {
         using namespace ev10670;
         auto m = Make(10670, {0, 100, 100, 50}, {"(OFF)"});
         m->Plains({Kind, Volume, Tempo, Balance});
         m->FromDataBase(Kind, [](TModel2 &m, const TZylDataBase &db) {
           if (const TZylSound *sound = SystemSound(db, m.Value(Kind))) {
             m.PutStr(0, sound->Name);
             m.Put(Volume, sound->Volume);
             m.Put(Tempo, sound->Tempo);
             m.Put(Balance, sound->Balance);
           }
         });
         return m;
       }},
      {10680,
       [] {
         using namespace ev10680;
         auto m = Make(10680, {0, 0}, {{}});
         m->Plains({Wallpaper, Font});
         // Loads from the system settings for new commands only, since -1 matches no edited field.
         m->FromDataBase(-1, [](TModel2 &m, const TZylDataBase &db) {
           m.PutStr(0, db.System().SystemGraphic);
           m.Put(Wallpaper, db.System().WallpaperMode);
           m.Put(Font, db.System().Font);
         });
         return m;
       }},
      {10690,
       [] {
         auto m = Make(10690, {0, 0});
         m->Plains({ev10690::Which, ev10690::Transition});
         return m;
       }},
      {10710,
       [] {
         using namespace ev10710;
         auto m = Make(10710, {0, 1, 1, 0, 1, 0, 0}, {{}});
         // Param 0 carries TroopMode and, by its value, Troop or TroopVariable; Background starts
         // at param 2.
         m->Mode(0, TroopMode, {{Troop}, {TroopVariable}});
         m->Plain(2, Background).Plain(3, Escape).Plain(4, Defeat).Plain(5, FirstStrike);
         // The string is loaded and written only while Background is 1.
         m->StringWhen(Background, 1);
         return m;
       }},
      {10720, [] { return std::make_unique<TEvShopModel>(); }},
      {10730,
       [] {
         auto m = Make(10730, {0, 0, 0});
         m->Plains({ev10730::Messages, ev10730::Price, ev10730::Branch});
         return m;
       }},
      {10810,
       [] {
         auto m = Make(10810, {1, 0, 0});
         m->Plains({ev10810::Map, ev10810::X, ev10810::Y});
         return m;
       }},
      {10820,
       [] {
         using namespace evPlaceVariables;
         auto m = Make(10820, {1, 1, 1});
         m->Plains({Map, X, Y});
         return m;
       }},
      {10830,
       [] {
         using namespace evPlaceVariables;
         auto m = Make(10830, {1, 1, 1});
         m->Plains({Map, X, Y});
         return m;
       }},
      {10850,
       [] {
         using namespace ev10850;
         auto m = Make(10850, {0, 0, 1, 0, 0, 1, 1, 1});
         m->Plain(0, Vehicle).Mode(1, Mode, {{Map, X, Y}, {MapVariable, XVariable, YVariable}});
         return m;
       }},
      {10860,
       [] {
         using namespace ev10860;
         auto m = Make(10860, {10005, 0, 0, 0, 1, 1});
         m->Plain(0, Event).Mode(1, Mode, {{X, Y}, {XVariable, YVariable}});
         return m;
       }},
      {10870,
       [] {
         auto m = Make(10870, {10005, 10005});
         m->Plains({ev10870::First, ev10870::Second});
         return m;
       }},
      {10910,
       [] {
         using namespace evCellQuery;
         auto m = Make(10910, {0, 0, 0, 1, 1, 1});
         m->Mode(0, Mode, {{X, Y}, {XVariable, YVariable}}).Plain(3, Target);
         return m;
       }},
      {10920,
       [] {
         using namespace evCellQuery;
         // Built exactly as 10910; only the code differs.
         auto m = Make(10920, {0, 0, 0, 1, 1, 1});
         m->Mode(0, Mode, {{X, Y}, {XVariable, YVariable}}).Plain(3, Target);
         return m;
       }},
      {12330,
       [] {
         using namespace ev12330;
         auto m = Make(12330, {0, 1, 10005, 1, 1, 1});
         // Kind 0 binds Common alone, 1 binds Event and Page, and 2 binds their variables.
         m->Mode(0, Kind, {{Common, -1}, {Event, Page}, {EventVariable, PageVariable}});
         return m;
       }},
  };
  return table;
}
