#include <gtest/gtest.h>

#include "core/SjisText.h"

TEST(SjisText, FirstCharacterWithoutACodeIsNamed) {
  const struct {
    const char *text, *bad;
  } cases[] = {
      {"Ωmega Café", "é"}, // Greek is held, the accent is not
      {"冒険 ★ ～ Ω", ""}, // all in the code page
      {"한국 ★", "한"},    // Hangul
      {"ok 😀 é", "😀"},     // four bytes, before a later one
      {"", ""},
      {"a\xff"
       "b",
       "\xff"},               // no UTF-8: the byte itself
      {"ab\xe3\x81", "\xe3"}, // cut short at the end
  };
  for (const auto &c : cases) {
    EXPECT_EQ(FirstNonSjisChar(c.text), c.bad) << c.text;
    if (!*c.bad)
      EXPECT_NO_THROW(Sjis(c.text)) << c.text;
  }
}
