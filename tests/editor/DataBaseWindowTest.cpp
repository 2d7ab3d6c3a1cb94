// The database window driven offscreen: saving and restoring on OK, Apply
// and Cancel, the record list commands, and the attribute, condition,
// terms and common event pages. Each OK is checked in TAV_RT.zdb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/AtomicFile.h"
#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"
#include "editor/MainUnit.h"
#include "editor/ScriptList.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/DataBaseForm.h"
#include "editor/database/DataMultiCopy.h"
#include "editor/database/ED_Attrib.h"
#include "editor/database/ED_CmnEvent.h"
#include "editor/database/ED_Status.h"
#include "editor/database/ED_Vocabulary.h"
#include "graphics/OrvaneSheet.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/DataMaxChg.h"
#include "project/forms/SelMusic.h"
#include "project/forms/SelSwitch.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/ColorPicker.h"
#include "widgets/DashBox.h"
#include "widgets/MarkListBox.h"
#include "widgets/SmartListBox.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a newly made project "Game" in a temporary folder, with the global database
// loaded from it. Message boxes are answered with Ok and their texts recorded, and help requests
// are recorded instead of shown, so tests can count them.
class DataBaseWindow : public ::testing::Test {
protected:
  // The order matters: the config folder and project base path are set before the project is made,
  // and the project path is set before the database loads. The global database is reset before
  // loading so no table from an earlier test is left in it.
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    // An ASSERT in SetUp stops the test before its body runs, so no test works without a project.
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    project = base + "Game/";
    SetProjectPath(project);
    ZylDataBase().Reset();
    ZylDataBase().LoadFromProject(project);
    // Answering Ok keeps every message box from blocking the offscreen run. The recorded texts let
    // a test demand exactly one message, as the failed save and the damaged paste do.
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      messages.push_back(text);
      return QMessageBox::Ok;
    });
    SetHelpHook([this](const QString &page) { helpPages.push_back(page); });
    // The window keeps its list positions and its tab in static state across openings, so both are
    // cleared here to make each test start on tab 0 with no remembered rows.
    TFormDataBaseBase::ForgetListPositions();
    TFormDataBase::SetRememberedTab(0);
  }
  // The hooks are cleared first because their lambdas capture this fixture, which is destroyed
  // after TearDown.
  void TearDown() override {
    SetMessageHook({});
    SetHelpHook({});
    ZylDataBase().Reset();
    SetProjectPath({});
    SetConfigFolder({});
  }

  // The window shown on a tab, as the main window opens it.
  std::unique_ptr<TFormDataBase> Open(int tab) {
    // The window opens on the remembered tab, so the tab is chosen by setting that value before
    // the window is constructed.
    TFormDataBase::SetRememberedTab(tab);
    auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
    w->show();
    return w;
  }
  // This uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions that
  // return void. A wrong page is reported as a failure, and the null result still reaches the
  // caller.
  template <class T> T *PageOf(TFormDataBase &w) {
    auto *page = dynamic_cast<T *>(w.Page());
    EXPECT_NE(page, nullptr);
    return page;
  }
  // The database as the file now holds it.
  std::unique_ptr<TZylDataBase> Saved() {
    // A separate database object is read from the file, so tests compare what was actually written
    // rather than the global in-memory tables. The load must also not report damage.
    auto db = std::make_unique<TZylDataBase>();
    db->LoadFromFile(project + TZylDataBase::kFileName);
    EXPECT_FALSE(db->LastReadDamaged());
    return db;
  }
  // Answers the next modal dialog of class T.
  template <class T> void WhenModal(std::function<void(T &)> answer) {
    // singleShot(0) queues the answer so it runs in the event loop that the modal dialog starts.
    // It must therefore be registered before the call that opens the dialog, which blocks until
    // answer closes it. The ASSERT inside the lambda only returns from the lambda.
    QTimer::singleShot(0, [answer] {
      auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
  }
  // As typing does: every change is a user edit.
  static void Type(TOverEdit *edit, const QString &text) {
    // Clearing first means an empty text leaves the field empty. Inserting one character at a time
    // lets per-character limits cut the text the way keystrokes would.
    edit->selectAll();
    edit->del();
    for (const QChar c : text)
      edit->insert(QString(c));
  }
  static QString Sj(const std::string &s) { return FromSjis(s); }

  TTempDir dir;
  std::string base, project;
  // Texts of every message box shown since SetUp, in order.
  std::vector<QString> messages;
  std::vector<QString> helpPages;
};

// Saved names are compared as Shift-JIS bytes, so UTF-8 literals are converted through QString to
// that encoding.
std::string Utf8ToSjis(const char *utf8) {
  return ToSjis(QString::fromUtf8(utf8));
}

} // namespace

