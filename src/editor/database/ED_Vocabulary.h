#pragma once
// The terms page: five sub-pages of text fields, one live at a time. Each
// field writes its one text into the terms record as soon as it changes.
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "editor/database/DataBaseBase.h"

class TZylVocabulary;

// One term field: where it is shown and what it holds.
struct TVocabField {
  int Page;          // 1..5
  const char *Group; // group box caption
  int Chunk;         // chunk ID in the terms record
  const char *Label;
  const char *Before; // placeholder before the field, or ""
  const char *After;  // placeholder after the field, or ""
  int MaxBytes;
};
// All 120 fields in the order they are shown.
const std::vector<TVocabField> &VocabularyFields();

// A sub-page: the fields of one page number, built from the table.
class TFormEDVocabPage : public QWidget {
  Q_OBJECT
public:
  TFormEDVocabPage(int page, QWidget *parent = nullptr);
  int PageNumber() const { return page_; }
  // The edit of a chunk ID, or null when it is on another sub-page.
  TOverEdit *Edit(int chunk) const;

  std::function<void()> OnChange;

private:
  int page_;
  std::vector<std::pair<int, TOverEdit *>> edits_;
  bool updating_ = false;
};

class TFormEDVocabPage1 : public TFormEDVocabPage {
public:
  explicit TFormEDVocabPage1(QWidget *parent = nullptr) : TFormEDVocabPage(1, parent) {}
};
class TFormEDVocabPage2 : public TFormEDVocabPage {
public:
  explicit TFormEDVocabPage2(QWidget *parent = nullptr) : TFormEDVocabPage(2, parent) {}
};
class TFormEDVocabPage3 : public TFormEDVocabPage {
public:
  explicit TFormEDVocabPage3(QWidget *parent = nullptr) : TFormEDVocabPage(3, parent) {}
};
class TFormEDVocabPage4 : public TFormEDVocabPage {
public:
  explicit TFormEDVocabPage4(QWidget *parent = nullptr) : TFormEDVocabPage(4, parent) {}
};
class TFormEDVocabPage5 : public TFormEDVocabPage {
public:
  explicit TFormEDVocabPage5(QWidget *parent = nullptr) : TFormEDVocabPage(5, parent) {}
};

class TFormEDVocabulary : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDVocabulary(QWidget *parent = nullptr);
  ~TFormEDVocabulary() override;

  // Shows sub-page 0..4.
  void SelectSubPage(int index);
  TFormEDVocabPage *SubPage() const { return sub_; }
  static int RememberedSubPage();

  QTabBar *TabControl;
  QWidget *Foundation;

private:
  void BuildSubPage();
  TFormEDVocabPage *sub_ = nullptr;
};
