#pragma once
// The game's terms: battle messages, shop and inn wording, command,
// parameter and equipment names, save and quit screens. One record per
// database; every text is written, also when empty.
#include <cstdint>
#include <string>

#include "core/Catalog.h"

// The eleven texts of one shop type.
struct TZylVocabularyShop {
  std::string Greeting;
  std::string GreetingAgain;
  std::string Buy;
  std::string Sell;
  std::string Leave;
  std::string BuyItem;
  std::string BuyCount;
  std::string BuyDone;
  std::string SellItem;
  std::string SellCount;
  std::string SellDone;
};

// The five texts of one inn type.
struct TZylVocabularyInn {
  std::string Offer1; // before the price
  std::string Offer2; // after the price
  std::string Offer3; // second line
  std::string Stay;
  std::string DontStay;
};

class TZylVocabulary : public TCatalogBaseItem {
public:
  static constexpr int kShopTypes = 3;
  static constexpr int kInnTypes = 2;
  static constexpr int kTextCount = 120;

  TZylVocabulary() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  // Empties every text.
  void Clear() override;
  int32_t LastChunkID() const override { return 153; }
  const char *ChunkName(int32_t id) const override;

  // Shop type 0..2 (A..C) and inn type 0..1 (A, B); nullptr otherwise.
  TZylVocabularyShop *Shop(int type);
  TZylVocabularyInn *Inn(int type);
  // The text stored under a chunk ID, or nullptr when that ID holds none.
  std::string *Text(int32_t id);
  const std::string *Text(int32_t id) const;

  // Battle messages 1.
  std::string BattleStart;
  std::string FirstStrike;
  std::string EscapeSuccess;
  std::string EscapeFailure;
  std::string Victory;
  std::string Defeat;
  std::string ExpGained;
  std::string GoldGained1;
  std::string GoldGained2;
  std::string ItemFound;
  // Battle messages 2.
  std::string NormalAttack;
  std::string AllyCritical;
  std::string EnemyCritical;
  std::string Defending;
  std::string Watching;
  std::string ChargingUp;
  std::string SelfDestruct;
  std::string EnemyEscape;
  std::string Transform;
  // Battle messages 3.
  std::string EnemyDamaged;
  std::string EnemyUndamaged;
  std::string AllyDamaged;
  std::string AllyUndamaged;
  std::string SkillFailureA;
  std::string SkillFailureB;
  std::string SkillFailureC;
  std::string Dodge;
  std::string ItemUsed;
  // Battle messages 4.
  std::string ParamRestored;
  std::string ParamRaised;
  std::string ParamLowered;
  std::string AllyAbsorbs;
  std::string EnemyAbsorbs;
  std::string AttribDefenseUp;
  std::string AttribDefenseDown;
  std::string LevelUp;
  std::string SkillLearned;
  // Shops and inns.
  TZylVocabularyShop Shops[kShopTypes];
  TZylVocabularyInn Inns[kInnTypes];
  // Shop parameters.
  std::string ItemsHeld;
  std::string ItemsEquipped;
  std::string Currency;
  // Commands.
  std::string Fight;
  std::string AutoBattle;
  std::string Escape;
  std::string Attack;
  std::string Defend;
  std::string Item;
  std::string Skill;
  std::string Equipment;
  std::string Save;
  std::string QuitGame;
  std::string NewGame;
  std::string Continue;
  std::string Shutdown;
  // Parameters and equipment slots.
  std::string Level;
  std::string HP;
  std::string MP;
  std::string NormalStatus;
  std::string ExpShort;
  std::string LevelShort;
  std::string HPShort;
  std::string MPShort;
  std::string MPCost;
  std::string AttackParam;
  std::string DefenseParam;
  std::string SpiritParam;
  std::string AgilityParam;
  std::string Weapon;
  std::string Shield;
  std::string Armor;
  std::string Helmet;
  std::string Accessory;
  // Save, load and quit.
  std::string SaveFileSelect;
  std::string LoadFileSelect;
  std::string File;
  std::string QuitConfirm;
  std::string Yes;
  std::string No;
};