TEST_F(DataBaseWindow, TabsButtonsAndKeys) {
  auto w = Open(TFormDataBase::tabAttrib);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("データベース"));
  // Thirteen tabs, so the valid indices run from 0 to 12.
  ASSERT_EQ(w->TabControl->count(), 13);
  EXPECT_EQ(w->TabControl->tabText(0), QStringLiteral("主人公"));
  EXPECT_EQ(w->TabControl->tabText(12), QStringLiteral("コモンイベント"));
  // Apply stays disabled until some page reports an edit.
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  EXPECT_EQ(w->ButtonApply->text(), QStringLiteral("適用(&A)"));
  EXPECT_NE(dynamic_cast<TFormEDAttrib *>(w->Page()), nullptr);

  // Ctrl+Tab and Shift+Ctrl+Tab wrap around; a tab without a page shows
  // nothing, and only one page lives at a time.
  const struct {
    // The shortcut to fire, the tab expected afterwards, and whether that tab has a page.
    QKeySequence key;
    int tab;
    bool page;
  } steps[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), TFormDataBase::tabStatus, true},
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), TFormDataBase::tabAnimation, true},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), TFormDataBase::tabStatus, true},
  };
  // activated is emitted directly on shortcuts owned by the window itself, so shortcuts that
  // belong to child pages are never fired.
  for (const auto &s : steps) {
    for (QShortcut *sc : w->findChildren<QShortcut *>())
      if (sc->key() == s.key && sc->parent() == w.get())
        emit sc->activated();
    EXPECT_EQ(w->SelectedTab(), s.tab);
    EXPECT_EQ(w->Page() != nullptr, s.page);
    // Exactly one page widget under Foundation proves that the previous page was destroyed when
    // the tab changed.
    EXPECT_EQ(w->Foundation->findChildren<TFormDataBaseBase *>().size(), s.page ? 1u : 0u);
  }
  // Tab 12 is the last tab, so Ctrl+Tab wraps around to tab 0.
  w->SelectTab(12);
  for (QShortcut *sc : w->findChildren<QShortcut *>())
    if (sc->key() == QKeySequence(Qt::CTRL | Qt::Key_Tab))
      emit sc->activated();
  EXPECT_EQ(w->SelectedTab(), 0);

  // Help opens the page of the selected tab.
  w->SelectTab(TFormDataBase::tabVocabulary);
  w->ButtonHelp->click();
  w->SelectTab(TFormDataBase::tabPlayer);
  w->ButtonHelp->click();
  // The help pages are recorded in click order: terms first, then the actor page.
  EXPECT_EQ(helpPages, (std::vector<QString>{"db_terms.html", "db_actor.html"}));
  // Every help page the window can request must exist under the executable's help folder.
  for (const QString &page : {QStringLiteral("db_terms.html"), QStringLiteral("database.html"),
                              QStringLiteral("db_actor.html"), QStringLiteral("db_system.html"),
                              QStringLiteral("db_attrib.html"), QStringLiteral("db_status.html"),
                              QStringLiteral("db_commonevent.html")})
    EXPECT_TRUE(fs::exists(GetExeFolder() + "help/" + page.toStdString())) << page.toStdString();
}

// A cleared table still shows one row, labelled with a four-digit ID followed by a colon and the
// empty name. OK saves that record with ID 1.
TEST_F(DataBaseWindow, EmptyTableGetsRecordOneAndOkSavesIt) {
  ZylDataBase().Attrib().Clear();
  auto w = Open(TFormDataBase::tabAttrib);
  auto *page = PageOf<TFormEDAttrib>(*w);
  ASSERT_EQ(page->DataList->count(), 1);
  EXPECT_EQ(page->DataList->item(0)->text(), QStringLiteral("0001:"));
  w->ButtonOk->click();
  EXPECT_FALSE(w->isVisible());
  auto saved = Saved();
  ASSERT_EQ(saved->Attrib().Count(), 1);
  EXPECT_EQ(saved->Attrib().Item(0)->ID, 1);
}

TEST_F(DataBaseWindow, UntouchedOkWritesTheSameTables) {
  // Values no control can show survive an open and an OK.
  TZylAttribItem *a = ZylDataBase().Attrib().FindOrCreateItem(1);
  a->Type = 7;
  a->Rates[0] = 5000;
  // The raw bytes must round-trip even though no edit control can display them.
  a->Name = std::string("\x82\xA0\xFF\xFE", 4); // ends in bytes that do not decode
  // Trigger 0 lies outside the range the trigger combo can show.
  ZylDataBase().CommonEvent().FindOrCreateItem(1)->Trigger = 0;
  ZylDataBase().Vocabulary().Currency = std::string(40, 'G'); // beyond its input limit
  // The file must hold these values before the window opens, so the comparison below has a
  // baseline.
  ZylDataBase().SaveToProject(project);
  // Every save counts itself in the system record; nothing else may change.
  auto bytesOf = [](TZylDataBase &db) {
    db.System().SaveCount = 0;
    TMemoryStream m;
    db.WriteStream(m);
    return m.TakeBytes();
  };
  // The save count is zeroed in both byte snapshots, so only real changes show up in the
  // comparison.
  const std::vector<uint8_t> before = bytesOf(*Saved());
  auto w = Open(TFormDataBase::tabAttrib);
  // Visiting each tab builds its page, which loads these values into its controls. That is the
  // path that could alter them.
  for (int tab :
       {TFormDataBase::tabStatus, TFormDataBase::tabVocabulary, TFormDataBase::tabCommonEvent})
    w->SelectTab(tab);
  auto *page = PageOf<TFormEDCommonEvent>(*w);
  EXPECT_EQ(page->ComboBox1->currentIndex(), -1) << "a trigger outside 3..5 shows no choice";
  w->ButtonOk->click();
  // Equal bytes mean no page wrote back a truncated or re-encoded value.
  EXPECT_EQ(bytesOf(*Saved()), before);
}

