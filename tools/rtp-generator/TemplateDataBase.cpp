// The database a new project starts from: tilesets for the generated
// tileset images, a small party, a few skills, items, enemies and troops,
// the terms and the system settings naming the generated materials.
#include "TemplateDataBase.h"

#include "Materials.h"
#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"

namespace rtp {
namespace {

using S = std::string;

// Terrain IDs.
enum : uint16_t {
  // Builds the default database and saves it. Helper functions each fill one table: terrain types,
  // the two tilesets, four actors, skills, items, enemies, troops, two battle animations, the
  // terms and the system settings. WriteTemplateDataBase runs them in turn and saves the result.
  // Tables refer to each other by number; for example, troops name enemies 1 to 4 and actors learn
  // skills 1 to 6 in the order each list adds them. Material names come from the constants in
  // Materials.h, so the saved database names exactly the files that the package generator writes.
  // The terrain IDs run from trPlain = 1 to trRoad = 9.
  trPlain = 1, trForest, trMountain, trSea, trDesert, trSnow, trSwamp, trIndoor, trRoad
};
// Passability.
constexpr uint8_t kPass = 0x0F, kBlock = 0x00, kAbove = 0x1F, kCounter = 0x40;

// The nine rows appear in the same order as the enum, from trPlain (1) to trRoad (9). The swamp is
// the only terrain that deals damage.
void Terrains(TZylDataBase &db) {
  struct T {
    const char *Name;
    const char *Backdrop;
    int Damage, Encounter;
    bool SmallShip, LargeShip, AirLands;
    int Display;
  };
  const T list[] = {
      {"草原", kBackdropField, 0, 100, false, false, true, 0},
      {"森", kBackdropField, 0, 120, false, false, false, 1},
      {"山", kBackdropCave, 0, 100, false, false, false, 0},
      {"海", kBackdropField, 0, 100, true, true, false, 0},
      {"砂漠", kBackdropField, 0, 110, false, false, true, 0},
      {"雪原", kBackdropField, 0, 110, false, false, true, 0},
      {"沼", kBackdropField, 5, 120, false, false, false, 2},
      {"屋内", kBackdropCave, 0, 100, false, false, false, 0},
      {"道", kBackdropField, 0, 80, false, false, true, 0},
  };
  // Clearing first means the terrain list holds just the nine entries added below.
  TZylGround &g = db.Ground();
  g.Clear();
  for (const T &t : list) {
    TZylGroundItem *item = g.AddItem();
    item->Name = Sjis(t.Name);
    item->Backdrop = t.Backdrop;
    item->Damage = t.Damage;
    item->EncounterRate = t.Encounter;
    item->SmallShip = t.SmallShip;
    item->LargeShip = t.LargeShip;
    item->AirshipLands = t.AirLands;
    item->CharDisplay = static_cast<uint8_t>(t.Display);
  }
}

// Rows of six plain chips (k div 6), as the generator draws them.
void FieldChipSet(TZylChipSetItem &c) {
  // Chip ranges are set as follows: 0–5 are sea chips, 6–17 are twelve autotiles, and 18–161 are
  // 144 lower chips laid out in rows of six. Upper chips are numbered separately from 0 to 143.
  c.Name = Sjis("フィールド");
  c.Graphic = kFieldChipSet;
  c.SeaOrder = 0;
  c.SeaSpeed = 0;
  // All six sea chips block walking and count as sea terrain.
  for (int s = 0; s < 6; ++s) {
    c.SetLowerPass(s, kBlock);
    c.SetTerrain(s, trSea);
  }
  // Meadow, forest, deep forest, hills, mountains, road, desert, snowfield,
  // swamp, beach, plateau, snowy peaks.
  const uint16_t autoTerrain[12] = {trPlain,  trForest, trForest, trPlain, trMountain, trRoad,
                                    trDesert, trSnow,   trSwamp,  trDesert, trPlain,  trMountain};
  // Autotile a is chip 6 + a. Only the two mountain entries, a = 4 and a = 11, block passage.
  for (int a = 0; a < 12; ++a) {
    c.SetTerrain(6 + a, autoTerrain[a]);
    c.SetLowerPass(6 + a, autoTerrain[a] == trMountain ? kBlock : kPass);
  }
  // Each lower chip is classified by its row k / 6, and unlisted rows stay passable plain. For
  // example, k = 61 falls in row 10, column 1, which is a cave chip with an odd column, so it
  // blocks. In rows 13 and 14 only columns 3 and 4 can be walked on.
  for (int k = 0; k < 144; ++k) {
    const int row = k / 6, col = k % 6;
    uint16_t terrain = trPlain;
    uint8_t pass = kPass;
    switch (row) {
    case 1: terrain = trRoad; break;
    case 2: terrain = trDesert; break;
    case 3: terrain = trSnow; break;
    case 5: case 6: pass = kBlock; terrain = trMountain; break; // cliffs
    case 10: terrain = trIndoor; pass = col % 2 ? kBlock : kPass; break; // cave
    case 11: case 12: terrain = trRoad; break;
    case 13: case 14: pass = (col == 3 || col == 4) ? kPass : kBlock; terrain = trIndoor; break;
    case 17: pass = kBlock; terrain = trSea; break; // still water
    default: break;
    }
    c.SetTerrain(18 + k, terrain);
    c.SetLowerPass(18 + k, pass);
  }
  // u starts at 1, so upper chip 0 keeps whatever setting the item already has. Rows not listed
  // block. For example, u = 61 (row 10, column 1) has col % 3 == 1, so it is passable, as is
  // column 4.
  for (int u = 1; u < 144; ++u) {
    const int row = u / 6, col = u % 6;
    uint8_t pass = kBlock;
    switch (row) {
    case 2: case 14: pass = kAbove; break;        // crowns of big trees, tops of pillars
    case 6: case 17: pass = kPass; break;         // flowers and grass; rails
    case 8: case 11: pass = kAbove; break;        // roofs
    case 10: case 13: pass = col % 3 == 1 ? kPass : kBlock; break; // house fronts
    default: break;
    }
    c.SetUpperPass(u, pass);
  }
}

// Uses the same chip numbering as the field set, but with SeaOrder 1 and a different terrain and
// passage layout.
void TownChipSet(TZylChipSetItem &c) {
  c.Name = Sjis("町・室内");
  c.Graphic = kTownChipSet;
  c.SeaOrder = 1;
  c.SeaSpeed = 0;
  for (int s = 0; s < 6; ++s) {
    c.SetLowerPass(s, kBlock);
    // Sea chips 0–2 count as sea and 3–5 as indoor; all six block.
    c.SetTerrain(s, s < 3 ? trSea : trIndoor);
  }
  // Lawn, cobbles, bricks, flower bed, hedge, red carpet, blue carpet, wall
  // top, sand, snow, chequered floor, mud.
  const uint16_t autoTerrain[12] = {trPlain, trRoad,   trRoad,  trPlain, trForest,  trIndoor,
                                    trIndoor, trIndoor, trDesert, trSnow, trIndoor, trSwamp};
  for (int a = 0; a < 12; ++a) {
    c.SetTerrain(6 + a, autoTerrain[a]);
    // Only the hedge (a = 4) and the wall top (a = 7) block passage.
    c.SetLowerPass(6 + a, (a == 4 || a == 7) ? kBlock : kPass);
  }
  for (int k = 0; k < 144; ++k) {
    const int row = k / 6;
    // Rows 0 and 1 are plain, rows 10 and 11 are road, and every other row is indoor.
    uint16_t terrain = row < 2 ? trPlain : trIndoor;
    uint8_t pass = kPass;
    switch (row) {
    case 5: case 6: case 7: case 12: case 13: pass = kBlock; break; // walls, roofs
    case 10: case 11: terrain = trRoad; break;
    default: break;
    }
    c.SetTerrain(18 + k, terrain);
    c.SetLowerPass(18 + k, pass);
  }
  // Row 4 mixes values: columns 0–2 get kCounter and the rest kAbove. Row 5 lets columns 1 and 2
  // pass, blocks column 5, and gives kAbove to the rest. For example, u = 29 is row 4, column 5,
  // so it gets kAbove.
  for (int u = 1; u < 144; ++u) {
    const int row = u / 6, col = u % 6;
    uint8_t pass = kBlock;
    switch (row) {
    case 0: pass = (col == 2 || col == 3) ? kPass : kBlock; break; // chairs
    case 1: case 17: pass = kAbove; break; // tops of tall furniture and trees
    case 4: pass = col < 3 ? kCounter : kAbove; break; // counters, shop signs
    case 5: pass = col == 1 || col == 2 ? kPass : (col == 5 ? kBlock : kAbove); break;
    case 8: case 11: pass = kAbove; break;
    case 10: case 13: pass = col % 3 == 1 ? kPass : kBlock; break;
    case 15: case 19: pass = kPass; break; // plants, rugs
    default: break;
    }
    c.SetUpperPass(u, pass);
  }
}

// Index selects both the hero sprite and the face, so each actor uses the same position on the two
// sheets. Weapon and Armor are item numbers in the order Items adds them: 3 is the copper sword, 4
// the oak staff and 6 the leather armour.
void Actors(TZylDataBase &db) {
  struct A {
    const char *Name, *Title;
    int Index;
    int Hp, Mp, Atk, Def, Spi, Agi; // at level 1
    int Weapon, Armor;
  };
  const A list[4] = {{"アレン", "剣士", 0, 60, 10, 18, 14, 8, 12, 3, 6},
                     {"ミラ", "魔法使い", 1, 38, 30, 8, 8, 20, 12, 4, 6},
                     {"ガルド", "騎士", 2, 72, 0, 16, 20, 6, 8, 3, 6},
                     {"セリス", "僧侶", 3, 44, 26, 10, 10, 18, 14, 4, 6}};
  TZylPlayer &p = db.Player();
  p.Clear();
  for (const A &a : list) {
    TZylPlayerItem *item = p.AddItem();
    item->Name = Sjis(a.Name);
    item->Title = Sjis(a.Title);
    item->CharSet = kHeroSheet;
    item->CharIndex = a.Index;
    item->FaceSet = kFaceSheet;
    item->FaceIndex = a.Index;
    item->InitLevel = 1;
    item->MaxLevel = 50;
    const int base[6] = {a.Hp, a.Mp, a.Atk, a.Def, a.Spi, a.Agi};
    for (int q = 0; q < 6; ++q)
      for (int level = 1; level <= 50; ++level) {
        // The curve grows linearly from level 1. HP gains 18 per level. MP gains a third of its
        // base plus 2, and each other stat gains 3. A stat with a base of 0 stays 0 at every
        // level. Worked example: Mira's MP of 30 grows by 12, giving 30 + 49 × 12 = 618 at level
        // 50. Allen's HP reaches 60 + 49 × 18 = 942.
        const int growth = q == 0 ? 18 : (q == 1 ? base[1] / 3 + (base[1] ? 2 : 0) : 3);
        const int v = base[q] + (level - 1) * (base[q] ? growth : 0) * (q < 2 ? 1 : 1);
        // The cap is 9999 for HP and MP (q < 2) and 999 for the other four stats.
        item->SetParam(q, level, static_cast<uint16_t>(std::min(q < 2 ? 9999 : 999, v)));
      }
    // Slot 0 takes the weapon and slot 2 the armour.
    item->SetEquip(0, static_cast<uint16_t>(a.Weapon));
    item->SetEquip(2, static_cast<uint16_t>(a.Armor));
  }
  // Spells learned on the way.
  auto learn = [&](int actor, int level, int skill) {
    // FindItem takes the actor's number in list order: 1 is Allen, 2 Mira and 4 Seris. Mira learns
    // skills 2–4 at levels 1, 5 and 9, Seris learns skills 1 and 5, and Allen learns skill 6 at
    // level 4.
    auto *l = p.FindItem(actor)->Learning.AddItem();
    l->Level = level;
    l->Skill = skill;
  };
  learn(2, 1, 2);
  learn(2, 5, 3);
  learn(2, 9, 4);
  learn(4, 1, 1);
  learn(4, 7, 5);
  learn(1, 4, 6);
}

void Skills(TZylDataBase &db) {
  struct K {
    const char *Name, *Desc, *Msg;
    int Mp, Scope, Effect;
    bool Field, Heal;
  };
  const K list[] = {
      {"ヒール", "味方ひとりのＨＰを回復", "はヒールを唱えた！", 3, 3, 40, true, true},
      {"ファイア", "敵ひとりに炎のダメージ", "はファイアを唱えた！", 4, 0, 30, false, false},
      {"ブリザード", "敵全体に氷のダメージ", "はブリザードを唱えた！", 8, 1, 25, false, false},
      {"サンダー", "敵ひとりに雷の大ダメージ", "はサンダーを唱えた！", 10, 0, 70, false, false},
      {"ヒールオール", "味方全員のＨＰを回復", "はヒールオールを唱えた！", 12, 4, 40, true, true},
      {"強撃", "敵ひとりに力をこめた一撃", "は力をこめて斬りかかった！", 5, 0, 40, false, false},
  };
  TZylSkill &s = db.Skill();
  s.Clear();
  // Every skill is usable in battle and uses animation 1. The two healing skills are also flagged
  // for use on the field.
  for (const K &k : list) {
    TZylSkillItem *item = s.AddItem();
    item->Name = Sjis(k.Name);
    item->Description = Sjis(k.Desc);
    item->UseMessage1 = Sjis(k.Msg);
    item->MPCost = k.Mp;
    item->Scope = static_cast<uint8_t>(k.Scope);
    item->BaseEffect = k.Effect;
    item->InField = k.Field;
    item->InBattle = 1;
    item->Animation = 1;
    item->Affects[0] = 1;
  }
}

void Items(TZylDataBase &db) {
  struct I {
    const char *Name, *Desc;
    int Type, Price;
    int Atk, Def;
    int Hp, Mp;
  };
  const I list[] = {
      {"薬草", "ＨＰを５０回復する", 6, 10, 0, 0, 50, 0},
      {"魔法の水", "ＭＰを２０回復する", 6, 50, 0, 0, 0, 20},
      {"銅の剣", "銅でできた剣", 1, 100, 10, 0, 0, 0},
      {"樫の杖", "樫の木の杖", 1, 60, 5, 0, 0, 0},
      {"革の盾", "革を張った盾", 2, 60, 0, 4, 0, 0},
      {"革の鎧", "なめし革の鎧", 3, 80, 0, 6, 0, 0},
      {"革の帽子", "革の帽子", 4, 40, 0, 2, 0, 0},
      {"守りの指輪", "身を守る指輪", 5, 300, 0, 5, 0, 0},
  };
  TZylItem &it = db.Item();
  it.Clear();
  for (const I &i : list) {
    TZylItemItem *item = it.AddItem();
    item->Name = Sjis(i.Name);
    item->Description = Sjis(i.Desc);
    item->ItemType = static_cast<uint8_t>(i.Type);
    item->Price = i.Price;
    item->ParamChange[0] = i.Atk;
    item->ParamChange[1] = i.Def;
    item->HPPoints = i.Hp;
    item->MPPoints = i.Mp;
    // Only type 6 entries, the two restoratives, are marked usable in battle and given
    // MedicineScope 0.
    if (i.Type == 6) {
      item->InBattle = 1;
      item->MedicineScope = 0;
    }
  }
}

void Enemies(TZylDataBase &db) {
  struct E {
    const char *Name, *Graphic;
    int Hp, Atk, Def, Agi, Exp, Gold, Drop;
  };
  const E list[] = {{"スライム", kMonsterSlime, 20, 10, 6, 6, 3, 5, 1},
                    {"コウモリ", kMonsterBat, 16, 12, 4, 16, 4, 6, 0},
                    {"ゴブリン", kMonsterGoblin, 40, 18, 10, 10, 8, 15, 1},
                    {"オオカミ", kMonsterWolf, 55, 22, 10, 20, 12, 20, 2}};
  TZylMonster &m = db.Monster();
  m.Clear();
  // All four enemies share a drop rate of 30, and none has MP. Drop is an item number: the bat's
  // entry is 0, and the others use items 1 and 2.
  for (const E &e : list) {
    TZylMonsterItem *item = m.AddItem();
    item->Name = Sjis(e.Name);
    item->Graphic = e.Graphic;
    item->MaxHP = e.Hp;
    item->MaxMP = 0;
    item->Attack = e.Atk;
    item->Defense = e.Def;
    item->Agility = e.Agi;
    item->Exp = e.Exp;
    item->Gold = e.Gold;
    item->DropItem = e.Drop;
    item->DropRate = 30;
  }
}

void Troops(TZylDataBase &db) {
  struct M {
    int Monster, X, Y;
  };
  struct G {
    const char *Name;
    std::vector<M> Members;
  };
  const G list[] = {{"スライム×2", {{1, 120, 100}, {1, 200, 100}}},
                    {"コウモリ×3", {{2, 90, 70}, {2, 160, 60}, {2, 230, 70}}},
                    {"ゴブリン、スライム", {{3, 130, 96}, {1, 210, 110}}},
                    {"オオカミ×2", {{4, 110, 100}, {4, 220, 100}}}};
  TZylMonGroup &g = db.MonGroup();
  g.Clear();
  // Each member's Monster field is an enemy number in Enemies' order, and X and Y give its place
  // on the battle screen. For example, the third troop uses the goblin (3) at (130, 96) and a
  // slime (1) at (210, 110).
  for (const G &t : list) {
    TZylMonGroupItem *item = g.AddItem();
    item->Name = Sjis(t.Name);
    for (const M &m : t.Members) {
      auto *member = item->Members.AddItem();
      member->Monster = m.Monster;
      member->X = m.X;
      member->Y = m.Y;
    }
  }
}

void Animations(TZylDataBase &db) {
  TZylAnimation &a = db.Animation();
  a.Clear();
  TZylAnimationItem *item = a.AddItem();
  item->Name = Sjis("斬撃");
  item->Graphic = kBattleSheet;
  item->Frames.Clear();
  // The slash animation has one cell per frame, using patterns 0–4 of the battle sheet. The fire
  // animation below uses 5–9.
  for (int f = 0; f < 5; ++f) {
    auto *frame = item->Frames.AddItem();
    auto *cell = frame->Cells.AddItem();
    cell->Pattern = f;
  }
  // Only the slash has a timing: it plays the attack sound at frame 1. The fire animation is
  // silent.
  auto *timing = item->Timings.AddItem();
  timing->Frame = 1;
  timing->Sound.Name = kSoundAttack;
  TZylAnimationItem *fire = a.AddItem();
  fire->Name = Sjis("炎");
  fire->Graphic = kBattleSheet;
  fire->Frames.Clear();
  for (int f = 0; f < 5; ++f) {
    auto *frame = fire->Frames.AddItem();
    auto *cell = frame->Cells.AddItem();
    cell->Pattern = 5 + f;
  }
}

void Terms(TZylVocabulary &v) {
  v.BattleStart = Sjis("が現れた！");
  v.FirstStrike = Sjis("先制攻撃のチャンス！");
  v.EscapeSuccess = Sjis("うまく逃げ切れた！");
  v.EscapeFailure = Sjis("しかし逃げられなかった！");
  v.Victory = Sjis("敵をやっつけた！");
  v.Defeat = Sjis("全滅してしまった……");
  v.ExpGained = Sjis("の経験値を得た！");
  v.GoldGained1 = Sjis("お金を");
  v.GoldGained2 = Sjis("手に入れた！");
  v.ItemFound = Sjis("を手に入れた！");
  v.NormalAttack = Sjis("の攻撃！");
  v.AllyCritical = Sjis("会心の一撃！");
  v.EnemyCritical = Sjis("痛恨の一撃！");
  v.Defending = Sjis("は身を守っている");
  v.Watching = Sjis("は様子を見ている");
  v.ChargingUp = Sjis("は力をためている");
  v.SelfDestruct = Sjis("は自爆した！");
  v.EnemyEscape = Sjis("は逃げ出した！");
  v.Transform = Sjis("は変身した！");
  v.EnemyDamaged = Sjis("のダメージを与えた！");
  v.EnemyUndamaged = Sjis("にダメージを与えられない！");
  v.AllyDamaged = Sjis("のダメージを受けた！");
  v.AllyUndamaged = Sjis("はダメージを受けていない！");
  v.SkillFailureA = Sjis("には効かなかった！");
  v.SkillFailureB = Sjis("には効かなかった！");
  v.SkillFailureC = Sjis("はかわした！");
  v.Dodge = Sjis("は攻撃をかわした！");
  v.ItemUsed = Sjis("を使った！");
  v.ParamRestored = Sjis("回復した！");
  v.ParamRaised = Sjis("上がった！");
  v.ParamLowered = Sjis("下がった！");
  v.AllyAbsorbs = Sjis("奪った！");
  v.EnemyAbsorbs = Sjis("奪われた！");
  v.AttribDefenseUp = Sjis("への耐性が上がった！");
  v.AttribDefenseDown = Sjis("への耐性が下がった！");
  v.LevelUp = Sjis("に上がった！");
  v.SkillLearned = Sjis("を覚えた！");
  const char *shopKinds[3][3] = {{"いらっしゃいませ！", "ほかにご用は？", "武器"},
                                 {"いらっしゃい！", "ほかには？", "防具"},
                                 {"ようこそ！", "ほかにご用は？", "道具"}};
  // Shops 0–2 differ only in their two greetings. The buying and selling prompts are the same for
  // all three.
  for (int t = 0; t < 3; ++t) {
    TZylVocabularyShop &s = *v.Shop(t);
    s.Greeting = Sjis(shopKinds[t][0]);
    s.GreetingAgain = Sjis(shopKinds[t][1]);
    s.Buy = Sjis("買う");
    s.Sell = Sjis("売る");
    s.Leave = Sjis("やめる");
    s.BuyItem = Sjis("どれにしますか？");
    s.BuyCount = Sjis("いくつ買いますか？");
    s.BuyDone = Sjis("ありがとうございました！");
    s.SellItem = Sjis("どれを売りますか？");
    s.SellCount = Sjis("いくつ売りますか？");
    s.SellDone = Sjis("ありがとうございました！");
  }
  // The two inn texts differ only in Offer1.
  for (int t = 0; t < 2; ++t) {
    TZylVocabularyInn &n = *v.Inn(t);
    n.Offer1 = Sjis(t == 0 ? "一晩" : "お一人様");
    n.Offer2 = Sjis("になります。");
    n.Offer3 = Sjis("お泊まりになりますか？");
    n.Stay = Sjis("泊まる");
    n.DontStay = Sjis("泊まらない");
  }
  v.ItemsHeld = Sjis("持っている数");
  v.ItemsEquipped = Sjis("装備している数");
  v.Currency = Sjis("G");
  v.Fight = Sjis("戦う");
  v.AutoBattle = Sjis("オート");
  v.Escape = Sjis("逃げる");
  v.Attack = Sjis("攻撃");
  v.Defend = Sjis("防御");
  v.Item = Sjis("アイテム");
  v.Skill = Sjis("特技");
  v.Equipment = Sjis("装備");
  v.Save = Sjis("セーブ");
  v.QuitGame = Sjis("ゲーム終了");
  v.NewGame = Sjis("ニューゲーム");
  v.Continue = Sjis("コンティニュー");
  v.Shutdown = Sjis("シャットダウン");
  v.Level = Sjis("レベル");
  v.HP = Sjis("ＨＰ");
  v.MP = Sjis("ＭＰ");
  v.NormalStatus = Sjis("正常");
  v.ExpShort = Sjis("Ｅ");
  v.LevelShort = Sjis("Ｌ");
  v.HPShort = Sjis("Ｈ");
  v.MPShort = Sjis("Ｍ");
  v.MPCost = Sjis("消費ＭＰ");
  v.AttackParam = Sjis("攻撃力");
  v.DefenseParam = Sjis("防御力");
  v.SpiritParam = Sjis("精神力");
  v.AgilityParam = Sjis("敏捷性");
  v.Weapon = Sjis("武器");
  v.Shield = Sjis("盾");
  v.Armor = Sjis("鎧");
  v.Helmet = Sjis("兜");
  v.Accessory = Sjis("装飾品");
  v.SaveFileSelect = Sjis("どのファイルにセーブしますか？");
  v.LoadFileSelect = Sjis("どのファイルをロードしますか？");
  v.File = Sjis("ファイル");
  v.QuitConfirm = Sjis("ゲームを終了しますか？");
  v.Yes = Sjis("はい");
  v.No = Sjis("いいえ");
}

void System(TZylSystem &s) {
  // All three vehicles share one sheet and are told apart by the index constants 0, 1 and 2.
  s.SmallShipName = kVehicleSheet;
  s.SmallShipIndex = kSmallShipIndex;
  s.LargeShipName = kVehicleSheet;
  s.LargeShipIndex = kLargeShipIndex;
  s.AirshipName = kVehicleSheet;
  s.AirshipIndex = kAirshipIndex;
  s.TitleGraphic = kTitleGraphic;
  s.GameOverGraphic = kGameOverGraphic;
  s.SystemGraphic = kSystemGraphic;
  // The starting party is a single member, actor 1.
  s.SetPartySize(1);
  s.SetPartyMember(0, 1);
  // Title, battle, battle end, inn, small ship, large ship, airship, game over.
  const char *music[TZylSystem::kMusicCount] = {kMusicTitle, kMusicBattle, kMusicVictory,
                                                kMusicTown,  kMusicField,  kMusicField,
                                                kMusicField, kMusicTitle};
  // The table must list kMusicCount names in the order its comment gives. The three vehicle slots
  // reuse the field theme, and game over reuses the title theme.
  for (int i = 0; i < TZylSystem::kMusicCount; ++i)
    s.Music[i].Name = music[i];
  // Cursor, decide, cancel, buzzer, battle start, escape, enemy attack,
  // enemy damaged, ally damaged, evade, enemy defeated, item used.
  const char *sounds[TZylSystem::kSoundCount] = {
      kSoundCursor, kSoundDecision, kSoundCancel, kSoundBuzzer, kSoundAttack, kSoundCancel,
      kSoundAttack, kSoundDamage,   kSoundDamage, kSoundCursor, kSoundDamage, kSoundDecision};
  // Several events share a sound, e.g. escape reuses Cancel and both damage events use Damage.
  for (int i = 0; i < TZylSystem::kSoundCount; ++i)
    s.Sounds[i].Name = sounds[i];
  s.EditorTargetMonster = 1;
  s.EditorBackdrop = kBackdropField;
}

} // namespace

// Builds the database in memory table by table, adds the field tileset before the town tileset
// after clearing the list, and writes the result to path in a single SaveToFile call at the end.
void WriteTemplateDataBase(const std::string &path) {
  TZylDataBase db;
  Terrains(db);
  TZylChipSet &chips = db.ChipSet();
  chips.Clear();
  FieldChipSet(*chips.AddItem());
  TownChipSet(*chips.AddItem());
  Actors(db);
  Skills(db);
  Items(db);
  Enemies(db);
  Troops(db);
  Animations(db);
  Terms(db.Vocabulary());
  System(db.System());
  db.SaveToFile(path);
}

} // namespace rtp
