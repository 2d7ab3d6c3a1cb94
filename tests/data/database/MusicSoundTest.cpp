/*
 * Checks music and sound records as chunked bytes: the defaults, the chunks that changed fields
 * add, a sound skipping a chunk it lacks when loading, and Assign ignoring a source of another
 * class.
 */
#include <gtest/gtest.h>

#include "data/database/ZD_System.h"
#include "support/TestUtil.h"

TEST(MusicSound, DefaultsAndChunks) {
  TZylMusic music;
  EXPECT_EQ(ToHex(music.SaveToBytes()), ToHex(Hex("01 05 284F464629 00")));
  music.Name.clear();
  EXPECT_EQ(ToHex(music.SaveToBytes()), "01 00 00");
  music.Name = "A";
  music.FadeIn = 3000;
  EXPECT_EQ(ToHex(music.SaveToBytes()), ToHex(Hex("01 01 41 02 02 97 38 00")));

  // A sound record has no chunk 2 and skips one when loading.
  TZylSound sound;
  sound.LoadFromBytes(Hex("01 01 42 02 02 97 38 03 01 32 00"));
  EXPECT_EQ(sound.Name, "B");
  EXPECT_EQ(sound.Volume, 50);
  EXPECT_EQ(ToHex(sound.SaveToBytes()), ToHex(Hex("01 01 42 03 01 32 00")));
}

TEST(MusicSound, AssignOnlyFromTheSameClass) {
  TZylMusic music;
  music.Name = "Field";
  music.Tempo = 120;
  TZylSound sound;
  sound.Name = "Cursor";
  // A TZylSound source leaves every music field unchanged.
  music.Assign(sound);
  EXPECT_EQ(music.Name, "Field");
  EXPECT_EQ(music.Tempo, 120);
  TZylMusic other;
  // A source of the same class copies both fields.
  other.Assign(music);
  EXPECT_EQ(other.Name, "Field");
  EXPECT_EQ(other.Tempo, 120);
}