TEST_F(DataBaseWindow, OkThatCannotSaveKeepsTheWindowAndTheEdits) {
  auto w = Open(TFormDataBase::tabAttrib);
  auto *page = PageOf<TFormEDAttrib>(*w);
  Type(page->EditName, QStringLiteral("Fire"));
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  // A folder where the file should be: no writer gets past that.
  fs::remove(project + TZylDataBase::kFileName);
  fs::create_directory(project + TZylDataBase::kFileName);
  // The failed OK shows one message, keeps the window and the page open, and leaves Apply enabled
  // with the edit still in memory.
  w->ButtonOk->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  EXPECT_EQ(ZylDataBase().Attrib().Item(0)->Name, "Fire");
  EXPECT_EQ(page, w->Page());

  // Once the directory is gone, the same OK succeeds and closes the window.
  fs::remove(project + TZylDataBase::kFileName);
  w->ButtonOk->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Saved()->Attrib().Item(0)->Name, "Fire");
}

TEST_F(DataBaseWindow, CancelGoesBackToTheLastApply) {
  // ClearRecordAt resets record 1 to its defaults; the third rate's default is 100.
  ClearRecordAt(ZylDataBase().Attrib(), 0);
  auto w = Open(TFormDataBase::tabAttrib);
  auto *page = PageOf<TFormEDAttrib>(*w);
  Type(page->EditName, QStringLiteral("Applied"));
  // Apply writes the file and disables Apply again; that state is the point Cancel returns to.
  w->ButtonApply->click();
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  EXPECT_EQ(Saved()->Attrib().Item(0)->Name, "Applied");
  Type(page->EditName, QStringLiteral("Dropped"));
  page->DialRate[2]->setValue(77);
  // Cancel must not depend on the file: it may be gone or damaged.
  WriteText(project + TZylDataBase::kFileName, "damaged");
  w->ButtonCancel->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(ZylDataBase().Attrib().Item(0)->Name, "Applied");
  EXPECT_EQ(ZylDataBase().Attrib().Item(0)->Rates[2], 100);
}

TEST_F(DataBaseWindow, ReopeningShowsTheLastTabAndRecord) {
  // Forty records give room to move the selection away from both ends.
  ChangeRecordCount(ZylDataBase().CommonEvent(), 40);
  {
    auto w = Open(TFormDataBase::tabCommonEvent);
    auto *page = PageOf<TFormEDCommonEvent>(*w);
    // List rows start at 0 and IDs start at 1, so row 11 is ID 12.
    page->DataList->SetItemIndex(11);
    EXPECT_EQ(page->Record()->ID, 12);
    // F5 on the last record and F4 on the first change nothing.
    page->DataList->SetItemIndex(39);
    page->SelectNext();
    EXPECT_EQ(page->Record()->ID, 40);
    page->DataList->SetItemIndex(0);
    page->SelectPrevious();
    EXPECT_EQ(page->Record()->ID, 1);
    page->SelectNext();
    EXPECT_EQ(page->Record()->ID, 2);
    page->DataList->SetItemIndex(11);
    // The window is destroyed when this block ends; only the remembered tab and row carry over.
    w->ButtonCancel->click();
  }
  // Constructed without setting a tab, so it opens on the common event tab that the cancelled
  // window left behind.
  auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
  w->show();
  EXPECT_EQ(w->SelectedTab(), TFormDataBase::tabCommonEvent);
  auto *page = PageOf<TFormEDCommonEvent>(*w);
  EXPECT_EQ(page->DataList->ItemIndex(), 11);
  EXPECT_EQ(page->Record()->ID, 12);
}

TEST_F(DataBaseWindow, MultiCopyOffersTheRecordsToTheEnd) {
  ChangeRecordCount(ZylDataBase().Attrib(), 10);
  for (int i = 0; i < 10; ++i)
    ZylDataBase().Attrib().Item(i)->Name = "a" + std::to_string(i + 1);
  auto w = Open(TFormDataBase::tabAttrib);
  auto *page = PageOf<TFormEDAttrib>(*w);
  // Row 3 is ID 4, so records 4 through 10 make seven, offered both as the maximum and as the
  // preset.
  page->DataList->SetItemIndex(3);
  int offered = 0;
  WhenModal<TFormDataMultiCopy>([&](TFormDataMultiCopy &d) {
    offered = d.DialEdit1->maximum();
    EXPECT_EQ(d.Value(), 7);
    d.ButtonOk->click();
  });
  page->DataMultiCopy();
  EXPECT_EQ(offered, 7);
  // Copying only fills the clipboard and does not mark the database as edited.
  EXPECT_FALSE(w->ButtonApply->isEnabled()) << "copying changes nothing";
  std::vector<uint8_t> raw;
  TRecordBlock block;
  // The clipboard block parsed back holds as many records as were confirmed in the dialog.
  ASSERT_TRUE(ZylClipboard().GetData(cfAttributes, raw));
  ASSERT_TRUE(ParseRecordBlock(raw, block));
  EXPECT_EQ(block.Count, 7u);
}

