#pragma once
// The database window's pages driven offscreen on a fresh test project:
// open the window on a tab, reach its page, read back the saved file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/DataBaseForm.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestProject.h"
#include "support/TestTileset.h"
#include "support/TestUtil.h"
#include "widgets/OverEdit.h"

class DataBasePageTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    std::filesystem::create_directories(base);
    SetProjectBasePath(base);
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    project = base + "Game/";
    SetProjectPath(project);
    std::filesystem::create_directories(project + "ChipSet");
    WriteSolidTileset(project + "ChipSet/Solid.png");
    ZylDataBase().Reset();
    ZylDataBase().LoadFromProject(project);
    SetMessageHook([](QMessageBox::Icon, const QString &, QMessageBox::StandardButtons) {
      return QMessageBox::Ok;
    });
    TFormDataBaseBase::ForgetListPositions();
    TFormDataBase::SetRememberedTab(0);
  }
  void TearDown() override {
    SetMessageHook({});
    ZylDataBase().Reset();
    SetProjectPath({});
    SetConfigFolder({});
  }

  std::unique_ptr<TFormDataBase> Open(int tab) {
    TFormDataBase::SetRememberedTab(tab);
    auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
    w->show();
    return w;
  }
  template <class T> T *PageOf(TFormDataBase &w) {
    auto *page = dynamic_cast<T *>(w.Page());
    EXPECT_NE(page, nullptr);
    return page;
  }
  // The database as the file now holds it.
  std::unique_ptr<TZylDataBase> Saved() {
    auto db = std::make_unique<TZylDataBase>();
    db->LoadFromFile(project + TZylDataBase::kFileName);
    EXPECT_FALSE(db->LastReadDamaged());
    return db;
  }
  // The saved database's bytes with the save count, which every save
  // raises, set aside.
  std::vector<uint8_t> SavedBytes() {
    auto db = Saved();
    db->System().SaveCount = 0;
    TMemoryStream m;
    db->WriteStream(m);
    return m.TakeBytes();
  }
  // As typing does: every change is a user edit.
  static void Type(TOverEdit *edit, const QString &text) {
    edit->selectAll();
    edit->del();
    for (const QChar c : text)
      edit->insert(QString(c));
  }

  TTempDir dir;
  std::string base, project;
};
