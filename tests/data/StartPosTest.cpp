#include <gtest/gtest.h>

#include "data/StartPos.h"

TEST(StartPosMark, DrawsClippedOpaqueOrHalf) {
  const TStartPosMark marks;
  for (int size : {32, 16, 8, 4}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(TStartPosMark::HasStrip(size));
    // Vehicle marks are discs: solid centre, clear corner. The event mark
    // is a frame: solid edge, clear centre (except at the smallest size).
    for (int icon = 0; icon < 4; ++icon) {
      EXPECT_GE(marks.IconPixel(size, icon, size / 2, size / 2), 0);
      EXPECT_EQ(marks.IconPixel(size, icon, 0, 0), -1);
    }
    EXPECT_GE(marks.IconPixel(size, TStartPosMark::kEventIcon, 0, size / 2), 0);
    if (size >= 8) {
      EXPECT_EQ(marks.IconPixel(size, TStartPosMark::kEventIcon, size / 2, size / 2), -1);
    }
    // The four vehicles tell apart at every size.
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        bool differ = false;
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x)
            differ = differ || marks.IconPixel(size, a, x, y) != marks.IconPixel(size, b, x, y);
        EXPECT_TRUE(differ) << a << " " << b;
      }
  }
  EXPECT_FALSE(TStartPosMark::HasStrip(24));

  // A mark half off the board's top-left corner: only the visible part is
  // written, the rest of the board is untouched.
  const uint16_t bg = 0x1234;
  std::vector<uint16_t> board(20 * 10, bg);
  marks.Draw(board.data(), 20, 10, 20, -8, -8, 0, 16, false);
  EXPECT_EQ(board[0], static_cast<uint16_t>(marks.IconPixel(16, 0, 8, 8)));
  EXPECT_EQ(board[9 * 20 + 19], bg);
  std::vector<uint16_t> other(20 * 10, bg);
  marks.Draw(other.data(), 20, 10, 20, 0, 0, 1, 24, false); // no strip
  marks.Draw(other.data(), 20, 10, 20, 0, 0, 5, 16, false); // no icon
  EXPECT_EQ(other, std::vector<uint16_t>(20 * 10, bg));

  // Half transparent: alpha 128 of 255 over what is there.
  marks.Draw(other.data(), 20, 10, 20, 0, 0, 0, 8, true);
  const uint16_t src = static_cast<uint16_t>(marks.IconPixel(8, 0, 4, 4));
  EXPECT_EQ(other[4 * 20 + 4], TStartPosMark::Blend(src, bg, 128));
  EXPECT_EQ(TStartPosMark::Blend(0xFFFF, 0x0000, 128), (16 << 11) | (32 << 5) | 16);
  EXPECT_EQ(TStartPosMark::Blend(0xF800, 0x001F, 255), 0xF800);
}