TEST_F(DataBaseWindow, MaximumCountKeepsTheSelectionInsideTheList) {
  TZylStatus &table = ZylDataBase().Status();
  ChangeRecordCount(table, 10);
  for (int i = 0; i < 10; ++i)
    table.Item(i)->Name = "s" + std::to_string(i + 1);
  auto w = Open(TFormDataBase::tabStatus);
  auto *page = PageOf<TFormEDStatus>(*w);
  page->DataList->SetItemIndex(9);
  // Registers an answer that checks the dialog is preset to the current count, then enters the new
  // count.
  auto answer = [this](int preset, int count) {
    WhenModal<TFormDataMaxChange>([=](TFormDataMaxChange &d) {
      EXPECT_EQ(d.Value(), preset);
      d.DialEdit1->setValue(count);
      d.ButtonOk->click();
    });
  };
  // Shrinking from 10 to 7 while row 9 is selected moves the selection to the new last row, 6 (ID
  // 7), and reloads the page from that record.
  answer(10, 7);
  page->ButtonMax->click();
  EXPECT_EQ(table.Count(), 7);
  EXPECT_EQ(page->DataList->count(), 7);
  EXPECT_EQ(page->DataList->ItemIndex(), 6);
  ASSERT_NE(page->Record(), nullptr);
  EXPECT_EQ(page->Record()->ID, 7);
  EXPECT_EQ(page->EditName->text(), QStringLiteral("s7"));
  EXPECT_TRUE(w->ButtonApply->isEnabled());

  // Growing back to 10 appends records with defaults, an empty name and priority 50. The cut
  // records 8 to 10 do not come back, while record 7 keeps its name.
  answer(7, 10);
  page->ButtonMax->click();
  EXPECT_EQ(table.Count(), 10);
  EXPECT_EQ(table.Item(9)->Name, "");
  EXPECT_EQ(table.Item(9)->Priority, 50);
  EXPECT_EQ(table.Item(6)->Name, "s7");
  w->ButtonOk->click();
  auto saved = Saved();
  ASSERT_EQ(saved->Status().Count(), 10);
  EXPECT_EQ(saved->Status().Item(7)->Name, "");
}

TEST_F(DataBaseWindow, PasteOverwritesFromTheCurrentRecordAndGrowsAtTheEnd) {
  struct Case {
    const char *what;
    std::vector<int32_t> ids;
    int row;
    std::vector<int32_t> named; // IDs that carry the pasted names, in order
    int countAfter;
  };
  // Paste overwrites records from the selected row onward in list order and appends past the end
  // with the next ID after the last one. At row 8 of IDs 1 to 10, IDs 9 and 10 are overwritten and
  // 11 is added, giving 11 records. At row 2 of IDs 1, 2, 5 and 9, IDs 5 and 9 are overwritten and
  // 10 is added, giving 5 records.
  const Case cases[] = {
      {"at record 9 of 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8, {9, 10, 11}, 11},
      {"at ID 5 of a table with gaps", {1, 2, 5, 9}, 2, {5, 9, 10}, 5},
  };
  // A separate table holding records 1 to 3, named p1 to p3, is the copy source.
  TZylCommonEvent source;
  for (int k = 1; k <= 3; ++k)
    source.FindOrCreateItem(k)->Name = "p" + std::to_string(k);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TZylCommonEvent &table = ZylDataBase().CommonEvent();
    table.Clear();
    for (int32_t id : c.ids)
      table.FindOrCreateItem(id)->Name = "c" + std::to_string(id);
    source.CopyToClipboard(cfCommonEvents, 0, 3);
    auto w = Open(TFormDataBase::tabCommonEvent);
    auto *page = PageOf<TFormEDCommonEvent>(*w);
    page->DataList->SetItemIndex(c.row);
    // The menu items' enabled state is set here from the clipboard and the selection, so it is
    // prepared before the Paste item is checked and triggered.
    page->PrepareDataListMenu();
    EXPECT_TRUE(page->Menu_DataPaste->isEnabled());
    page->Menu_DataPaste->trigger();
    EXPECT_TRUE(w->ButtonApply->isEnabled());
    ASSERT_EQ(table.Count(), c.countAfter);
    ASSERT_EQ(page->DataList->count(), c.countAfter);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(table.FindItem(c.named[static_cast<size_t>(k)])->Name, "p" + std::to_string(k + 1));
    EXPECT_EQ(page->DataList->item(c.row)->text(),
              QString::fromStdString(CatalogLabel(c.named[0], "p1")));
    // The current record was overwritten, so the page's editor shows the first pasted name.
    EXPECT_EQ(page->OverEdit1->text(), QStringLiteral("p1"));
    w->ButtonOk->click();
    EXPECT_EQ(Saved()->CommonEvent().Count(), c.countAfter);
  }

  // At 4999 of 4999: 4999 is overwritten, 5000 appended, the third skipped.
  ChangeRecordCount(ZylDataBase().CommonEvent(), 4999);
  source.CopyToClipboard(cfCommonEvents, 0, 3);
  auto w = Open(TFormDataBase::tabCommonEvent);
  auto *page = PageOf<TFormEDCommonEvent>(*w);
  page->DataList->SetItemIndex(4998);
  page->DataPaste();
  EXPECT_EQ(ZylDataBase().CommonEvent().Count(), 5000);
  EXPECT_EQ(page->DataList->count(), 5000);
  EXPECT_EQ(ZylDataBase().CommonEvent().FindItem(5000)->Name, "p2");
}

TEST_F(DataBaseWindow, DamagedClipboardBlockChangesNothing) {
  ChangeRecordCount(ZylDataBase().Status(), 4);
  const std::vector<uint8_t> before = ZylDataBase().Status().SaveToBytes();
  auto w = Open(TFormDataBase::tabStatus);
  auto *page = PageOf<TFormEDStatus>(*w);
  page->DataList->SetItemIndex(2);
  // Two records announced; the second chunk runs past the block's end.
  ZylClipboard().SetData(cfConditions, Hex("06000000 02000000 00 01 7F 41 42 00"));
  // The bad block is refused as a whole: one message, the table's bytes unchanged and Apply still
  // disabled.
  page->DataPaste();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(ZylDataBase().Status().SaveToBytes(), before);
  EXPECT_FALSE(w->ButtonApply->isEnabled());
}

