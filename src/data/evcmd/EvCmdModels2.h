#pragma once
// Models of the message, choice, actor and system setting, scene and place
// command dialogs: their field numbers, and the models whose dialogs need
// more than values (texts, the goods list).
#include <map>

#include "data/evcmd/EvCmdModel.h"

// The table of this set's models by code (EvCmdModels2.cpp).
const std::map<int32_t, TEvModelFactory> &EvCmdModels2Table();

namespace ev10120 {
enum : int { Window, Position, AutoMove, MoveOthers };
}
namespace ev10130 {
enum : int { Index, Side, Mirror };
enum : int { File }; // strings
} // namespace ev10130
namespace ev10140 {
enum : int { Cancel };
}
// 10610, 10620: the actor; string 0 the new name or title.
namespace evActorText {
enum : int { Actor };
}
namespace ev10630 {
enum : int { Actor, Index, Translucent };
}
namespace ev10640 {
enum : int { Actor, Index };
}
namespace ev10650 {
enum : int { Vehicle, Index };
}
// 10660: kind, then the music record; 10670: kind, then the sound record.
namespace ev10660 {
enum : int { Kind, FadeIn, Volume, Tempo, Balance };
}
namespace ev10670 {
enum : int { Kind, Volume, Tempo, Balance };
}
namespace ev10680 {
enum : int { Wallpaper, Font };
}
namespace ev10690 {
enum : int { Which, Transition };
}
namespace ev10710 {
enum : int { TroopMode, Troop, TroopVariable, Background, Escape, Defeat, FirstStrike };
}
namespace ev10720 {
enum : int { Type, Messages, Branch };
}
namespace ev10730 {
enum : int { Messages, Price, Branch };
}
namespace ev10810 {
enum : int { Map, X, Y };
}
// 10820, 10830: the variables of map ID, X and Y.
namespace evPlaceVariables {
enum : int { Map, X, Y };
}
namespace ev10850 {
enum : int { Vehicle, Mode, Map, X, Y, MapVariable, XVariable, YVariable };
}
namespace ev10860 {
enum : int { Event, Mode, X, Y, XVariable, YVariable };
}
namespace ev10870 {
enum : int { First, Second };
}
// 10910, 10920: a cell of the current map and the receiving variable.
namespace evCellQuery {
enum : int { Mode, X, Y, XVariable, YVariable, Target };
}
namespace ev12330 {
enum : int { Kind, Common, Event, Page, EventVariable, PageVariable };
}

// Messages and comments: the text box's lines. A stored command loads
// whole, however many lines it has.
class TEvTextModel : public TEvCmdModel {
public:
  explicit TEvTextModel(int32_t code);
  const std::vector<std::string> &Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

protected:
  std::string HeadString() const override;
  std::vector<std::string> ContinuationLines() const override;
  void LoadStrings(const TZylEventScriptList &lines) override;

private:
  std::vector<std::string> lines_;
};

// Choices: four texts (strings 0..3) and the cancel setting.
class TEvChoiceModel : public TEvCmdModel {
public:
  TEvChoiceModel();
  // The choices written: the last non-empty text, at least 1.
  int Choices() const;
  // Whether a cancel setting can be chosen with the current texts.
  bool CancelAllowed(int32_t setting) const;
  bool OkAllowed() const override;

protected:
  std::string HeadString() const override;
  void LoadStrings(const TZylEventScriptList &lines) override;
};

// The shop: its values and the goods list (item IDs, duplicates allowed).
class TEvShopModel : public TEvCmdModel {
public:
  static constexpr int kMaxGoods = 100;
  TEvShopModel();
  const std::vector<int32_t> &Goods() const { return goods_; }
  // Appends items in order while the list has fewer than kMaxGoods.
  void AddGoods(const std::vector<int32_t> &items);
  // Removes the goods at these positions.
  void RemoveGoods(std::vector<int> positions);
  // The goods group applies to shops that sell.
  bool GoodsActive() const { return Value(ev10720::Type) != 2; }

protected:
  void Load(const TZylEventScriptLine &line) override;
  std::vector<int32_t> Params() const override;
  bool ExactParamCount() const override { return true; }

private:
  std::vector<int32_t> goods_;
};
