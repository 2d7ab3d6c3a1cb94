/*
 * Maps each chunk ID of the single vocabulary record to the string that stores it and to its dump
 * name. Flat terms are listed in a table of ID, name and member pointer. Shop and inn texts are
 * found by arithmetic on the ID: shop type t takes 13 IDs from 41, of which 11 are used, and inn
 * type t takes 5 IDs from 80. Text resolves an ID to a string pointer, which DescribeField hands
 * to the catalog; ChunkName finds dump names by the same two routes. Clear empties the flat terms
 * and resets each shop and inn struct.
 */
#include "data/database/ZD_Vocabulary.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// One flat term: its chunk ID, its dump name and the member of TZylVocabulary that holds its text.
struct TTermField {
  int32_t ID;
  const char *Name;
  std::string TZylVocabulary::*Field;
};

using V = TZylVocabulary;
// Text and ChunkName both search this table linearly before trying the group ranges, so an ID
// placed here inside 41..89 would hide the shop or inn text with that ID.
constexpr TTermField kTerms[] = {
    {1, "battleStart", &V::BattleStart},
    {2, "firstStrike", &V::FirstStrike},
    {3, "escapeSuccess", &V::EscapeSuccess},
    {4, "escapeFailure", &V::EscapeFailure},
    {5, "victory", &V::Victory},
    {6, "defeat", &V::Defeat},
    {7, "expGained", &V::ExpGained},
    {8, "goldGained1", &V::GoldGained1},
    {9, "goldGained2", &V::GoldGained2},
    {10, "itemFound", &V::ItemFound},
    {11, "normalAttack", &V::NormalAttack},
    {12, "allyCritical", &V::AllyCritical},
    {13, "enemyCritical", &V::EnemyCritical},
    {14, "defending", &V::Defending},
    {15, "watching", &V::Watching},
    {16, "chargingUp", &V::ChargingUp},
    {17, "selfDestruct", &V::SelfDestruct},
    {18, "enemyEscape", &V::EnemyEscape},
    {19, "transform", &V::Transform},
    {20, "enemyDamaged", &V::EnemyDamaged},
    {21, "enemyUndamaged", &V::EnemyUndamaged},
    {22, "allyDamaged", &V::AllyDamaged},
    {23, "allyUndamaged", &V::AllyUndamaged},
    {24, "skillFailureA", &V::SkillFailureA},
    {25, "skillFailureB", &V::SkillFailureB},
    {26, "skillFailureC", &V::SkillFailureC},
    {27, "dodge", &V::Dodge},
    {28, "itemUsed", &V::ItemUsed},
    {29, "paramRestored", &V::ParamRestored},
    {30, "paramRaised", &V::ParamRaised},
    {31, "paramLowered", &V::ParamLowered},
    {32, "allyAbsorbs", &V::AllyAbsorbs},
    {33, "enemyAbsorbs", &V::EnemyAbsorbs},
    {34, "attribDefenseUp", &V::AttribDefenseUp},
    {35, "attribDefenseDown", &V::AttribDefenseDown},
    {36, "levelUp", &V::LevelUp},
    {37, "skillLearned", &V::SkillLearned},
    {92, "itemsHeld", &V::ItemsHeld},
    {93, "itemsEquipped", &V::ItemsEquipped},
    {95, "currency", &V::Currency},
    {101, "fight", &V::Fight},
    {102, "autoBattle", &V::AutoBattle},
    {103, "escape", &V::Escape},
    {104, "attack", &V::Attack},
    {105, "defend", &V::Defend},
    {106, "item", &V::Item},
    {107, "skill", &V::Skill},
    {108, "equipment", &V::Equipment},
    {110, "save", &V::Save},
    {112, "quitGame", &V::QuitGame},
    {114, "newGame", &V::NewGame},
    {115, "continue", &V::Continue},
    {117, "shutdown", &V::Shutdown},
    {123, "level", &V::Level},
    {124, "hp", &V::HP},
    {125, "mp", &V::MP},
    {126, "normalStatus", &V::NormalStatus},
    {127, "expShort", &V::ExpShort},
    {128, "levelShort", &V::LevelShort},
    {129, "hpShort", &V::HPShort},
    {130, "mpShort", &V::MPShort},
    {131, "mpCost", &V::MPCost},
    {132, "attackParam", &V::AttackParam},
    {133, "defenseParam", &V::DefenseParam},
    {134, "spiritParam", &V::SpiritParam},
    {135, "agilityParam", &V::AgilityParam},
    {136, "weapon", &V::Weapon},
    {137, "shield", &V::Shield},
    {138, "armor", &V::Armor},
    {139, "helmet", &V::Helmet},
    {140, "accessory", &V::Accessory},
    {146, "saveFileSelect", &V::SaveFileSelect},
    {147, "loadFileSelect", &V::LoadFileSelect},
    {148, "file", &V::File},
    {151, "quitConfirm", &V::QuitConfirm},
    {152, "yes", &V::Yes},
    {153, "no", &V::No},
};

// Shop type t's texts are chunks 41 + 13t .. 51 + 13t; inn type t's are
// 80 + 5t .. 84 + 5t.
constexpr int32_t kShopFirst = 41, kShopStride = 13, kShopTexts = 11;
constexpr int32_t kInnFirst = 80, kInnStride = 5, kInnTexts = 5;