TEST_F(DataBaseWindow, CopyClearAndCutOnTheRecordList) {
  TZylAttrib &table = ZylDataBase().Attrib();
  ChangeRecordCount(table, 3);
  table.Item(1)->Name = "Ice";
  table.Item(1)->Rates[0] = 150;
  auto w = Open(TFormDataBase::tabAttrib);
  auto *page = PageOf<TFormEDAttrib>(*w);
  page->DataList->SetItemIndex(1);
  // Copying row 1 (ID 2, "Ice") and pasting at row 2 moves the contents but keeps the target's ID
  // 3.
  page->DataCopy();
  page->DataList->SetItemIndex(2);
  page->DataPaste();
  EXPECT_EQ(table.Item(2)->Name, "Ice");
  EXPECT_EQ(table.Item(2)->ID, 3);
  EXPECT_EQ(page->DataList->item(2)->text(), QStringLiteral("0003:Ice"));
  EXPECT_EQ(page->DialRate[0]->value(), 150);

  // Cut resets the record to its defaults, an empty name and a first rate of 300, and refreshes
  // both the row label and the editor.
  page->DataCut();
  EXPECT_EQ(table.Item(2)->Name, "");
  EXPECT_EQ(table.Item(2)->Rates[0], 300);
  EXPECT_EQ(page->DataList->item(2)->text(), QStringLiteral("0003:"));
  EXPECT_EQ(page->EditName->text(), QString());
  page->DataList->SetItemIndex(0);
  // The cut record is still on the clipboard, so pasting at row 0 fills it in without adding a
  // record.
  page->DataPaste();
  EXPECT_EQ(table.Item(0)->Name, "Ice");
  EXPECT_EQ(table.Count(), 3);
}

TEST_F(DataBaseWindow, AttributeFieldsWriteTheirChunks) {
  ClearRecordAt(ZylDataBase().Attrib(), 0);
  auto w = Open(TFormDataBase::tabAttrib);
  auto *page = PageOf<TFormEDAttrib>(*w);
  // The row label follows the name while it is typed, before any save.
  Type(page->EditName, QStringLiteral("炎"));
  page->RadioMagic->click();
  page->DialRate[0]->setValue(-50);
  page->DialRate[4]->setValue(1000);
  EXPECT_EQ(page->DataList->item(0)->text(), QStringLiteral("0001:炎"));
  w->ButtonOk->click();
  const TZylAttribItem *a = Saved()->Attrib().Item(0);
  EXPECT_EQ(a->Name, Utf8ToSjis("炎"));
  // The magic radio button stores type 1, and the second rate keeps its cleared default of 200.
  EXPECT_EQ(a->Type, 1);
  EXPECT_EQ(a->Rates[0], -50);
  EXPECT_EQ(a->Rates[4], 1000);
  EXPECT_EQ(a->Rates[1], 200);
}

TEST_F(DataBaseWindow, ConditionOneIsLockedAndOthersFollowTheirChecks) {
  TZylStatus &table = ZylDataBase().Status();
  ChangeRecordCount(table, 2);
  ClearRecordAt(table, 0);
  ClearRecordAt(table, 1);
  auto w = Open(TFormDataBase::tabStatus);
  auto *page = PageOf<TFormEDStatus>(*w);
  // Whether the control is enabled on condition 1 (onOne) and on condition 2 (onTwo).
  struct Case {
    const char *what;
    QWidget *control;
    bool onOne, onTwo;
  };
  // Both records were cleared, so no seal is ticked and the type is 0. That is why the seal limit
  // and the map drain are disabled on both conditions.
  const Case cases[] = {
      {"name", page->EditName, true, true},
      {"type", page->RadioType[1], true, true},
      {"colour", page->ColorPicker1, true, true},
      {"incidence", page->DialIncidence[0], true, true},
      {"priority", page->DialPriority, false, true},
      {"restriction", page->RadioRestriction[1], false, true},
      {"natural recovery", page->DialNaturalRecovery, false, true},
      {"minimum turns", page->DialMinTurns, true, true},
      {"halves", page->CheckHalves[0], false, true},
      {"hit rate", page->DialHitRate, false, true},
      {"seal", page->CheckSealPhysical, false, true},
      {"seal limit (unticked)", page->DialPhysicalLimit, false, false},
      {"message ally", page->EditMessage[0], true, true},
      {"message already", page->EditMessage[2], false, true},
      {"message own turn", page->EditMessage[3], false, true},
      {"message healed", page->EditMessage[4], true, true},
      {"HP battle drain", page->DialDrain[0], false, true},
      {"HP map drain (type 0)", page->DialDrain[2], false, false},
  };
  // Row 1 stays selected after the loop, so the clicks below edit condition 2.
  for (int row : {0, 1}) {
    page->DataList->SetItemIndex(row);
    for (const auto &c : cases)
      EXPECT_EQ(c.control->isEnabled(), row == 0 ? c.onOne : c.onTwo)
          << c.what << " on condition " << row + 1;
  }
  // A disabled message edit is painted with the active button colour instead of the usual disabled
  // base.
  EXPECT_EQ(page->EditMessage[2]->palette().color(QPalette::Disabled, QPalette::Base),
            QApplication::palette().color(QPalette::Active, QPalette::Button));

  // Ticking a seal enables its limit; type 1 enables the map drains.
  page->CheckSealPhysical->click();
  EXPECT_TRUE(page->DialPhysicalLimit->isEnabled());
  page->RadioType[1]->click();
  EXPECT_TRUE(page->DialDrain[2]->isEnabled());
  page->DialDrain[3]->setValue(12);
  page->DialPhysicalLimit->setValue(300);
  w->ButtonOk->click();
  const TZylStatusItem *s = Saved()->Status().Item(1);
  EXPECT_EQ(s->Type, 1);
  EXPECT_EQ(s->SealByPhysical, 1);
  EXPECT_EQ(s->PhysicalLimit, 300);
  // The fourth drain dial is stored as HpWalkPoints.
  EXPECT_EQ(s->HpWalkPoints, 12);
}

