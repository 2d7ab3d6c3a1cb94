#pragma once
// Draws the game's 320 x 240 screen onto a 16-bit board: the map with its
// characters, the screen effects, the message window, the title, game over
// and battle test screens. Keeps the sheets it loaded between frames.
#include <map>
#include <memory>
#include <string>

#include "GameFont.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/OrvaneSheet.h"

class TGame;
class TGameCharacter;

class TGameDraw {
public:
  static constexpr int32_t kWidth = 320;
  static constexpr int32_t kHeight = 240;
  explicit TGameDraw(TGame &game);
  ~TGameDraw();
  void Draw(TOrvaneBoard &board);

private:
  // A material image, loaded on first use (blank when missing).
  TOrvaneSheet &Material(const std::string &folder, const std::string &name);
  void DrawMap(TOrvaneBoard &board);
  void DrawCharacter(TOrvaneBoard &board, const TGameCharacter &c);
  void DrawEffects(TOrvaneBoard &board);
  void DrawMessage(TOrvaneBoard &board);
  void DrawTitle(TOrvaneBoard &board);
  void DrawBattleTest(TOrvaneBoard &board);
  // The system graphic's window in rect: background and frame.
  void DrawWindow(TOrvaneBoard &board, const TRect &rect, bool background = true);
  void DrawCursor(TOrvaneBoard &board, const TRect &rect);
  void Text(TOrvaneBoard &board, int32_t x, int32_t y, const std::string &sjis);
  uint16_t TextColor();
  uint16_t ShadowColor();

  TGame &game_;
  TGameFont font_;
  TZylChipSetGraphic chips_;
  int32_t chipSetID_ = -1;
  TZylCharSetGraphic chars_;
  std::map<std::string, std::unique_ptr<TOrvaneSheet>> materials_;
  TOrvaneSheet face_;
  std::string faceKey_;
};
