/*
 * Drives the project dialogs and the byte-limited line edit offscreen, with a fixture that points
 * the config folder and the project base path into a temporary directory and sends every message
 * box through a hook. The hook records each message text in asked and returns answer, so a test
 * can check what would have been shown and also choose the reply, as the delete tests do with No
 * and Yes. Each dialog's Confirm is called directly. Its effect is read back from the filesystem
 * or the game title, so a refused Confirm must leave no folder behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "core/SjisText.h"
#include "project/HelperUtils.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/forms/ProjBasePath.h"
#include "project/forms/ProjNew.h"
#include "project/forms/ProjOpen.h"
#include "project/forms/ProjRename.h"
#include "support/TestUtil.h"
#include "widgets/OverEdit.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

// Every test starts with an empty projects/ folder as the base path and with the answer Yes; asked
// collects each message text in the order it was raised.
class ProjectDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    // The hook receives every message in place of a shown box: it records the text and returns
    // answer, so a test sets answer before the call to pick the reply.
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      asked.push_back(text);
      return answer;
    });
  }
  void TearDown() override {
    // Both are cleared so the lambda, which captures this, is not called after the fixture is
    // gone, and the next test starts without a config folder.
    SetMessageHook({});
    SetConfigFolder({});
  }
  TTempDir dir;
  std::string base;
  std::vector<QString> asked;
  QMessageBox::StandardButton answer = QMessageBox::Yes;
};

} // namespace

// In code page 932 each kana takes two bytes and ASCII one: あいう is 6 bytes, over the limit of 5,
// so it is cut to あい (4 bytes), while ab + あ + c is 1+1+2+1 = 5 and fits whole.
TEST_F(ProjectDialogs, ByteLimitedEditCountsCodePage932Bytes) {
  TOverEdit edit;
  edit.SetMaxBytes(5);
  edit.setText(QStringLiteral("あいう")); // 6 bytes
  EXPECT_EQ(edit.text(), QStringLiteral("あい"));
  edit.setText(QStringLiteral("abあc")); // 5 bytes
  EXPECT_EQ(edit.text(), QStringLiteral("abあc"));
}

// Each insert goes in whole or is refused whole with one message that names, inside 「」, the first
// character Shift-JIS cannot hold; after a refusal the text is what it was before the insert.
TEST_F(ProjectDialogs, TextShiftJisCannotHoldIsRefusedWhereItIsTyped) {
  TOverEdit edit;
  edit.SetMaxBytes(40);
  edit.setText(QStringLiteral("Quest"));
  int edits = 0;
  QObject::connect(&edit, &QLineEdit::textEdited, [&] { ++edits; });
  const struct {
    QString typed, after, named;
  } cases[] = {
      {QStringLiteral("Ωmega"), QStringLiteral("QuestΩmega"), {}}, // Greek is held
      {QStringLiteral("Café"), QStringLiteral("QuestΩmega"), QStringLiteral("「é」")},
      {QStringLiteral("한국"), QStringLiteral("QuestΩmega"), QStringLiteral("「한」")},
      {QStringLiteral("★"), QStringLiteral("QuestΩmega★"), {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    asked.clear();
    // Moves the cursor to the end without selecting, so each insert appends instead of replacing
    // text.
    edit.end(false);
    edit.insert(c.typed); // as a paste or typing does
    // Lets any queued work from the insert run before the text and the messages are read.
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), c.after);
    // An empty named marks a case that must pass without any message.
    if (c.named.isEmpty()) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_TRUE(asked[0].contains(c.named)) << asked[0].toStdString();
    }
  }
  // Only the two accepted inserts, Ωmega and ★, emit textEdited.
  EXPECT_EQ(edits, 2); // a refused edit reaches no handler

  // A folder name is no Shift-JIS text: the check is off there.
  TOverEdit folder;
  // With the check off, Café goes in unchanged and no message is raised.
  folder.SetSjisCheck(false);
  folder.insert(QStringLiteral("Café"));
  EXPECT_EQ(folder.text(), QStringLiteral("Café"));
}

// The folder name and the game title are checked differently: Café is a valid folder, but the same
// é in the title makes Confirm fail before any folder is made; Ωmega and ★ are both held, so the
// second Confirm creates base/Café.
TEST_F(ProjectDialogs, GameTitleShiftJisCannotHoldIsRefused) {
  TProjectManager pm;
  TFormProjectNew dialog(pm);
  dialog.OverEdit1->setText(QStringLiteral("Café")); // the folder may hold it
  dialog.OverEdit2->setText(QStringLiteral("Ωmega Café"));
  EXPECT_FALSE(dialog.Confirm());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("「é」")));
  EXPECT_FALSE(fs::exists(base + "Café"));
  asked.clear();
  dialog.OverEdit2->setText(QStringLiteral("Ωmega ★"));
  EXPECT_TRUE(dialog.Confirm());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(fs::is_directory(base + "Café"));

  // TAV_RT.exe marks Game as a project; no title is ever set for it, so GetGameTitle reads
  // Untitled.
  WriteText(base + "Game/TAV_RT.exe", "x");
  TFormProjectRename rename(pm, QStringLiteral("Game"), QStringLiteral("Quest"));
  rename.OverEdit2->setText(QStringLiteral("Café 한국 ★"));
  asked.clear();
  // The title holds both é and 한, but only the first, é, is named, and the refused rename leaves
  // the title at Untitled.
  EXPECT_FALSE(rename.Confirm());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("「é」")));
  EXPECT_EQ(GetGameTitle(base + "Game"), "Untitled");
}

// The folder model loads asynchronously, so the loop pumps events in 10 ms slices, up to 300
// times, until the view's current index reaches the given path, which the model reports without
// the trailing slash.
TEST_F(ProjectDialogs, BasePathTreeOpensAtTheCurrentPath) {
  const std::string deep = base + "a/b/c";
  fs::create_directories(deep);
  TFormProjectBasePath dialog(QString::fromStdString(deep + "/"));
  dialog.show();
  const QString want = QString::fromStdString(deep);
  auto *view = dialog.FolderView1;
  auto *model = static_cast<QFileSystemModel *>(view->model());
  for (int i = 0; i < 300 && model->filePath(view->currentIndex()) != want; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  const QModelIndex current = view->currentIndex();
  EXPECT_EQ(model->filePath(current), want);
  // The current item's parent is expanded, so the tree is open down to a/b/c.
  EXPECT_TRUE(view->isExpanded(current.parent()));
  // The edit keeps the path as it was given.
  EXPECT_EQ(dialog.Edit1->text(), QString::fromStdString(deep + "/"));
}

TEST_F(ProjectDialogs, NewProjectChecksTheFolderName) {
  fs::create_directories(base + "Project1");
  TProjectManager pm;
  TFormProjectNew dialog(pm);
  // Project1 already exists, so the suggested folder is the next number, Project2.
  EXPECT_EQ(dialog.OverEdit1->text(), QStringLiteral("Project2"));
  EXPECT_EQ(dialog.OverEdit2->text(), QStringLiteral("Untitled"));

  const QString invalid = QStringLiteral("フォルダ名に使用できない文字が含まれています。");
  const QString blank = QStringLiteral("フォルダ名を入力してください。");
  // Separators, a colon and .. get the invalid message; empty text and text of only spaces,
  // including the ideographic space U+3000, get the blank message instead, so whitespace is
  // trimmed before the check.
  const std::pair<const char *, QString> cases[] = {{"a/b", invalid}, {"a:b", invalid},
                                                    {"..", invalid},  {"", blank},
                                                    {"   ", blank},   {" \u3000 ", blank}};
  for (const auto &[bad, message] : cases) {
    SCOPED_TRACE(bad);
    asked.clear();
    dialog.OverEdit1->setText(QString::fromUtf8(bad));
    EXPECT_FALSE(dialog.Confirm());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], message);
  }
  // A refused blank name creates nothing, not even a folder named by the spaces.
  EXPECT_FALSE(fs::exists(base + "   "));
  // The folder exists already: it cannot be created.
  asked.clear();
  dialog.OverEdit1->setText(QStringLiteral("Project1"));
  // Confirm refuses an existing folder rather than reusing it.
  EXPECT_FALSE(dialog.Confirm());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QStringLiteral("プロジェクトフォルダが作成できません。"));

  // A double-byte name whose second byte is the backslash code is fine.
  dialog.OverEdit1->setText(QStringLiteral("ソフト"));
  // Confirm must not split ソフト at that byte, so the folder is created under its full name.
  EXPECT_TRUE(dialog.Confirm());
  EXPECT_TRUE(fs::is_directory(base + "ソフト"));
}

// Only folders that hold TAV_RT.exe are listed, so Plain is left out; Alpha is first and selected,
// and column 1 shows the title decoded from Shift-JIS.
TEST_F(ProjectDialogs, OpenListRenameAndDelete) {
  WriteText(base + "Alpha/TAV_RT.exe", "x");
  WriteText(base + "Beta/TAV_RT.exe", "x");
  SetGameTitle(base + "Beta", Sjis("冒険"));
  fs::create_directories(base + "Plain");
  TProjectManager pm;
  TFormProjectOpen dialog(pm);
  ASSERT_EQ(dialog.ListView1->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.SelectedFolder(), QStringLiteral("Alpha"));
  EXPECT_EQ(dialog.ListView1->topLevelItem(1)->text(1), QStringLiteral("冒険"));

  // Delete asks with the folder's name; No keeps it.
  dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(1));
  answer = QMessageBox::No;
  // With answer No the question is shown once and Beta stays; with Yes only Beta is removed and
  // its row leaves the list.
  dialog.DeleteSelected();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("プロジェクト 'Beta' を削除します。")));
  EXPECT_TRUE(fs::exists(base + "Beta"));
  answer = QMessageBox::Yes;
  dialog.DeleteSelected();
  EXPECT_FALSE(fs::exists(base + "Beta"));
  EXPECT_TRUE(fs::exists(base + "Alpha"));
  EXPECT_TRUE(fs::exists(base + "Plain"));
  EXPECT_EQ(dialog.ListView1->topLevelItemCount(), 1);

  // Renaming moves the whole folder, so TAV_RT.exe is found under Gamma, and the new title is
  // written back as Shift-JIS.
  TFormProjectRename rename(pm, QStringLiteral("Alpha"), QStringLiteral("Untitled"));
  rename.OverEdit1->setText(QStringLiteral("Gamma"));
  rename.OverEdit2->setText(QStringLiteral("新しい題"));
  EXPECT_TRUE(rename.Confirm());
  EXPECT_TRUE(fs::exists(base + "Gamma/TAV_RT.exe"));
  EXPECT_EQ(GetGameTitle(base + "Gamma"), Sjis("新しい題"));
}

// A raw Shift-JIS folder's listed text is only for display; SelectedFolderBytes and SetFolderBytes
// carry the exact bytes, so rename and delete reach the folder on disk.
TEST_F(ProjectDialogs, FolderNamesKeepTheirBytesAndFailedDeletesSaySo) {
  // A Shift-JIS name copied from elsewhere is not UTF-8; a name with a
  // colon cannot be a project folder at all.
  const std::string sjis = "\x83\x51\x81\x5B\x83\x80"; // ゲーム
  WriteText(base + sjis + "/TAV_RT.exe", "x");
  WriteText(base + "a:b/TAV_RT.exe", "x");
  TProjectManager pm;
  TFormProjectOpen dialog(pm);
  ASSERT_EQ(dialog.ListView1->topLevelItemCount(), 2);
  QTreeWidgetItem *raw = nullptr, *colon = nullptr;
  for (int i = 0; i < 2; ++i) {
    QTreeWidgetItem *item = dialog.ListView1->topLevelItem(i);
    (item->text(0) == QStringLiteral("a:b") ? colon : raw) = item;
  }
  // Rows are told apart by their text, not by their order in the list.
  ASSERT_TRUE(raw && colon);
  dialog.ListView1->setCurrentItem(raw);
  EXPECT_EQ(dialog.SelectedFolderBytes(), sjis);

  // Renaming only the title keeps the folder; then the folder goes.
  TFormProjectRename rename(pm, raw->text(0), raw->text(1));
  rename.SetFolderBytes(sjis);
  rename.OverEdit2->setText(QStringLiteral("題"));
  // Only OverEdit2 changed, so the folder keeps its bytes and only the title is written.
  EXPECT_TRUE(rename.Confirm());
  EXPECT_EQ(GetGameTitle(base + sjis), Sjis("題"));
  answer = QMessageBox::Yes;
  asked.clear();
  dialog.DeleteSelected();
  EXPECT_FALSE(fs::exists(base + sjis));
  EXPECT_EQ(asked.size(), 1u); // the question only

  // With the raw folder's row gone, a:b is the only row left, at index 0.
  dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(0));
  ASSERT_EQ(dialog.SelectedFolder(), QStringLiteral("a:b"));
  asked.clear();
  dialog.DeleteSelected();
  EXPECT_TRUE(fs::exists(base + "a:b"));
  // A delete that fails shows a second message after the question, and the folder stays.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[1].contains(QStringLiteral("削除できませんでした"))) << asked[1].toStdString();
}