TEST_F(DataBaseWindow, ConditionColoursComeFromTheSystemGraphic) {
  // A 160 x 80 image: index 16i + 1 on row 56, 16i + 101 on row 72.
  TOrvaneSheet full;
  full.SetSize(160, 80);
  for (int i = 0; i < 10; ++i) {
    // Sample i is read at x = 16i: at y = 56 for colours 0 to 9 and at y = 72 for colours 10 to
    // 19. For example, colour 19 comes from (144, 72), whose index is 110.
    full.ScanLine(56)[16 * i] = static_cast<uint8_t>(i + 1);
    full.ScanLine(72)[16 * i] = static_cast<uint8_t>(i + 101);
  }
  // Palette entry k is (k, 10, 20), so each colour reveals which index it was read from.
  for (int k = 0; k < 256; ++k)
    full.Palette[k] = {static_cast<uint8_t>(k), 10, 20, 0};
  const std::vector<QColor> colors = SystemTextColors(full);
  ASSERT_EQ(colors.size(), 20u);
  EXPECT_EQ(colors[0], QColor(1, 10, 20));
  EXPECT_EQ(colors[9], QColor(10, 10, 20));
  EXPECT_EQ(colors[19], QColor(110, 10, 20)) << "colour 19 is the pixel at (144, 72)";

  // Outside a small image, or without one, the samples are black.
  TOrvaneSheet small;
  // A 40 by 60 image contains row 56 only up to x = 39. Colour 2 at x = 32 falls inside and reads
  // index 0, which is the value of unset pixels, while colour 3 at x = 48 and every sample on row
  // 72 fall outside and are black.
  small.SetSize(40, 60);
  small.Palette[0] = {200, 200, 200, 0};
  const std::vector<QColor> cut = SystemTextColors(small);
  EXPECT_EQ(cut[2], QColor(200, 200, 200)) << "(32, 56) is inside";
  EXPECT_EQ(cut[3], QColor(Qt::black)) << "(48, 56) is outside";
  EXPECT_EQ(cut[10], QColor(Qt::black));
  EXPECT_EQ(SystemTextColors(TOrvaneSheet()), std::vector<QColor>(20, QColor(Qt::black)));

  // The page lists the twenty and keeps a colour index it cannot show.
  ZylDataBase().Status().FindOrCreateItem(1)->Color = 19;
  ZylDataBase().Status().FindOrCreateItem(2)->Color = 25;
  auto w = Open(TFormDataBase::tabStatus);
  auto *page = PageOf<TFormEDStatus>(*w);
  EXPECT_EQ(page->ColorPicker1->count(), 20);
  EXPECT_EQ(page->ColorPicker1->currentIndex(), 19);
  page->DataList->SetItemIndex(1);
  EXPECT_EQ(page->ColorPicker1->currentIndex(), -1);
  // A programmatic setCurrentIndex does not emit QComboBox::activated, so the user's choice is
  // simulated by emitting it directly.
  page->ColorPicker1->setCurrentIndex(4);
  emit page->ColorPicker1->activated(4);
  EXPECT_EQ(ZylDataBase().Status().FindItem(2)->Color, 4);
}

TEST_F(DataBaseWindow, TermsAreWrittenAsTheyAreTyped) {
  auto w = Open(TFormDataBase::tabVocabulary);
  auto *page = PageOf<TFormEDVocabulary>(*w);
  // Every term of the record has exactly one field.
  std::vector<int> chunks;
  // Sorting lets adjacent_find detect any chunk claimed by two fields. Each of the 120 chunks must
  // also map to a text in the vocabulary record.
  for (const TVocabField &f : VocabularyFields())
    chunks.push_back(f.Chunk);
  std::sort(chunks.begin(), chunks.end());
  EXPECT_EQ(chunks.size(), 120u);
  EXPECT_EQ(std::adjacent_find(chunks.begin(), chunks.end()), chunks.end());
  for (int c : chunks)
    EXPECT_NE(ZylDataBase().Vocabulary().Text(c), nullptr) << c;

  // SelectSubPage is zero-based, while PageNumber is one-based.
  page->SelectSubPage(2);
  // Edits are looked up by chunk number, and only the selected sub-page's edits exist.
  TOverEdit *greeting = page->SubPage()->Edit(41);
  ASSERT_NE(greeting, nullptr);
  Type(greeting, QStringLiteral("いらっしゃい"));
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  page->SelectSubPage(3);
  ASSERT_NE(page->SubPage()->Edit(95), nullptr) << "the currency is on sub-page 4";
  EXPECT_EQ(page->SubPage()->Edit(41), nullptr);
  page->SelectSubPage(4);
  Type(page->SubPage()->Edit(123), QStringLiteral("Lv"));
  // Going back shows the text as edited.
  page->SelectSubPage(2);
  EXPECT_EQ(page->SubPage()->Edit(41)->text(), QStringLiteral("いらっしゃい"));
  // Limits are bytes of the stored text.
  Type(page->SubPage()->Edit(43), QStringLiteral("かいますかいます"));
  EXPECT_EQ(page->SubPage()->Edit(43)->text(), QStringLiteral("かいますかい"));
  w->ButtonOk->click();
  auto saved = Saved();
  EXPECT_EQ(saved->Vocabulary().Shops[0].Greeting, Utf8ToSjis("いらっしゃい"));
  EXPECT_EQ(saved->Vocabulary().Level, "Lv");
  // The sub-page is remembered for the next terms page.
  EXPECT_EQ(TFormEDVocabulary::RememberedSubPage(), 2);
  auto again = Open(TFormDataBase::tabVocabulary);
  EXPECT_EQ(PageOf<TFormEDVocabulary>(*again)->SubPage()->PageNumber(), 3);
}

