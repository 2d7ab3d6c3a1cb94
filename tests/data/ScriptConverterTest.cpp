/*
 * Tests TEventScriptConverter, which turns event script lines into Shift-JIS display text. The
 * fixture builds a small world: database records, a map tree, map events and a troop, which the
 * converter reaches through pointers. R renders a line and converts it to UTF-8 for comparison.
 * Cases cover each command family, records that are missing, the unsaved name of the event being
 * edited, troop member numbering, time formats at the int32 limits, the length cap on move-route
 * summaries, and damaged lines flagged without disturbing their neighbours. They also cover the
 * shape of a line (head or sub-line, depth, drawn indent) and every command in the catalog.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "core/SjisText.h"
#include "data/EvCatalog.h"
#include "data/ScriptConverter.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"

namespace {

using Params = std::vector<int32_t>;

// The text is converted to Shift-JIS so tests can write UTF-8 literals. The indent comes last
// because most lines sit at 0.
TZylEventScriptLine L(int32_t code, Params params = {}, const std::string &utf8 = {},
                      int32_t indent = 0) {
  return TZylEventScriptLine(code, indent, Sjis(utf8), std::move(params));
}

// A small world with one named record of every kind the texts look up.
struct ScriptConverter : ::testing::Test {
  void SetUp() override {
    db.Switch().FindOrCreateItem(5)->Name = "Door";
    // Switch 6 exists but has no name, so its text shows the bare number "[0006]" rather than "?".
    db.Switch().FindOrCreateItem(6); // no name
    db.Variable().FindOrCreateItem(3)->Name = Sjis("歩数");
    db.Player().FindOrCreateItem(2)->Name = "Alex";
    db.Skill().FindOrCreateItem(4)->Name = "Heal";
    db.Item().FindOrCreateItem(7)->Name = "Potion";
    db.Item().FindOrCreateItem(8)->Name = "Ether";
    db.MonGroup().FindOrCreateItem(9)->Name = "Bats";
    db.Status().FindOrCreateItem(2)->Name = "Poison";
    db.Animation().FindOrCreateItem(3)->Name = "Fire";
    db.ChipSet().FindOrCreateItem(2)->Name = "Town";
    db.CommonEvent().FindOrCreateItem(2)->Name = "Shop";
    db.Monster().FindOrCreateItem(1)->Name = "Slime";

    tree.AddItem(0, 4);
    // Map 4 gets a name through the tree, so place texts read "0004:Field".
    tree.ItemByID(4)->Name = "Field";

    map.Events.FindOrCreateItem(7)->Name = "Guard";
    // Events 7 and 12 are the named targets for event lookups on the map.
    map.Events.FindOrCreateItem(12)->Name = "Saved";

    troop.Members.FindOrCreateItem(1)->Monster = 1;
    // Members 1 and 3 use Slime, and member 2 points at a missing enemy. Lines address members
    // zero-based, so index 1 renders as "2:?".
    troop.Members.FindOrCreateItem(2)->Monster = 77; // no such enemy
    troop.Members.FindOrCreateItem(3)->Monster = 1;

    // The converter keeps pointers, so these fixture members must outlive it. Tests set them to
    // null to see names become unknown.
    conv.MapTree = &tree;
    conv.Map = &map;
    conv.Troop = &troop;
  }

  std::string R(const TZylEventScriptLine &line) const { return SjisToUtf8(conv.RenderLine(line)); }

  TZylDataBase db;
  TZylMapTree tree;
  TZylMap map;
  TZylMonGroupItem troop{1};
  // Declared after db, so db is built before conv receives it, since members are initialized in
  // declaration order.
  TEventScriptConverter conv{db};
};

struct Case {
  TZylEventScriptLine line;
  const char *text;
};

void ExpectAll(const ScriptConverter &t, const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.line.Code);
    EXPECT_EQ(t.R(c.line), c.text);
  }
}

} // namespace

TEST_F(ScriptConverter, Examples) {
  // Switch 5 is deleted here so that the first switch line shows "[?]". Recreating it at the end
  // shows that the name is looked up at render time.
  db.Switch().Delete(5);
  // The worked cases show the formats. Indent 2 adds two ideographic spaces, and 12345 is an
  // unknown head. Timer 75 seconds is shown as 1 minute 15 seconds, and 15 tenths as 1.5 seconds.
  // A final parameter of 1 appends "(W)".
  ExpectAll(
      *this,
      {
          {L(0), "◆"},
          {L(10, {}, {}, 2), "　　◆"},
          {L(12345, {}, {}, 1), "　◆未知のコマンド"},
          {L(10210, {0, 5, 5, 0}), "◆スイッチの操作：[?]をONにする"},
          {L(12010, {1, 3, 0, 10, 0}), "◆条件分岐：変数[0003:歩数]が10"},
          {L(12010, {1, 3, 1, 4, 0}), "◆条件分岐：変数[0003:歩数]がV[0004]と同値"},
          {L(10230, {0, 0, 75}), "◆タイマーの操作：値の設定，1分15秒"},
          {L(11030, {100, 50, 0, 200, 15, 0}), "◆画面の色調変更：(R100,G050,B000,S200)，1.5秒"},
          {L(11030, {100, 50, 0, 200, 15, 1}), "◆画面の色調変更：(R100,G050,B000,S200)，1.5秒(W)"},
          {L(11060, {2, 1, 3, 4, 0}), "◆画面のスクロール：右に3ずらす，速度4"},
          {L(11330, {10001, 3, 0, 0}), "◆キャラクターの動作指定：主人公"},
      });
  db.Switch().FindOrCreateItem(5)->Name = "Door";
  EXPECT_EQ(R(L(10210, {0, 5, 5, 0})), "◆スイッチの操作：[0005:Door]をONにする");
}

// A few lines of each family of texts: choices by parameter, optional
// pieces, words outside their lists, sub-lines.
TEST_F(ScriptConverter, TextsPerFamily) {
  // Indices are shown one-based: face 3 as 4, graphic 7 as 8, tile 0 and 143 as 001 and 144. A
  // value outside its word list leaves that piece empty but keeps the comma, as in transition 20
  // or scroll direction 4. A shop with no items keeps its trailing space. Optional pieces such as
  // the shop's item names appear only when their parameters call for them.
  ExpectAll(
      *this,
      {
          // Messages and choices
          {L(10110, {}, "こんにちは"), "◆文章：こんにちは"},
          {L(20110, {}, "二行目"), "：　　：二行目"},
          {L(10120, {1, 2, 0, 1}), "◆文章オプション変更：透明，下，固定，イベント移動許可"},
          {L(10120, {7, 1, 1, 0}), "◆文章オプション変更：中，自動，イベント移動禁止"},
          {L(10130, {3, 1, 1}, "Face1"), "◆顔グラフィックの設定：Face1，4，右，反転あり"},
          {L(10130, {3, 1, 1}), "◆顔グラフィックの設定：消去"},
          {L(10140, {2}, "はい/いいえ"), "◆選択肢の表示：はい/いいえ"},
          {L(20140, {1}, "いいえ"), "：[いいえ]の場合"},
          {L(20140, {4}), "：キャンセルの場合"},
          {L(10150, {3, 3}), "◆数値入力の処理：3桁，[0003:歩数]"},
          // Switches and variables
          {L(10210, {1, 2, 15, 2}), "◆スイッチの操作：[0002～0015]のON/OFFを逆転"},
          {L(10210, {2, 8, 0, 1}), "◆スイッチの操作：[V[0008]]をOFFにする"},
          {L(10210, {0, 6, 6, 0}), "◆スイッチの操作：[0006]をONにする"},
          {L(10220, {0, 3, 3, 1, 0, -12}), "◆変数の操作：[0003:歩数]加算，-12"},
          {L(10220, {1, 1, 4, 5, 2, 9}), "◆変数の操作：[0001～0004]剰余，変数[V[0009]]の値"},
          {L(10220, {0, 3, 3, 0, 3, -5, 5}), "◆変数の操作：[0003:歩数]代入，乱数[-5～5]"},
          {L(10220, {0, 3, 3, 0, 4, 7, 1}), "◆変数の操作：[0003:歩数]代入，Potionの装備数"},
          {L(10220, {0, 3, 3, 0, 5, 2, 14}), "◆変数の操作：[0003:歩数]代入，Alexの装飾品No."},
          {L(10220, {0, 3, 3, 0, 6, 7, 3}), "◆変数の操作：[0003:歩数]代入，Guardの向き"},
          {L(10220, {0, 3, 3, 0, 7, 8}), "◆変数の操作：[0003:歩数]代入，MIDIの演奏位置(Tick)"},
          {L(10220, {0, 3, 3, 0, 8, 0, 7}), "◆変数の操作：[0003:歩数]代入，1:Slimeの敏捷性"},
          {L(10220, {0, 3, 3, 9, 9, 1}), "◆変数の操作：[0003:歩数]，"},
          // Party and actors
          {L(10310, {1, 1, 2}), "◆所持金の増減：所持金をV[0002]減らす"},
          {L(10320, {0, 0, 7, 0, 3}), "◆アイテムの増減：Potionを3増やす"},
          {L(10330, {1, 1, 6}), "◆メンバーの入れ替え：V[0006]を外す"},
          {L(10410, {0, 0, 1, 0, 100}), "◆経験値の増減：メンバー全員の経験値を100減らす"},
          {L(10430, {2, 5, 0, 5, 1, 9}), "◆能力値の増減：V[0005]の敏捷性をV[0009]上げる"},
          {L(10440, {1, 2, 1, 0, 4}), "◆特殊技能の増減：AlexがHealを忘れる"},
          {L(10450, {1, 2, 0, 0, 7}), "◆装備の変更：AlexがPotionを装備する"},
          {L(10450, {1, 2, 1, 5, 0}), "◆装備の変更：Alexがすべての装備を外す"},
          {L(10480, {1, 2, 0, 2}), "◆状態の変更：AlexをPoison状態にする"},
          {L(10480, {1, 2, 1, 2}), "◆状態の変更：AlexのPoisonを解除する"},
          {L(10500, {0, 0, 30}), "◆ダメージの処理：メンバー全員に攻撃力30のダメージ"},
          {L(10610, {2}, "Bob"), "◆主人公の名前変更：Alexの名前をBobに変更"},
          {L(10630, {2, 7}, "Hero"), "◆主人公の歩行グラフィック変更：AlexをHero-8に変更"},
          {L(10650, {2, 0}, "Ship"), "◆乗り物グラフィックの変更：飛行船をShip-1に変更"},
          {L(10650, {5, 0}, "Ship"), "◆乗り物グラフィックの変更：Ship-1に変更"},
          {L(10660, {6, 0, 100, 100, 50}, "End"), "◆システムBGMの変更：ゲームオーバーをEndに変更"},
          {L(10670, {11, 100, 100, 50}, "Use"), "◆システム効果音の変更：アイテム使用をUseに変更"},
          {L(10690, {4, 20}), "◆画面切り替え方式の変更：戦闘終了/消去，消去しない"},
          {L(10690, {1, -1}), "◆画面切り替え方式の変更：場所移動/表示，場所移動の設定"},
          {L(10690, {3, 20}), "◆画面切り替え方式の変更：戦闘開始/表示，"},
          // Scenes and places
          {L(10710, {0, 9, 1, 2, 1, 1}, "Cave"), "◆戦闘の処理：Bats，Cave，先制攻撃"},
          {L(10710, {1, 3, 0, 0, 0, 0}, "Cave"), "◆戦闘の処理：V[0003]"},
          {L(10720, {0, 0, 1, 0, 7, 8}), "◆お店の処理：Potion，Ether"},
          {L(10720, {1, 0, 0, 0, 8}), "◆お店の処理：(購入のみ) Ether"},
          {L(10720, {2, 0, 0, 0}), "◆お店の処理：(売却のみ) "},
          {L(10730, {0, 250, 1}), "◆宿屋の処理：宿泊料金250"},
          {L(10810, {4, 5, 12}), "◆場所移動：0004:Field (005,012)"},
          {L(10820, {1, 2, 3}), "◆現在の場所を記憶：[0001]，[0002]，[0003]"},
          {L(10830, {1, 2, 3}), "◆記憶した場所へ移動：V[0001] (V[0002],V[0003])"},
          {L(10850, {1, 0, 4, 0, 9}), "◆乗り物の位置を設定：大型船，0004:Field (000,009)"},
          {L(10850, {0, 1, 4, 5, 6}), "◆乗り物の位置を設定：小型船，V[0004] (V[0005],V[0006])"},
          {L(10860, {10005, 0, 3, 4}), "◆イベントの位置を設定：このイベント，(003,004)"},
          {L(10860, {7, 1, 3, 4}), "◆イベントの位置を設定：Guard，(V[0003],V[0004])"},
          {L(10870, {10001, 12}), "◆イベントの位置を交換：主人公，Saved"},
          {L(10910, {0, 1, 2, 3}), "◆指定位置の地形ID取得：(001,002)，[0003:歩数]"},
          // Screen, pictures and characters
          {L(11010, {-1}), "◆画面の消去：場所移動の設定"},
          {L(11010, {20}), "◆画面の消去：消去しない"},
          {L(11020, {19}), "◆画面の表示：瞬間表示"},
          {L(11020, {20}), "◆画面の表示："},
          {L(11040, {31, 0, 5, 31, 5, 1}), "◆画面のフラッシュ：(R31,G00,B05,V31)，0.5秒(W)"},
          {L(11050, {5, 9, 10, 0}), "◆画面のシェイク：強さ5，速さ9，1.0秒"},
          {L(11060, {0}), "◆画面のスクロール：固定する"},
          {L(11060, {3, 0, 0, 6, 1}), "◆画面のスクロール：位置を元に戻す，速度6(W)"},
          {L(11060, {2, 0x103, 1, 2}), "◆画面のスクロール：左に1ずらす，速度2"},
          {L(11060, {2, 4, 1, 2}), "◆画面のスクロール：に1ずらす，速度2"},
          {L(11070, {0, 2}), "◆天候エフェクトの設定：なし"},
          {L(11070, {2, 2}), "◆天候エフェクトの設定：雪，強"},
          {L(11110, {1, 0, 160, 120}, "Sun"), "◆ピクチャーの表示：1，Sun，(160,120)"},
          {L(11120, {2, 1, 3, 4, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 25, 1}),
           "◆ピクチャーの移動：2，(V[0003],V[0004])，2.5秒(W)"},
          {L(11210, {3, 10005, 1}), "◆戦闘アニメの表示：Fire，このイベント(W)"},
          {L(11310, {1}), "◆主人公の透明状態変更：透明状態を解除する"},
          {L(11320, {10002, 31, 31, 31, 31, 8, 0}), "◆キャラクターのフラッシュ：小型船，0.8秒"},
          {L(11410, {10}), "◆ウェイト：1.0秒"},
          // Sound and map settings
          {L(11510, {0, 100, 100, 50}, "Town"), "◆BGMの演奏：Town"},
          {L(11520, {5000}), "◆BGMのフェードアウト：5秒"},
          {L(11560, {1, 2, 3, 320, 240}, "Intro"),
           "◆ムービーの再生：Intro，(V[0002],V[0003])，(320,240)"},
          {L(11610, {3, 1, 1, 1, 1}), "◆キー入力の処理：[0003:歩数]"},
          {L(11710, {2}), "◆チップセットの変更：Town"},
          {L(11720, {1, 1, 1, -3, 1, 8}, "Sky"), "◆遠景の変更：Sky，横ループ(-3)，縦ループ(+8)"},
          {L(11720, {1, 0, 0, 5}, "Sky"), "◆遠景の変更：Sky，横ループ"},
          {L(11740, {25}), "◆敵出現歩数の変更：25歩"},
          {L(11750, {1, 0, 143}), "◆チップの置換：上層チップの001番を144番に置換"},
          {L(11810, {0, 4, 1, 2, 0, 0}), "◆テレポート位置の増減：追加，0004:Field (001,002)"},
          {L(11810, {1, 4}), "◆テレポート位置の増減：削除，0004:Field"},
          {L(11830, {4, 7, 8, 1, 5}), "◆エスケープ位置の設定：0004:Field (007,008)"},
          {L(11930, {0}), "◆セーブ禁止の変更：禁止する"},
          {L(11960, {1}), "◆メニュー画面禁止の変更：許可する"},
          // Flow of control
          {L(12010, {0, 5, 1}), "◆条件分岐：スイッチ[0005:Door]がOFF"},
          {L(12010, {1, 3, 0, 2, 5}), "◆条件分岐：変数[0003:歩数]が2以外"},
          {L(12010, {3, 500, 1}), "◆条件分岐：所持金が500以下"},
          {L(12010, {4, 7, 1}), "◆条件分岐：Potionを持っていない"},
          {L(12010, {5, 2, 1, 0, 0}, "Bob"), "◆条件分岐：Alexの名前がBob"},
          {L(12010, {5, 2, 4, 4}), "◆条件分岐：AlexがHealを使用できる"},
          {L(12010, {5, 2, 6, 2}), "◆条件分岐：AlexがPoison状態になっている"},
          {L(12010, {6, 10001, 3}), "◆条件分岐：主人公が左を向いている"},
          {L(12010, {7, 1}), "◆条件分岐：大型船に乗っている"},
          {L(12010, {9}), "◆条件分岐：演奏中のBGMが一周した"},
          {L(12010, {10}), "◆条件分岐："},
          {L(12110, {3}), "◆ラベルの設定：3番"},
          {L(12330, {0, 2, 0}), "◆イベントの呼び出し：Shop"},
          {L(12330, {1, 7, 2}), "◆イベントの呼び出し：Guard[2]"},
          {L(12330, {2, 1, 12}), "◆イベントの呼び出し：V[1][V[12]]"},
          {L(12410, {}, "メモ"), "◆注釈：メモ"},
          {L(22410, {}, "続き"), "：　　：続き"},
          // Battle events
          {L(13110, {0, 1, 0, 50, 0}), "◆敵キャラのHPの増減：1:SlimeのHPを50減らす"},
          {L(13120, {2, 0, 1, 3}), "◆敵キャラのMPの増減：3:SlimeのMPをV[0003]回復させる"},
          {L(13130, {0, 1, 2}), "◆敵キャラの状態の変更：1:SlimeのPoisonを解除する"},
          {L(13150, {2}), "◆敵キャラの出現：3:Slime"},
          {L(13210, {}, "Desert"), "◆戦闘背景の変更：Desert"},
          {L(13260, {3, -1, 1}), "◆戦闘アニメの表示：Fire，グループ全体(W)"},
          {L(13310, {0, 5, 0}), "◆条件分岐：スイッチ[0005:Door]がON"},
          {L(13310, {2, 2}), "◆条件分岐：Alexが行動可能"},
          {L(13310, {3, 0}), "◆条件分岐：1:Slimeが行動可能"},
          // Block sub-lines and commands without parameters
          {L(20141), "：分岐終了"},
          {L(23311), "：分岐終了"},
          {L(20711), "：逃げた場合"},
          {L(20721), "：売買しない場合"},
          {L(20731), "：宿泊しない場合"},
          {L(23310), "：それ以外の場合"},
          {L(22210), "：以上繰り返し"},
          {L(10840), "◆乗り物の乗降"},
          {L(12510), "◆タイトル画面に戻す"},
          {L(13410), "◆戦闘の中断"},
      });
}

TEST_F(ScriptConverter, MissingRecordsShowAQuestionMark) {
  // Map ids with no entry, including 0 and -3, keep their signed four-digit number before "?".
  // Troop index 3 lies past the last member and shows "4:?".
  ExpectAll(*this, {
                       {L(10210, {0, 99, 99, 0}), "◆スイッチの操作：[?]をONにする"},
                       {L(10150, {1, 99}), "◆数値入力の処理：1桁，[?]"},
                       {L(10610, {99}, "X"), "◆主人公の名前変更：?の名前をXに変更"},
                       {L(10440, {0, 0, 0, 0, 99}), "◆特殊技能の増減：メンバー全員が?を覚える"},
                       {L(10320, {0, 0, 99, 0, 1}), "◆アイテムの増減：?を1増やす"},
                       {L(10710, {0, 99}), "◆戦闘の処理：?"},
                       {L(10480, {0, 0, 0, 99}), "◆状態の変更：メンバー全員を?状態にする"},
                       {L(11210, {99, 10001, 0}), "◆戦闘アニメの表示：?，主人公"},
                       {L(11710, {99}), "◆チップセットの変更：?"},
                       {L(12330, {0, 99, 0}), "◆イベントの呼び出し：?"},
                       {L(10810, {99, 1, 2}), "◆場所移動：0099:? (001,002)"},
                       {L(10810, {0, 1, 2}), "◆場所移動：0000:? (001,002)"},
                       {L(10810, {-3, 1, 2}), "◆場所移動：-0003:? (001,002)"},
                       {L(10870, {99, 10006}), "◆イベントの位置を交換：?，?"},
                       {L(13150, {3}), "◆敵キャラの出現：4:?"},
                       {L(13150, {1}), "◆敵キャラの出現：2:?"}, // member whose enemy is gone
                   });
  // Without a map tree, map or troop, every such name is unknown.
  conv.MapTree = nullptr;
  conv.Map = nullptr;
  conv.Troop = nullptr;
  // "This event" (10005) and "whole group" (-1) need no lookup, and the animation name still comes
  // from the database, so only map, event and member names turn into "?".
  ExpectAll(*this,
            {
                {L(10810, {4, 1, 2}), "◆場所移動：0004:? (001,002)"},
                {L(10860, {7, 0, 1, 1}), "◆イベントの位置を設定：?，(001,001)"},
                {L(10860, {10005, 0, 1, 1}), "◆イベントの位置を設定：このイベント，(001,001)"},
                {L(13150, {0}), "◆敵キャラの出現：1:?"},
                {L(13260, {3, -1, 0}), "◆戦闘アニメの表示：Fire，グループ全体"},
            });
}

TEST_F(ScriptConverter, EditedEventShowsItsUnsavedNameOnceOnTheMap) {
  TZylEventItem edited(12);
  edited.Name = "Renamed";
  // The edited event's own name replaces the stored one for its id.
  conv.EventId = 12;
  conv.EventItem = &edited;
  EXPECT_EQ(R(L(10870, {12, 7})), "◆イベントの位置を交換：Renamed，Guard");
  // A new event not yet on the map has no name to show.
  TZylEventItem fresh(30);
  fresh.Name = "New";
  conv.EventId = 30;
  conv.EventItem = &fresh;
  // Event 30 is not on the map yet, so the edited name is not used and the id renders as "?".
  EXPECT_EQ(R(L(10870, {30, 12})), "◆イベントの位置を交換：?，Saved");
  map.Events.FindOrCreateItem(30)->Name = "Old";
  // Once the map holds id 30, the edited name "New" wins over the map's "Old".
  EXPECT_EQ(R(L(10870, {30, 12})), "◆イベントの位置を交換：New，Saved");
}

TEST_F(ScriptConverter, TroopMemberIndices) {
  struct {
    int32_t index;
    const char *text;
  } cases[] = {
      {-1, "グループ全体"}, {-7, "グループ全体"}, {0, "1:Slime"}, {1, "2:?"},
      {2, "3:Slime"},       {3, "4:?"},           {5, "6:?"},     {INT32_MAX, "2147483648:?"},
  };
  // Any negative index means the whole group, and index n is shown as n+1. INT32_MAX shows as
  // 2147483648, so the +1 is done without int32 overflow.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(R(L(13150, {c.index})), std::string("◆敵キャラの出現：") + c.text);
  }
}

TEST_F(ScriptConverter, TimesWithNegativeAndLargeValues) {
  // Tenths keep their sign even when the whole part is 0 (-5 gives -0.5), and INT32_MIN gives
  // -214748364.8. Timer seconds split as minutes and two-digit seconds with the sign on the
  // minutes: INT32_MIN gives 35791394 minutes and 8 seconds. Fade times in milliseconds are
  // truncated toward zero, so -1500 gives -1 and 999 gives 0.
  ExpectAll(*this, {
                       {L(11410, {0}), "◆ウェイト：0.0秒"},
                       {L(11410, {7}), "◆ウェイト：0.7秒"},
                       {L(11410, {-15}), "◆ウェイト：-1.5秒"},
                       {L(11410, {-5}), "◆ウェイト：-0.5秒"},
                       {L(11410, {INT32_MAX}), "◆ウェイト：214748364.7秒"},
                       {L(11410, {INT32_MIN}), "◆ウェイト：-214748364.8秒"},
                       {L(10230, {0, 0, 5999}), "◆タイマーの操作：値の設定，99分59秒"},
                       {L(10230, {0, 0, -75}), "◆タイマーの操作：値の設定，-1分15秒"},
                       {L(10230, {0, 0, INT32_MIN}), "◆タイマーの操作：値の設定，-35791394分08秒"},
                       {L(10230, {0, 1, 12}), "◆タイマーの操作：値の設定，V[0012]"},
                       {L(10230, {1}), "◆タイマーの操作：作動開始"},
                       {L(12010, {2, 61, 1}), "◆条件分岐：タイマーが1分01秒以下"},
                       {L(12010, {2, INT32_MAX, 0}), "◆条件分岐：タイマーが35791394分07秒以上"},
                       {L(11520, {-1500}), "◆BGMのフェードアウト：-1秒"},
                       {L(11520, {999}), "◆BGMのフェードアウト：0秒"},
                       {L(11050, {1, 1, -3, 1}), "◆画面のシェイク：強さ1，速さ1，-0.3秒(W)"},
                       {L(10130, {INT32_MAX, 0, 0}, "F"),
                        "◆顔グラフィックの設定：F，2147483648，左，反転なし"},
                   });
}

TEST_F(ScriptConverter, MoveRouteSummaryStopsAtTheCommandReaching120Bytes) {
  // Prefix (26 bytes) + a 4-byte name + nine "，上に移動" (10 bytes each) is
  // exactly 120: the tenth command is left out. With a 3-byte name the text
  // is 119 after nine and the tenth still comes.
  Params route = {7, 3, 0, 0};
  for (int i = 0; i < 12; ++i)
    route.push_back(0);
  // Each shown command is preceded by one full-width comma, and the prefix has none, so the commas
  // count the commands.
  const auto commands = [&](const std::string &text) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find("，", at)) != std::string::npos; at += 1)
      ++n;
    return n;
  };
  map.Events.FindItem(7)->Name = "abcd";
  std::string sjis = conv.RenderLine(L(11330, route));
  // The cap is measured in Shift-JIS bytes of the rendered text.
  EXPECT_EQ(sjis.size(), 120u);
  EXPECT_EQ(commands(SjisToUtf8(sjis)), 9u);
  map.Events.FindItem(7)->Name = "abc";
  sjis = conv.RenderLine(L(11330, route));
  // After nine commands the text is 119, still below 120, so a tenth command is added, giving 129,
  // and the summary stops there.
  EXPECT_EQ(sjis.size(), 129u);
  EXPECT_EQ(commands(SjisToUtf8(sjis)), 10u);
  // The indentation is not part of the count.
  EXPECT_EQ(conv.RenderLine(L(11330, route, {}, 3)).size(), 129u + 6u);

  // Commands with parameters are named; a short route is shown whole.
  EXPECT_EQ(R(L(11330, {10001, 3, 1, 0, 32, 5, 2, 35, 0, 100, 100, 50, 41})),
            "◆キャラクターの動作指定：主人公，スイッチON，下に移動，効果音の演奏，透明度ダウン");
  // An unknown code gets an empty name but still its separator.
  EXPECT_EQ(R(L(11330, {10001, 3, 0, 0, 99})), "◆キャラクターの動作指定：主人公，");
}

// One bad line never spoils the lines around it, keeps its place in the
// nesting, and is told apart from a good one.
TEST_F(ScriptConverter, DamagedLinesAmongGoodOnes) {
  TZylEventScriptList script;
  script.Add(L(12010, {0, 5, 0, 0, 0, 0}, {}, 0));
  // Both routes fail to decode. Each renders as the damaged-data text at its own indent, so the
  // nesting stays intact.
  script.Add(L(11330, {10001, 3, 0, 0, 32}, {}, 1));     // route ends inside a command
  script.Add(L(11330, {10001, 3, 0, 0, 0, 256}, {}, 1)); // not a byte
  script.Add(L(10110, {}, "ok", 1));
  // Absurd indents are drawn at kMaxDrawnIndent and flagged, but the line's text is still
  // rendered.
  script.Add(L(10110, {}, "deep", INT32_MAX)); // absurd nesting
  script.Add(L(10110, {}, "max", kMaxDrawnIndent));
  script.Add(L(10110, {}, "over", kMaxDrawnIndent + 1));
  script.Add(L(11330, {10001, 3, 0, 0, 32}, {}, INT32_MAX)); // both
  // A negative indent is drawn at depth 0 and flagged.
  script.Add(L(10110, {}, "neg", -4));
  script.Add(L(20999, {}, {}, 1)); // unknown sub-line
  // Unknown codes are not damage: the sub-line keeps its "：" and the negative head its "◆".
  script.Add(L(-5, {}, {}, 1));    // unknown head
  script.Add(L(10, {}, {}, 1));
  script.Add(L(22011));
  script.Add(L(0));

  std::string deep;
  for (int i = 0; i < kMaxDrawnIndent; ++i)
    deep += "　";
  const std::vector<std::pair<std::string, bool>> expected = {
      {"◆条件分岐：スイッチ[0005:Door]がON", false},
      {"　◆データが壊れています", true},
      {"　◆データが壊れています", true},
      {"　◆文章：ok", false},
      {deep + "◆文章：deep", true},
      {deep + "◆文章：max", false},
      {deep + "◆文章：over", true},
      {deep + "◆データが壊れています", true},
      {"◆文章：neg", true},
      {"　：未知のコマンド", false},
      {"　◆未知のコマンド", false},
      {"　◆", false},
      {"：分岐終了", false},
      {"◆", false},
  };
  const std::vector<TRenderedLine> lines = conv.RenderScript(script);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SjisToUtf8(lines[i].Text), expected[i].first);
    // Text and the Damaged flag are checked separately, since a flagged line can still show normal
    // text.
    EXPECT_EQ(lines[i].Damaged, expected[i].second);
  }
}

TEST(ScriptLineShape, HeadsAndDepthComeFromTheLineNotItsText) {
  struct {
    int32_t code, indent;
    bool head;
    int32_t depth, drawn;
  } cases[] = {
      {0, 0, true, 0, 0},
      {10, 3, true, 3, 3},
      {12345, 1, true, 1, 1},
      {19999, 0, true, 0, 0},
      {-1, 0, true, 0, 0},
      {20000, 2, false, 2, 2},
      {22011, 0, false, 0, 0},
      {99999, 1, false, 1, 1},
      {10110, -3, true, 0, 0},
      {10110, kMaxDrawnIndent, true, kMaxDrawnIndent, kMaxDrawnIndent},
      {10110, INT32_MAX, true, INT32_MAX, kMaxDrawnIndent},
  };
  // Codes below 20000, including 0 and negatives, are heads, and 20000 and above are sub-lines.
  // Depth clamps negatives to 0, and the drawn indent also caps at kMaxDrawnIndent.
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " at " << c.indent);
    const TZylEventScriptLine line(c.code, c.indent);
    EXPECT_EQ(IsHeadLine(line), c.head);
    EXPECT_EQ(IsSubLine(line), !c.head);
    EXPECT_EQ(LineDepth(line), c.depth);
    EXPECT_EQ(DrawnIndent(line), c.drawn);
  }
}

// Every command the catalog builds renders as a known command, and the text
// alone tells the list what the lines tell it: one ideographic space per
// level, "◆" before a head, "：" before a sub-line.
TEST_F(ScriptConverter, CatalogCommandsRenderWithTheirStructure) {
  // Block commands with every branch they can open.
  const std::map<int32_t, std::pair<Params, std::string>> branching = {
      {10140, {{5}, "A/B/C/D"}},         {10710, {{0, 9, 0, 2, 1, 0}, ""}},
      {10720, {{0, 0, 1, 0}, ""}},       {10730, {{0, 10, 1}, ""}},
      {12010, {{0, 5, 0, 0, 0, 1}, ""}}, {13310, {{0, 5, 0, 0, 0, 1}, ""}},
  };
  for (const TEvCommandInfo &c : EvCommands()) {
    SCOPED_TRACE(c.Code);
    // By default a head gets as many zero parameters as the catalog states.
    TZylEventScriptLine head(c.Code, 0, {}, Params(static_cast<size_t>(c.ParamCount), 0));
    if (auto b = branching.find(c.Code); b != branching.end()) {
      head.Params = b->second.first;
      // Block commands take parameters that open every branch, brought to the catalog's count.
      head.SetParamCount(c.ParamCount);
      head.StrParam = b->second.second;
    }
    TZylEventScriptList block;
    // One extra text line is passed so that commands with continuation text get a sub-line too.
    BuildEvCommandLines(block, head, {}, {Sjis("二行目")});
    // Nested two deep: inside a loop inside a branch.
    TZylEventScriptList script;
    for (const auto &l : {L(12010, {0, 5, 0, 0, 0, 0}), L(12210, {}, {}, 1), L(10, {}, {}, 2),
                          L(22210, {}, {}, 1), L(10, {}, {}, 1), L(22011), L(0)})
      script.Add(l);
    // The block goes in at index 2, before the body line of the loop.
    script.InsertCopies(2, block, 0);

    const std::vector<TRenderedLine> lines = conv.RenderScript(script);
    // The rendered list must match the script line for line, including the block's sub-lines.
    ASSERT_EQ(lines.size(), static_cast<size_t>(script.Count()));
    for (int i = 0; i < script.Count(); ++i) {
      const TZylEventScriptLine &line = *script.Line(i);
      const std::string text = SjisToUtf8(lines[static_cast<size_t>(i)].Text);
      SCOPED_TRACE(text);
      EXPECT_FALSE(lines[static_cast<size_t>(i)].Damaged);
      EXPECT_EQ(text.find("未知のコマンド"), std::string::npos);
      size_t at = 0;
      int32_t depth = 0;
      // Each ideographic space takes three bytes in UTF-8, so this loop counts the drawn depth.
      while (text.compare(at, 3, "　") == 0) {
        at += 3;
        ++depth;
      }
      EXPECT_EQ(depth, LineDepth(line));
      EXPECT_EQ(text.compare(at, 3, IsHeadLine(line) ? "◆" : "："), 0);
    }
  }
}
