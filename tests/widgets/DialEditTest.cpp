#include <gtest/gtest.h>

#include <QTest>

#include "widgets/DialEdit.h"

// A stored value outside the bounds survives until the user edits it.
TEST(DialEdit, KeepsStoredValueUntilEdited) {
  TDialEdit edit;
  edit.SetBounds(1, 50);
  edit.SetStoredValue(99);
  EXPECT_EQ(edit.value(), 50); // shown clamped
  EXPECT_EQ(edit.Value(), 99);
  EXPECT_FALSE(edit.Edited());

  edit.SetBounds(1, 60); // new bounds alone are no edit
  EXPECT_EQ(edit.Value(), 99);

  int signalled = 0;
  QObject::connect(&edit, &TDialEdit::ValueEdited, [&](int v) { signalled = v; });
  edit.stepDown();
  EXPECT_TRUE(edit.Edited());
  EXPECT_EQ(edit.Value(), 59);
  EXPECT_EQ(signalled, 59);

  edit.SetStoredValue(-5);
  EXPECT_FALSE(edit.Edited());
  EXPECT_EQ(edit.value(), 1);
  EXPECT_EQ(edit.Value(), -5);
}