TEST_F(DataBaseWindow, CommonEventTriggerAndSwitch) {
  TZylSwitch &switches = ZylDataBase().Switch();
  switches.Clear();
  switches.FindOrCreateItem(1)->Name = "Gate";
  TZylCommonEventItem *e = ZylDataBase().CommonEvent().FindOrCreateItem(1);
  // For a called trigger the combo shows index 0, and the flag and the switch field are disabled.
  // The switch field stays empty even though switch 1 exists.
  e->Trigger = ctCalled;
  e->SwitchFlag = 1;
  e->SwitchID = 1;
  auto w = Open(TFormDataBase::tabCommonEvent);
  auto *page = PageOf<TFormEDCommonEvent>(*w);
  EXPECT_EQ(page->ComboBox1->currentIndex(), 0);
  EXPECT_FALSE(page->CheckBox1->isEnabled());
  EXPECT_FALSE(page->DashBox1->isEnabled());
  EXPECT_EQ(page->DashBox1->Text(), QString());

  // Parallel with the flag (kept while called only) shows the switch.
  page->ComboBox1->setCurrentIndex(2);
  emit page->ComboBox1->activated(2);
  EXPECT_EQ(e->Trigger, ctParallel);
  EXPECT_TRUE(page->CheckBox1->isEnabled());
  EXPECT_TRUE(page->CheckBox1->isChecked());
  EXPECT_TRUE(page->DashBox1->isEnabled());
  EXPECT_EQ(page->DashBox1->Text(), QStringLiteral("0001:Gate"));
  // Unticking stores flag 0 and empties the field; ticking again restores the flag before the next
  // checks.
  page->CheckBox1->click();
  EXPECT_EQ(e->SwitchFlag, 0);
  EXPECT_FALSE(page->DashBox1->isEnabled());
  EXPECT_EQ(page->DashBox1->Text(), QString());
  page->CheckBox1->click();
  // A switch the table lacks shows nothing and stays stored.
  e->SwitchID = 77;
  page->RefreshPage();
  EXPECT_EQ(page->DashBox1->Text(), QString());

  // The switch field opens the switch selector.
  switches.FindOrCreateItem(3)->Name = "Door";
  // The selector opens with the stored ID 77. Choosing 3 writes the new ID and refreshes the
  // label.
  WhenModal<TFormSelSwitch>([](TFormSelSwitch &d) {
    EXPECT_EQ(d.ID, 77);
    d.SelectID(3);
    d.ButtonOk->click();
  });
  QTest::mouseClick(page->DashBox1, Qt::LeftButton);
  EXPECT_EQ(e->SwitchID, 3);
  EXPECT_EQ(page->DashBox1->Text(), QStringLiteral("0003:Door"));

  // Index 1 stores ctAuto. The flag and switch chosen earlier are still saved with it.
  page->ComboBox1->setCurrentIndex(1);
  emit page->ComboBox1->activated(1);
  // Clearing the name leaves only the ID in the row label.
  Type(page->OverEdit1, QString());
  EXPECT_EQ(page->DataList->item(0)->text(), QStringLiteral("0001:"));
  w->ButtonOk->click();
  const TZylCommonEventItem *s = Saved()->CommonEvent().Item(0);
  EXPECT_EQ(s->Trigger, ctAuto);
  EXPECT_EQ(s->SwitchFlag, 1);
  EXPECT_EQ(s->SwitchID, 3);
}

TEST_F(DataBaseWindow, CommonEventScriptIsEditedInTheList) {
  TZylCommonEvent &table = ZylDataBase().CommonEvent();
  ChangeRecordCount(table, 3);
  ClearRecordAt(table, 0);
  // Records 2 and 3: a wait (of different lengths), a blank line, the end.
  for (int k : {1, 2}) {
    TZylEventScriptList &script = table.Item(k)->Script;
    script.Clear();
    // Each wait carries a different parameter, 10 or 20, so records 2 and 3 have the same number
    // of lines but different first lines.
    TZylEventScriptLine wait(11410, 0);
    wait.SetParamCount(1);
    wait.SetParam(0, 10 * k);
    script.Add(wait);
    script.Add(TZylEventScriptLine(10, 0));
    script.Add(TZylEventScriptLine(0, 0));
  }
  auto w = Open(TFormDataBase::tabCommonEvent);
  auto *page = PageOf<TFormEDCommonEvent>(*w);
  // Record 1 was cleared, so its list shows a single line.
  EXPECT_EQ(page->ListBox1->Items().size(), 1);
  page->SelectNext();
  const QStringList two = page->ListBox1->Items();
  ASSERT_EQ(two.size(), 3);
  page->ListBox1->SetItemIndex(1);
  // The same number of lines, yet another script: its own lines, the
  // cursor starts over.
  page->SelectNext();
  ASSERT_EQ(page->ListBox1->Items().size(), 3);
  EXPECT_NE(page->ListBox1->Items()[0], two[0]);
  EXPECT_NE(page->ListBox1->ItemIndex(), 1);

  // Deleting the wait reaches the record and Apply at once.
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  page->ListBox1->SetItemIndex(0);
  // The deletion goes straight into record 3 in the table (Item(2)) and enables Apply, without any
  // save step.
  ASSERT_TRUE(page->ListBox1->DeleteCommand());
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  EXPECT_EQ(table.Item(2)->Script.Count(), 2);
  EXPECT_EQ(page->ListBox1->Items().size(), 2);
  w->ButtonOk->click();
  const auto saved = Saved();
  EXPECT_EQ(saved->CommonEvent().Item(2)->Script.Count(), 2);
  EXPECT_EQ(saved->CommonEvent().Item(1)->Script.Count(), 3);
}

