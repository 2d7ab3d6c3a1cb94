/*
 * Checks that a catalog record copied with CopyToClipboard reaches the system clipboard under its
 * own MIME type with exact block bytes, and that pasting accepts only the matching format. A
 * minimal one-field record type is the data, and the test runs inside a TSystemClipboardScope.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/Catalog.h"
#include "editor/SystemClipboard.h"

namespace {
class TOne : public TCatalogItem {
public:
  explicit TOne(int32_t id) : TCatalogItem(id) {}
  // Only field ID 1 is described, as an integer bound to Value; the bool argument is ignored.
  void DescribeField(int32_t id, TCatalogVarData &d, bool) override {
    if (id == 1)
      d.SetInteger(&Value, 0);
  }
  void Clear() override { Value = 0; }
  int32_t Value = 0;
};
} // namespace

// Records copied in one window arrive through the system clipboard as the
// exact block bytes under their own MIME type.
TEST(SystemClipboard, BlocksTravelAsTheirOwnMimeType) {
  TSystemClipboardScope scope;
  TOne a(1);
  a.Value = 300;
  a.CopyToClipboard(cfSkills);
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->hasFormat("application/x-tavrel-575"));
  EXPECT_EQ(data->data("application/x-tavrel-575"),
            QByteArray("\x05\x00\x00\x00\x01\x00\x00\x00\x01\x02\x82\x2c\x00", 13));
  EXPECT_TRUE(ZylClipboard().HasFormat(cfSkills));
  EXPECT_FALSE(ZylClipboard().HasFormat(cfItems));
  TOne b(2);
  EXPECT_TRUE(b.PasteFromClipboard(cfSkills));
  EXPECT_EQ(b.Value, 300);
  // Pasting a format that is not on the clipboard returns false.
  EXPECT_FALSE(b.PasteFromClipboard(cfItems));
}
