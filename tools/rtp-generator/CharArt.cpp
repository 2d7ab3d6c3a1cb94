// Walking characters (24 × 32 frames: three steps by four directions),
// vehicles and faces. Characters and faces share their looks, so an actor's
// face matches the figure that walks the map.
#include <cmath>

#include "Materials.h"

namespace rtp {
namespace {

const TRgb kInk{40, 32, 40};
const TRgb kEye{32, 32, 48};

enum THair { hrShort, hrLong, hrSpiky, hrBald, hrTail };
enum THat { htNone, htHelmet, htWizard, htBandana, htHood, htCrown };

struct TLook {
  TRgb Skin{248, 208, 168};
  TRgb Hair{96, 64, 40};
  THair HairStyle = hrShort;
  TRgb Top{56, 96, 184};
  TRgb Bottom{72, 64, 56};
  THat Hat = htNone;
  TRgb HatColour{};
  bool Robe = false;  // long garment instead of trousers
  bool Beard = false; // white beard (old folk)
  bool Small = false; // a child: smaller and lower
};

// Directions: 0 up, 1 right, 2 down, 3 left. Step: 0, 1 (standing), 2.
void DrawPerson(TCanvas &c, int x0, int y0, int dir, int step, const TLook &l) {
  // Draws into a blank 24×32 scratch frame, outlines it, then overlays it, so the outline traces
  // only this figure and the sheet shows through its holes. Parts are layered as legs, body, head,
  // hair, face, beard, hat; each later part covers the earlier ones.
  TCanvas f(24, 32);
  const bool side = dir == 1 || dir == 3;
  // A child is drawn 4 pixels lower; this offset also moves the body and head through by.
  const int dy = l.Small ? 4 : 0;
  const int lift = step == 1 ? 0 : 1; // the body rises a little mid-step
  const int by = dy - lift + (step == 1 ? 0 : 1);
  // Legs.
  const int legTop = 21 + dy;
  if (l.Robe) {
    // A robe reaches row 29 and covers the legs. A foot peeks out on the left at step 0, on the
    // right at step 2, and not at all when standing.
    f.Fill(7, legTop - 1 + by - dy, 10, 31 - legTop - (by - dy), l.Top);
    f.Fill(7, 29, 10, 1, Shade(l.Top, -2));
    const int foot = step == 0 ? 7 : (step == 2 ? 13 : -1);
    if (foot >= 0)
      f.Fill(foot, 29, 4, 2, Shade(l.Bottom, -2));
  } else if (!side) {
    // Front and back views. Step 0 shortens the right leg and step 2 the left, lifting one foot 2
    // pixels, e.g. a 7-row leg against a 5-row leg.
    const int leftLen = step == 0 ? 8 : (step == 2 ? 6 : 8);
    const int rightLen = step == 2 ? 8 : (step == 0 ? 6 : 8);
    f.Fill(8, legTop, 3, leftLen - 1 - (31 - 29 - 0) + 2, l.Bottom);
    f.Fill(13, legTop, 3, rightLen - 1 - (31 - 29 - 0) + 2, l.Bottom);
    f.Fill(8, legTop + leftLen - 1, 3, 2, Shade(l.Bottom, -3));
    f.Fill(13, legTop + rightLen - 1, 3, 2, Shade(l.Bottom, -3));
  } else {
    // Side views spread the legs 3 pixels either way mid-step. The far leg is one shade darker.
    const int spread = step == 1 ? 0 : 3;
    const int lx = 10 - spread, rx = 11 + spread;
    f.Fill(lx, legTop, 3, 8, Shade(l.Bottom, -1));
    f.Fill(rx, legTop, 3, 8, l.Bottom);
    f.Fill(lx, legTop + 7, 3, 2, Shade(l.Bottom, -3));
    f.Fill(rx, legTop + 7, 3, 2, Shade(l.Bottom, -3));
  }
  // Body and arms.
  const int bodyTop = 13 + by;
  f.Fill(7, bodyTop, 10, 9, l.Top);
  f.Fill(7, bodyTop + 7, 10, 1, Shade(l.Top, -2)); // belt
  if (!side) {
    // Arms swing one pixel in opposite directions, so one hand rises while the other drops.
    const int swing = step == 1 ? 0 : (step == 0 ? 1 : -1);
    f.Fill(5, bodyTop + 1 + swing, 2, 6, Shade(l.Top, -1));
    f.Fill(17, bodyTop + 1 - swing, 2, 6, Shade(l.Top, -1));
    f.Fill(5, bodyTop + 7 + swing, 2, 2, l.Skin);
    f.Fill(17, bodyTop + 7 - swing, 2, 2, l.Skin);
  } else {
    const int swing = step == 1 ? 0 : (step == 0 ? 2 : -2);
    f.Fill(11 + swing / 2, bodyTop + 1, 3, 6, Shade(l.Top, -1));
    f.Fill(11 + swing, bodyTop + 7, 3, 2, l.Skin);
  }
  // Head.
  const int hy = 1 + by;
  f.Ellipse(5, hy, 14, 13, l.Skin);
  // Hair.
  const TRgb hair = l.Hair, hairDark = Shade(l.Hair, -2);
  if (l.HairStyle != hrBald) {
    // Seen from behind (dir 0) the hair covers the whole head, and no face is drawn later.
    if (dir == 0) {
      f.Ellipse(5, hy, 14, 13, hair);
      f.Fill(9, hy + 4, 6, 1, hairDark);
    } else {
      f.Ellipse(5, hy, 14, 7, hair);
      f.Fill(5, hy + 3, 14, 2, hair);
      if (dir == 2) {
        f.Fill(5, hy + 4, 2, 5, hair);
        f.Fill(17, hy + 4, 2, 5, hair);
      } else {
        // The back of the head is on the side away from the facing direction.
        const int back = dir == 1 ? 5 : 13;
        f.Fill(back, hy + 3, 6, 7, hair);
      }
    }
    if (l.HairStyle == hrLong) {
      if (dir == 0)
        f.Fill(5, hy + 8, 14, 8, hair);
      else if (dir == 2) {
        f.Fill(4, hy + 5, 3, 11, hair);
        f.Fill(17, hy + 5, 3, 11, hair);
      } else
        f.Fill(dir == 1 ? 4 : 14, hy + 5, 6, 11, hair);
    }
    if (l.HairStyle == hrSpiky)
      for (int i = 0; i < 4; ++i)
        f.Triangle(5 + i * 3.5, hy + 3, 9 + i * 3.5, hy + 3, 7 + i * 3.5, hy - 2, hair);
    if (l.HairStyle == hrTail) {
      const int tx = dir == 1 ? 2 : (dir == 3 ? 18 : 10);
      f.Fill(tx, hy + 5, 4, 8, hair);
    }
  }
  // Face.
  if (dir == 2) {
    f.Fill(8, hy + 7, 2, 2, kEye);
    f.Fill(14, hy + 7, 2, 2, kEye);
    f.Put(11, hy + 10, Shade(l.Skin, -2));
    f.Put(12, hy + 10, Shade(l.Skin, -2));
  } else if (side) {
    const int ex = dir == 1 ? 15 : 7;
    f.Fill(ex, hy + 7, 2, 2, kEye);
  }
  // No beard from behind.
  if (l.Beard && dir != 0) {
    const int bx = dir == 2 ? 7 : (dir == 1 ? 11 : 5);
    f.Fill(bx, hy + 9, dir == 2 ? 10 : 8, 5, {236, 236, 236});
  }
  // Hats.
  const TRgb hc = l.HatColour;
  switch (l.Hat) {
  case htHelmet:
    f.Ellipse(4, hy - 1, 16, 9, hc);
    f.Fill(4, hy + 4, 16, 2, Shade(hc, -2));
    f.Fill(11, hy - 2, 2, 3, {200, 48, 48});
    break;
  case htWizard:
    f.Fill(2, hy + 2, 20, 2, hc);
    f.Triangle(6, hy + 2.5, 18, hy + 2.5, dir == 1 ? 8 : (dir == 3 ? 16 : 12), hy - 9, hc);
    break;
  case htBandana:
    f.Fill(5, hy + 2, 14, 3, hc);
    if (dir != 2)
      f.Fill(dir == 1 ? 3 : (dir == 3 ? 18 : 11), hy + 4, 3, 4, hc);
    break;
  case htHood:
    // The hood covers the head, so for views other than from behind the face opening and eyes are
    // redrawn on top of it.
    f.Ellipse(4, hy - 1, 16, 15, hc);
    if (dir != 0)
      f.Ellipse(dir == 2 ? 7 : (dir == 1 ? 10 : 6), hy + 4, dir == 2 ? 10 : 8, 9, l.Skin);
    if (dir == 2) {
      f.Fill(9, hy + 7, 2, 2, kEye);
      f.Fill(13, hy + 7, 2, 2, kEye);
    } else if (side)
      f.Fill(dir == 1 ? 15 : 7, hy + 7, 2, 2, kEye);
    break;
  case htCrown:
    f.Fill(7, hy - 1, 10, 3, hc);
    for (int i = 0; i < 3; ++i)
      f.Put(7 + i * 4 + (i == 2), hy - 2, hc);
    f.Put(11, hy, {200, 48, 64});
    break;
  case htNone:
    break;
  }
  f.Outline(0, 0, 24, 32, kInk);
  c.Overlay(f, 0, 0, 24, 32, x0, y0);
}

void DrawCharacter(TCanvas &c, int n, const TLook &l) {
  // Each character takes a 72×128 block: three 24-pixel step frames across and four 32-pixel
  // direction rows down. Four blocks across and two down fill the 288×256 sheet.
  const int bx = (n % 4) * 72, by = (n / 4) * 128;
  for (int dir = 0; dir < 4; ++dir)
    for (int step = 0; step < 3; ++step)
      DrawPerson(c, bx + step * 24, by + dir * 32, dir, step, l);
}

// Fields follow TLook's order: Skin, Hair, HairStyle, Top, Bottom, Hat, HatColour, Robe, Beard,
// Small. Omitted trailing fields keep their defaults.
const TLook kHeroes[8] = {
    // Swordsman, mage, knight, healer, thief, monk, archer, princess.
    {{248, 208, 168}, {120, 72, 40}, hrSpiky, {56, 96, 184}, {88, 72, 56}},
    {{248, 216, 184}, {200, 64, 48}, hrLong, {128, 64, 160}, {96, 48, 120}, htWizard,
     {96, 48, 136}, true},
    {{232, 192, 160}, {64, 56, 48}, hrShort, {176, 184, 200}, {104, 104, 120}, htHelmet,
     {184, 192, 208}},
    {{252, 224, 196}, {240, 208, 96}, hrLong, {240, 240, 240}, {200, 200, 216}, htNone, {},
     true},
    {{224, 184, 144}, {48, 48, 56}, hrShort, {72, 128, 72}, {64, 56, 48}, htBandana,
     {72, 152, 88}},
    {{208, 160, 120}, {40, 40, 40}, hrBald, {232, 152, 48}, {168, 96, 40}},
    {{248, 208, 168}, {152, 104, 56}, hrTail, {104, 144, 64}, {120, 88, 56}},
    {{252, 224, 204}, {248, 216, 120}, hrLong, {232, 120, 168}, {200, 88, 136}, htCrown,
     {240, 200, 64}, true},
};

const TLook kPeople[8] = {
    // Villager, woman, old man, child, guard, merchant, innkeeper, priest.
    {{240, 200, 160}, {104, 72, 48}, hrShort, {176, 136, 88}, {96, 80, 64}},
    {{248, 216, 184}, {136, 80, 48}, hrTail, {200, 88, 72}, {120, 64, 56}, htNone, {}, true},
    {{232, 196, 164}, {216, 216, 216}, hrBald, {128, 112, 96}, {96, 88, 80}, htNone, {}, true,
     true},
    {{252, 216, 184}, {232, 168, 64}, hrSpiky, {96, 176, 216}, {64, 88, 136}, htNone, {}, false,
     false, true},
    {{232, 192, 160}, {72, 56, 40}, hrShort, {168, 56, 48}, {88, 80, 88}, htHelmet,
     {160, 164, 176}},
    {{240, 200, 160}, {64, 48, 40}, hrShort, {120, 96, 160}, {80, 64, 104}, htBandana,
     {232, 200, 80}},
    {{248, 212, 176}, {88, 56, 40}, hrShort, {240, 240, 232}, {104, 88, 72}, htNone, {}, false,
     true},
    {{244, 208, 176}, {64, 48, 40}, hrShort, {48, 48, 72}, {40, 40, 56}, htHood, {48, 48, 72},
     true},
};

// ---- Vehicles and things ------------------------------------------------

const TRgb kHull{136, 88, 48}, kSail{244, 240, 224}, kWave{200, 224, 248};

void Boat(TCanvas &f, int dir, int step, bool large) {
  // The hull bobs down a pixel on the two walking steps and sits level when standing.
  const int bob = step == 1 ? 0 : 1;
  const bool side = dir == 1 || dir == 3;
  if (side) {
    // Side view: a box hull with a pointed prow triangle on the left. Large ships get two masts at
    // x 7 and 16; small ships get one at x 11.
    const int w = large ? 22 : 18, x = (24 - w) / 2;
    f.Fill(x, 20 + bob, w, 6, kHull);
    f.Triangle(x, 20 + bob, x, 26 + bob, x - 2, 20 + bob, kHull);
    f.Fill(x, 21 + bob, w, 1, Shade(kHull, 2));
    const int masts = large ? 2 : 1;
    for (int m = 0; m < masts; ++m) {
      const int mx = masts == 1 ? 11 : 7 + m * 9;
      f.Fill(mx, 4 + bob + m * 2, 1, 16, Shade(kHull, -2));
      f.Fill(mx - 4, 6 + bob + m * 2, 9, 10 - m * 2, kSail);
    }
    if (large)
      f.Fill(dir == 1 ? 1 : 19, 18 + bob, 4, 2, {184, 48, 48});
  } else {
    const int w = large ? 14 : 10, x = (24 - w) / 2;
    f.Ellipse(x, 10 + bob, w, 18, kHull);
    f.Ellipse(x + 2, 12 + bob, w - 4, 14, Shade(kHull, 2));
    f.Fill(11, 3 + bob, 2, 18, Shade(kHull, -2));
    f.Fill(x - 2, 6 + bob, w + 4, large ? 9 : 6, kSail);
    if (dir == 2)
      f.Fill(x - 2, 6 + bob, w + 4, 1, Shade(kSail, -2));
  }
  // The three wave dashes shift 3 pixels per step and wrap within 22 pixels, so they seem to flow
  // past.
  const int wx = step * 3;
  for (int i = 0; i < 3; ++i)
    f.Fill((wx + i * 8) % 22, 27 + (i & 1), 3, 1, kWave);
}

void Airship(TCanvas &f, int dir, int step) {
  const bool side = dir == 1 || dir == 3;
  // Bobs only on step 2.
  const int bob = step == 2 ? 1 : 0;
  if (side)
    f.Ellipse(1, 2 + bob, 22, 12, {200, 72, 64});
  else
    f.Ellipse(5, 2 + bob, 14, 13, {200, 72, 64});
  f.Fill(side ? 2 : 6, 7 + bob, side ? 20 : 12, 1, Shade(TRgb{200, 72, 64}, -2));
  f.Line(8, 14 + bob, 9, 18 + bob, kInk);
  f.Line(15, 14 + bob, 14, 18 + bob, kInk);
  f.Fill(7, 18 + bob, 10, 5, kHull);
  f.Fill(8, 19 + bob, 8, 1, Shade(kHull, 3));
  // Propeller, turning with the step.
  const int px = dir == 1 ? 4 : (dir == 3 ? 19 : 12);
  // The propeller blade alternates short (step 1) and long, and stands vertical in side views but
  // horizontal otherwise, which reads as spinning.
  const int len = step == 1 ? 1 : 3;
  f.Fill(px - (side ? 0 : len), 20 + bob - (side ? len : 0), side ? 1 : 2 * len + 1,
         side ? 2 * len + 1 : 1, kSail);
  // Its shadow on the ground.
  f.Ellipse(6, 28, 12, 3, {64, 64, 72});
}

void ChestAnim(TCanvas &f, int stage) {
  f.Fill(4, 16, 16, 12, {160, 104, 48});
  f.Fill(4, 21, 16, 1, Shade(kHull, -3));
  if (stage == 0) {
    f.Fill(4, 11, 16, 6, {184, 128, 64});
    f.Fill(11, 15, 2, 4, {232, 192, 64});
  } else {
    // Stages 1 and 2 raise the lid 2 and 4 pixels and make it thinner. Gold shows inside from
    // stage 2.
    const int open = stage * 2;
    f.Fill(4, 11 - open, 16, 5 - stage, {184, 128, 64});
    f.Fill(5, 16, 14, 2, Shade(kHull, -4));
    if (stage >= 2)
      f.Fill(8, 14, 8, 2, {232, 192, 64});
  }
}

void DoorAnim(TCanvas &f, int stage) {
  f.Fill(2, 4, 20, 28, {120, 112, 104});
  f.Fill(5, 8, 14, 24, {32, 24, 24});
  // The door panel narrows by 4 pixels a stage: 14, 10, 6 and 2 wide. The knob shows only while
  // wider than 6, at stages 0 and 1.
  const int w = 14 - stage * 4;
  if (w > 0) {
    f.Fill(5, 8, w, 24, {152, 96, 48});
    f.Fill(5, 8, 1, 24, Shade(TRgb{152, 96, 48}, -2));
    if (w > 6)
      f.Put(5 + w - 3, 20, {232, 192, 64});
  }
}

void CrystalAnim(TCanvas &f, int frame) {
  const TRgb glow[3] = {{112, 176, 240}, {144, 200, 248}, {176, 224, 252}};
  f.Ellipse(6, 26, 12, 4, {64, 64, 80});
  // frame (0..2) picks the glow colour, lifts the tip a pixel at frame 1, and moves the white
  // sparkle.
  f.Triangle(6, 16, 18, 16, 12, 3 + (frame == 1), glow[frame]);
  f.Triangle(6, 16, 18, 16, 12, 27, Shade(glow[frame], -2));
  f.Line(12, 5, 12, 25, Shade(glow[frame], 4));
  f.Put(4 + frame * 7, 6 + frame * 3, {255, 255, 255});
}

void Cat(TCanvas &f, int dir, int step) {
  const TRgb fur{232, 152, 72};
  const bool side = dir == 1 || dir == 3;
  const int leg = step == 1 ? 0 : 1;
  // Side views are drawn facing dir itself, with the head at the front and the tail behind. From
  // the front only the down view has eyes; the up view shows the tail instead.
  if (side) {
    f.Ellipse(5, 18, 14, 8, fur);
    f.Disc(dir == 1 ? 17 : 7, 17, 4, fur);
    f.Triangle(dir == 1 ? 14 : 4, 15, dir == 1 ? 17 : 7, 15, dir == 1 ? 15 : 5, 11, fur);
    f.Triangle(dir == 1 ? 17 : 7, 15, dir == 1 ? 20 : 10, 15, dir == 1 ? 19 : 9, 11, fur);
    f.Fill(6 + leg, 25, 2, 3, fur);
    f.Fill(15 - leg, 25, 2, 3, fur);
    f.Line(dir == 1 ? 5 : 18, 20, dir == 1 ? 2 : 21, 14, fur);
    f.Put(dir == 1 ? 18 : 6, 16, kEye);
  } else {
    f.Ellipse(6, 16, 12, 12, fur);
    f.Disc(12, 14, 5, fur);
    f.Triangle(7, 12, 11, 11, 8, 6, fur);
    f.Triangle(13, 11, 17, 12, 16, 6, fur);
    if (dir == 2) {
      f.Put(10, 14, kEye);
      f.Put(14, 14, kEye);
    } else
      f.Line(12, 26, 15 + leg, 30, fur);
    f.Fill(8 + leg, 27, 2, 2, fur);
    f.Fill(14 - leg, 27, 2, 2, fur);
  }
}

void Bird(TCanvas &f, int dir, int step) {
  const TRgb body{240, 240, 248};
  f.Ellipse(7, 12, 10, 8, body);
  // Wing tips rise 4 pixels at step 0, are level at step 1, and drop 3 at step 2.
  const int wing = step == 1 ? 0 : (step == 0 ? -4 : 3);
  f.Triangle(7, 15, 1, 13 + wing, 8, 18, Shade(body, -1));
  f.Triangle(17, 15, 23, 13 + wing, 16, 18, Shade(body, -1));
  if (dir != 0)
    f.Fill(dir == 1 ? 16 : (dir == 3 ? 6 : 11), 15, 2, 1, {240, 168, 48});
  if (dir == 2) {
    f.Put(10, 14, kEye);
    f.Put(13, 14, kEye);
  } else if (dir != 0)
    f.Put(dir == 1 ? 14 : 9, 14, kEye);
  f.Ellipse(8, 28, 8, 2, {64, 64, 72});
}

// ---- Faces --------------------------------------------------------------

void DrawFace(TCanvas &c, int n, const TLook &l, TRgb backdrop) {
  // Unlike DrawPerson, the backdrop fills every pixel of the 48×48 frame, so Blit replaces the
  // whole cell on the sheet.
  TCanvas f(48, 48);
  for (int y = 0; y < 48; ++y)
    f.Fill(0, y, 48, 1, Mix(Shade(backdrop, 2), backdrop, y / 47.0));
  // Shoulders and neck.
  f.Ellipse(4, 38, 40, 20, l.Top);
  f.Fill(20, 32, 8, 8, Shade(l.Skin, -1));
  f.Triangle(19, 38, 29, 38, 24, 44, Shade(l.Skin, -1));
  // Hair behind the head.
  if (l.HairStyle == hrLong)
    f.Fill(9, 14, 30, 28, Shade(l.Hair, -1));
  if (l.HairStyle == hrTail)
    f.Fill(34, 14, 6, 20, Shade(l.Hair, -1));
  // Head.
  f.Ellipse(11, 8, 26, 28, l.Skin);
  f.Ellipse(9, 20, 4, 7, l.Skin);
  f.Ellipse(35, 20, 4, 7, l.Skin);
  // Hair on top.
  if (l.HairStyle != hrBald) {
    f.Ellipse(10, 5, 28, 14, l.Hair);
    f.Fill(10, 11, 5, 10, l.Hair);
    f.Fill(33, 11, 5, 10, l.Hair);
    f.Triangle(14, 12, 22, 12, 16, 19, l.Hair);
    f.Triangle(20, 12, 30, 12, 27, 18, l.Hair);
    if (l.HairStyle == hrSpiky)
      for (int i = 0; i < 5; ++i)
        f.Triangle(10 + i * 6, 8, 16 + i * 6, 8, 12 + i * 6, 1, l.Hair);
    f.Line(15, 7, 22, 6, Shade(l.Hair, 3));
  }
  // Eyes, brows, nose, mouth.
  const TRgb iris = Shade(l.Hair, l.HairStyle == hrBald ? -3 : -1);
  for (int ex : {16, 27}) {
    f.Fill(ex, 22, 5, 4, {255, 255, 255});
    f.Fill(ex + 1, 22, 3, 4, iris);
    f.Fill(ex + 2, 23, 1, 2, kEye);
    f.Put(ex + 1, 22, {255, 255, 255});
    f.Fill(ex, 19, 5, 1, Shade(l.Hair, -2));
  }
  f.Put(24, 28, Shade(l.Skin, -2));
  f.Fill(21, 31, 6, 1, {184, 88, 88});
  if (l.Beard) {
    // The beard covers the mouth, so the mouth is drawn again over it.
    f.Ellipse(13, 27, 22, 14, {236, 236, 236});
    f.Fill(21, 31, 6, 1, {184, 88, 88});
  }
  // Hats.
  const TRgb hc = l.HatColour;
  switch (l.Hat) {
  case htHelmet:
    f.Ellipse(8, 2, 32, 20, hc);
    f.Fill(8, 12, 32, 4, Shade(hc, -2));
    f.Fill(22, 0, 4, 6, {200, 48, 48});
    break;
  case htWizard:
    f.Fill(2, 10, 44, 4, hc);
    // The hat's tip reaches y = -8 and is clipped by Put at the frame's top.
    f.Triangle(10, 11, 38, 11, 30, -8, hc);
    f.Put(26, 4, {240, 216, 96});
    break;
  case htBandana:
    f.Fill(10, 9, 28, 5, hc);
    f.Fill(36, 12, 5, 8, hc);
    break;
  case htHood:
    f.Ellipse(6, 2, 36, 34, hc);
    f.Ellipse(13, 11, 22, 25, l.Skin);
    for (int ex : {17, 27}) {
      f.Fill(ex, 22, 4, 3, {255, 255, 255});
      f.Fill(ex + 1, 22, 2, 3, kEye);
    }
    f.Fill(21, 31, 6, 1, {184, 88, 88});
    break;
  case htCrown:
    f.Fill(15, 3, 18, 5, hc);
    for (int i = 0; i < 4; ++i)
      f.Triangle(15 + i * 5.5, 4, 20 + i * 5.5, 4, 17.5 + i * 5.5, -1, hc);
    f.Fill(23, 4, 2, 3, {200, 48, 64});
    break;
  case htNone:
    break;
  }
  // A frame line so faces sit apart on the sheet.
  f.Frame(0, 0, 48, 48, Shade(backdrop, -3));
  // Faces go in 48-pixel cells, four across, e.g. n = 9 lands at (48, 96).
  c.Blit(f, 0, 0, 48, 48, (n % 4) * 48, (n / 4) * 48);
}

} // namespace

TCanvas DrawHeroSheet() {
  TCanvas c(288, 256);
  for (int n = 0; n < 8; ++n)
    DrawCharacter(c, n, kHeroes[n]);
  return c;
}

TCanvas DrawPeopleSheet() {
  TCanvas c(288, 256);
  for (int n = 0; n < 8; ++n)
    DrawCharacter(c, n, kPeople[n]);
  return c;
}

TCanvas DrawVehicleSheet() {
  TCanvas c(288, 256);
  // Uses the same 72×128 block layout as DrawCharacter. The chest and door use dir (the row) as
  // the animation stage, so the rows show them opening; the crystal uses step instead.
  for (int n = 0; n < 8; ++n) {
    const int bx = (n % 4) * 72, by = (n / 4) * 128;
    for (int dir = 0; dir < 4; ++dir)
      for (int step = 0; step < 3; ++step) {
        TCanvas f(24, 32);
        switch (n) {
        case kSmallShipIndex:
          Boat(f, dir, step, false);
          break;
        case kLargeShipIndex:
          Boat(f, dir, step, true);
          break;
        case kAirshipIndex:
          Airship(f, dir, step);
          break;
        case 3: // a chest opening row by row
          ChestAnim(f, std::min(dir, 2));
          break;
        case 4: // a door opening row by row
          DoorAnim(f, dir);
          break;
        case 5:
          CrystalAnim(f, step);
          break;
        case 6:
          Cat(f, dir, step);
          break;
        case 7:
          Bird(f, dir, step);
          break;
        }
        f.Outline(0, 0, 24, 32, kInk);
        // Mirror the side views so "left" faces left.
        c.Overlay(f, 0, 0, 24, 32, bx + step * 24, by + dir * 32, dir == 3 && n < 3);
      }
  }
  return c;
}

TCanvas DrawFaceSheet() {
  TCanvas c(192, 192);
  const TRgb backs[4] = {{120, 152, 200}, {176, 144, 200}, {136, 184, 144}, {208, 176, 136}};
  for (int n = 0; n < 8; ++n)
    DrawFace(c, n, kHeroes[n], backs[n % 4]);
  // People's faces fill cells 8–15 after the heroes, with the backdrop cycle offset by two.
  for (int n = 0; n < 8; ++n)
    DrawFace(c, 8 + n, kPeople[n], backs[(n + 2) % 4]);
  return c;
}

} // namespace rtp