TEST_F(DataBaseWindow, MusicButtonOpensThePlayerBelowTheTabs) {
  auto w = Open(TFormDataBase::tabCommonEvent);
  ASSERT_TRUE(w->MenuButtonMusic->isEnabled());
  // The expected position is an offset from the window's top-left corner in screen coordinates.
  QPoint at, origin = w->mapToGlobal(QPoint(0, 0));
  bool okShown = true;
  // The player is opened modally, so its position and its OK button's visibility are read inside
  // the answer, then it is rejected.
  WhenModal<TFormSelMusic>([&](TFormSelMusic &player) {
    at = player.pos();
    okShown = player.ButtonOk->isVisible();
    player.reject();
  });
  w->MenuButtonMusic->click();
  EXPECT_EQ(at, origin + QPoint(8, 176));
  EXPECT_FALSE(okShown);
}

TEST_F(DataBaseWindow, MainWindowWritesTheFlagAndOpensTheWindow) {
  // The main window opens the project named here when it is constructed.
  SetOpenedProjectFolder("Game");
  TFormZylMain main;
  ASSERT_TRUE(main.ProjectManager().IsOpen());
  main.UpdateActions();
  EXPECT_TRUE(main.Action_ToolDataBase->isEnabled());
  EXPECT_EQ(main.Action_ToolDataBase->shortcut(), QKeySequence(Qt::Key_F8));
  // The stored flag is flipped first, so the value seen inside the window proves that the main
  // window wrote its own flag before opening it.
  WriteRegistryBool("FullScreenFlag", !main.FullScreenFlag());
  // This may be null when no chip set is attached; the pointer checks below run only when one is.
  const TZylChipSetItem *attached = main.ChipSetGraphic().ChipSet();
  bool sawWindow = false;
  WhenModal<TFormDataBase>([&](TFormDataBase &d) {
    sawWindow = true;
    EXPECT_EQ(GetFullScreenFlag(), main.FullScreenFlag());
    // The graphic no longer points into the tables the window edits.
    if (attached) {
      EXPECT_NE(main.ChipSetGraphic().ChipSet(), attached);
    }
    // Changing the chip set table while the window is open checks that, after closing, the graphic
    // is attached to the record found for the map's TileSetID.
    ChangeRecordCount(ZylDataBase().ChipSet(), 1);
    d.ButtonCancel->click();
  });
  main.Action_ToolDataBase->trigger();
  EXPECT_TRUE(sawWindow);
  if (attached) {
    EXPECT_EQ(main.ChipSetGraphic().ChipSet(),
              ZylDataBase().ChipSet().FindItem(main.Map().TileSetID));
  }
  main.ProjectManager().CloseProject();
}

TEST(MarkListBox, MarksStepByButtonAndKey) {
  TMarkListBox list;
  list.resize(200, 200);
  list.show();
  std::vector<int> clicked;
  QObject::connect(&list, &TMarkListBox::MarkClicked, [&](int row) { clicked.push_back(row); });
  // Three rows with their labels and values. Only rows 0 and 1 are clicked.
  list.SetRows({"a", "b", "c"}, {0, 4, 9});
  const QPoint mark = list.MarkRect(0).center();
  // A point 40 pixels right of row 1's centre, outside its mark.
  const QPoint beside = list.visualItemRect(list.item(1)).center() + QPoint(40, 0);
  // A left click on a mark steps its value back, wrapping from 0 to 4; a right click steps it
  // forward, wrapping from 4 to 0.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, mark);
  EXPECT_EQ(list.Value(0), 4) << "A steps back to E";
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, mark);
  EXPECT_EQ(list.Value(0), 0) << "E steps on to A";
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, beside);
  EXPECT_EQ(list.Value(1), 4) << "beside the mark only selects";
  EXPECT_EQ(list.currentRow(), 1);
  // Space steps the current row back by one, from 4 to 3, like a left click. The click beside the
  // mark emitted no MarkClicked, which leaves rows 0, 0 and 1 recorded.
  QTest::keyClick(list.viewport(), Qt::Key_Space);
  EXPECT_EQ(list.Value(1), 3);
  EXPECT_EQ(clicked, (std::vector<int>{0, 0, 1}));

  // In flag mode, a left click turns 0 into 1 and a right click turns 2 into 0.
  list.SetMode(TMarkListBox::mmFlag);
  list.SetRows({"x", "y"}, {0, 2});
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.MarkRect(0).center());
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.MarkRect(1).center());
  EXPECT_EQ(list.Values(), (std::vector<int>{1, 0}));
}