// Index k is the text's offset within its shop type, so chunk 41 + 13t + k lands here. For
// example, shop B's SellItem is k = 8, giving 41 + 13 + 8 = 62.
std::string TZylVocabularyShop::*const kShopFields[kShopTexts] = {
    &TZylVocabularyShop::Greeting, &TZylVocabularyShop::GreetingAgain,
    &TZylVocabularyShop::Buy,      &TZylVocabularyShop::Sell,
    &TZylVocabularyShop::Leave,    &TZylVocabularyShop::BuyItem,
    &TZylVocabularyShop::BuyCount, &TZylVocabularyShop::BuyDone,
    &TZylVocabularyShop::SellItem, &TZylVocabularyShop::SellCount,
    &TZylVocabularyShop::SellDone};
// Same order as kShopFields, so one index k names and locates the same text.
const char *const kShopNames[kShopTexts] = {"greeting", "greetingAgain", "buy",      "sell",
                                            "leave",    "buyItem",       "buyCount", "buyDone",
                                            "sellItem", "sellCount",     "sellDone"};
// Inn stride equals the text count, so the inn IDs have no gaps. For example, inn B's Stay is 80 +
// 5 + 3 = 88.
std::string TZylVocabularyInn::*const kInnFields[kInnTexts] = {
    &TZylVocabularyInn::Offer1, &TZylVocabularyInn::Offer2, &TZylVocabularyInn::Offer3,
    &TZylVocabularyInn::Stay, &TZylVocabularyInn::DontStay};
const char *const kInnNames[kInnTexts] = {"offer1", "offer2", "offer3", "stay", "dontStay"};

// Dump names of the shop and inn chunks, "shopA.greeting" and so on.
const char *GroupName(int32_t id) {
  // Built once, on the first call. The 154 slots cover IDs 0..153, up to LastChunkID; the highest
  // group ID is inn B's dontStay at 89.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(154);
    for (int t = 0; t < TZylVocabulary::kShopTypes; ++t)
      for (int k = 0; k < kShopTexts; ++k)
        n[size_t(kShopFirst + kShopStride * t + k)] =
            std::string("shop") + char('A' + t) + "." + kShopNames[k];
    for (int t = 0; t < TZylVocabulary::kInnTypes; ++t)
      for (int k = 0; k < kInnTexts; ++k)
        n[size_t(kInnFirst + kInnStride * t + k)] =
            std::string("inn") + char('A' + t) + "." + kInnNames[k];
    return n;
  }();
  // Empty slots give nullptr: flat-term IDs, anything past 89, and the two unused IDs after each
  // shop type (52–53, 65–66, 78–79).
  if (id < 0 || size_t(id) >= names.size() || names[size_t(id)].empty())
    return nullptr;
  return names[size_t(id)].c_str();
}

} // namespace

// Flat terms are tried first, then shops, then inns. For example, id 62 gives shop = 21, which is
// below 39, and 21 % 13 = 8, so the result is Shops[1].SellItem.
std::string *TZylVocabulary::Text(int32_t id) {
  for (const auto &t : kTerms)
    if (t.ID == id)
      return &(this->*t.Field);
  const int32_t shop = id - kShopFirst;
  // The remainder test skips the two unused IDs per shop type. For example, 52 gives 11 % 13 = 11,
  // which is not below 11, so it falls through; the inn offset then is 52 - 80 < 0, and the result
  // is nullptr.
  if (shop >= 0 && shop < kShopStride * kShopTypes && shop % kShopStride < kShopTexts)
    return &(Shops[shop / kShopStride].*kShopFields[shop % kShopStride]);
  const int32_t inn = id - kInnFirst;
  if (inn >= 0 && inn < kInnStride * kInnTypes)
    return &(Inns[inn / kInnStride].*kInnFields[inn % kInnStride]);
  return nullptr;
}

// Reuses the non-const lookup, which only computes an address and modifies nothing.
const std::string *TZylVocabulary::Text(int32_t id) const {
  return const_cast<TZylVocabulary *>(this)->Text(id);
}

// IDs for which Text finds no string describe nothing, so gaps and unused IDs up to 153 are passed
// over.
void TZylVocabulary::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  if (std::string *text = Text(id))
    d.SetString(text, false);
}

// Shops and inns are reset by value-initialising their structs, which empties all of their
// strings.
void TZylVocabulary::Clear() {
  for (const auto &t : kTerms)
    (this->*t.Field).clear();
  for (auto &shop : Shops)
    shop = TZylVocabularyShop{};
  for (auto &inn : Inns)
    inn = TZylVocabularyInn{};
}

TZylVocabularyShop *TZylVocabulary::Shop(int type) {
  return type >= 0 && type < kShopTypes ? &Shops[type] : nullptr;
}

TZylVocabularyInn *TZylVocabulary::Inn(int type) {
  return type >= 0 && type < kInnTypes ? &Inns[type] : nullptr;
}

// Checks the flat-term table first, as Text does, and falls back to the generated shop and inn
// names.
const char *TZylVocabulary::ChunkName(int32_t id) const {
  for (const auto &t : kTerms)
    if (t.ID == id)
      return t.Name;
  return GroupName(id);
}
