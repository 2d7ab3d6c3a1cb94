/*
 * Builds the five vocabulary sub-pages from one static field table. Each field ties a vocabulary
 * chunk number to a sub-page, a group box, a label, fixed text around the edit and a byte limit. A
 * TFormEDVocabPage lays out the fields of one sub-page in table order and writes each user edit
 * back into its chunk as Shift JIS, then calls OnChange. TFormEDVocabulary holds a five-tab bar; a
 * tab change deletes the current page and builds the one for the new tab. The tab index lives in a
 * function-local static, saved by the destructor and restored by the constructor.
 */
#include "editor/database/ED_Vocabulary.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/database/ZD_DataBase.h"

namespace {

// Shared by every TFormEDVocabulary for the program's lifetime; it starts at 0, the first tab.
int &RememberedSubPageValue() {
  static int page = 0;
  return page;
}

constexpr const char *kName = "( キャラの名前 )";
constexpr const char *kNumber = "( X )";
constexpr const char *kPrice = "( X ) ( 単位 )";

// Rows appear in the order add is called, and a new group box starts wherever the group name
// changes, so entries of one group must stay adjacent.
std::vector<TVocabField> MakeFields() {
  std::vector<TVocabField> f;
  auto add = [&](int page, const char *group, int chunk, const char *label, const char *before,
                 const char *after, int max) {
    f.push_back({page, group, chunk, label, before, after, max});
  };
  const char *g = "戦闘メッセージ1";
  add(1, g, 1, "戦闘開始", kName, "", 30);
  add(1, g, 2, "先制攻撃のチャンス", "", "", 50);
  add(1, g, 3, "逃走成功", "", "", 50);
  add(1, g, 4, "逃走失敗", "", "", 50);
  add(1, g, 5, "勝利", "", "", 50);
  add(1, g, 6, "全滅", "", "", 50);
  add(1, g, 7, "経験値獲得", kNumber, "", 38);
  add(1, g, 8, "お金獲得", "", kPrice, 10);
  // An empty label gives a row with only the fixed text and the edit.
  add(1, g, 9, "", kPrice, "", 24);
  add(1, g, 10, "アイテム獲得", "( アイテムの名前 )", "", 30);
  g = "戦闘メッセージ2";
  add(1, g, 11, "通常攻撃", kName, "", 30);
  add(1, g, 12, "味方必殺（会心の一撃）", "", "", 50);
  add(1, g, 13, "敵必殺（痛恨の一撃）", "", "", 50);
  const char *acts[6] = {"防御する",           "様子を見る（敵のみ）", "力をためる（敵のみ）",
                         "自爆する（敵のみ）", "逃げる（敵のみ）",     "変身する（敵のみ）"};
  // Chunks 14 to 19 share the character-name prefix and a 30-byte limit.
  for (int k = 0; k < 6; ++k)
    add(1, g, 14 + k, acts[k], kName, "", 30);
  g = "戦闘メッセージ3";
  add(2, g, 20, "敵にダメージを与えた", "( キャラの名前 ) に ( X )", "", 24);
  add(2, g, 21, "敵にダメージを与えられない", kName, "", 32);
  add(2, g, 22, "味方がダメージを受けた", "( キャラの名前 ) は ( X )", "", 24);
  add(2, g, 23, "味方がダメージを受けていない", kName, "", 32);
  add(2, g, 24, "特殊技能失敗A", kName, "", 32);
  add(2, g, 25, "特殊技能失敗B", kName, "", 32);
  add(2, g, 26, "特殊技能失敗C", kName, "", 32);
  add(2, g, 27, "物理攻撃回避", kName, "", 32);
  add(2, g, 28, "アイテム使用", "( キャラの名前 ) は ( アイテムの名前 )", "", 14);
  g = "戦闘メッセージ4";
  const char *param = "( キャラの名前 ) の ( 能力値 ) が ( X )";
  add(2, g, 29, "能力値回復", param, "", 12);
  add(2, g, 30, "能力値上昇", param, "", 12);
  add(2, g, 31, "能力値下降", param, "", 12);
  add(2, g, 32, "味方が能力値を吸収", "( キャラの名前 ) の ( 能力値 ) を ( X )", "", 12);
  add(2, g, 33, "敵が能力値を吸収", "( キャラの名前 ) は ( 能力値 ) を ( X )", "", 12);
  add(2, g, 34, "属性防御上昇", "( キャラの名前 ) は ( 属性名 )", "", 20);
  add(2, g, 35, "属性防御下降", "( キャラの名前 ) は ( 属性名 )", "", 20);
  add(2, g, 36, "レベルアップ", "( キャラの名前 ) は ( レベル ) ( X )", "", 16);
  add(2, g, 37, "特殊技能習得", "( 特殊技能の名前 )", "", 26);
  const char *shopLabels[11] = {
      "用件選択",         "用件選択（二度目以降）", "購入する",     "売却する",
      "やめる",           "購入アイテム選択",       "購入個数入力", "購入完了",
      "売却アイテム選択", "売却個数入力",           "売却完了"};
  const int shopMax[11] = {50, 50, 12, 12, 12, 50, 50, 50, 50, 50, 50};
  const char *shopGroups[3] = {"お店メッセージ・タイプA", "お店メッセージ・タイプB",
                               "お店メッセージ・タイプC"};
  const int shopPages[3] = {3, 3, 4};
  // Chunk = 41 + 13 * s + k. Example: type B (s = 1) purchase complete (k = 7) gives 61; type C
  // runs from 67 to 77 and sits on page 4.
  for (int s = 0; s < 3; ++s)
    for (int k = 0; k < 11; ++k)
      add(shopPages[s], shopGroups[s], 41 + 13 * s + k, shopLabels[k], "", "", shopMax[k]);
  const char *innGroups[2] = {"宿屋メッセージ・タイプA", "宿屋メッセージ・タイプB"};
  for (int s = 0; s < 2; ++s) {
    // Inn type A uses chunks 80 to 84 and type B 85 to 89.
    const int base = 80 + 5 * s;
    add(4, innGroups[s], base, "宿泊選択", "", kPrice, 16);
    add(4, innGroups[s], base + 1, "", kPrice, "", 20);
    add(4, innGroups[s], base + 2, "", "", "", 50);
    add(4, innGroups[s], base + 3, "泊まる", "", "", 12);
    add(4, innGroups[s], base + 4, "泊まらない", "", "", 12);
  }
  g = "お店用パラメータ";
  add(4, g, 92, "アイテム所持数", "", "", 16);
  add(4, g, 93, "アイテム装備数", "", "", 16);
  add(4, g, 95, "通貨単位", "", "", 6);
  g = "コマンド";
  const std::pair<int, const char *> commands[] = {
      {101, "戦う"},          {102, "オート"},     {103, "逃げる"},       {104, "攻撃"},
      {105, "防御"},          {106, "アイテム"},   {107, "特殊技能"},     {108, "装備"},
      {110, "セーブ"},        {112, "ゲーム終了"}, {114, "ニューゲーム"}, {115, "コンティニュー"},
      {117, "シャットダウン"}};
  // Chunks 108, 110 and 112 get 12 bytes, 114 and above 48, the rest 10. Example: 115 gives 48 and
  // 104 gives 10.
  for (const auto &[chunk, text] : commands)
    add(5, g, chunk, text, "", "",
        chunk == 108 || chunk == 110 || chunk == 112 ? 12
        : chunk >= 114                               ? 48
                                                     : 10);
  g = "能力値と装備部位";
  // Listed in display order, not chunk order: 127 comes after 130.
  const std::tuple<int, const char *, int> params[] = {
      {123, "レベル", 10},    {124, "HP", 10},     {125, "MP", 10},     {126, "正常", 8},
      {128, "レベル(略)", 2}, {129, "HP(略)", 2},  {130, "MP(略)", 2},  {127, "経験値(略)", 2},
      {131, "消費MP", 10},    {132, "攻撃力", 10}, {133, "防御力", 10}, {134, "精神力", 10},
      {135, "敏捷性", 10},    {136, "武器", 10},   {137, "盾", 10},     {138, "鎧", 10},
      {139, "兜", 10},        {140, "装飾品", 10}};
  for (const auto &[chunk, text, max] : params)
    add(5, g, chunk, text, "", "", max);
  g = "セーブ・ロード・ゲーム終了";
  const std::tuple<int, const char *, int> saves[] = {{146, "セーブファイル選択", 50},
                                                      {147, "ロードファイル選択", 50},
                                                      {151, "ゲーム終了確認", 50},
                                                      {148, "ファイル", 10},
                                                      {152, "はい", 10},
                                                      {153, "いいえ", 10}};
  for (const auto &[chunk, text, max] : saves)
    add(5, g, chunk, text, "", "", max);
  return f;
}

} // namespace

// The table is built on the first call only and then returned by reference.
const std::vector<TVocabField> &VocabularyFields() {
  static const std::vector<TVocabField> fields = MakeFields();
  return fields;
}

// updating_ stays true until every edit exists; the text handler returns early while it is set.
TFormEDVocabPage::TFormEDVocabPage(int page, QWidget *parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("FormEDVocabPage%1").arg(page));
  setFont(ZylFont());
  TZylVocabulary &terms = ZylDataBase().Vocabulary();
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Groups stack in columns of at most eighteen rows.
  QVBoxLayout *column = nullptr;
  int rows = 0;
  QGridLayout *grid = nullptr;
  const char *group = nullptr;
  int row = 0;
  updating_ = true;
  for (const TVocabField &f : VocabularyFields()) {
    if (f.Page != page)
      continue;
    // size counts this group's rows across the whole table, which equals its rows on this page
    // because each group name appears on one page only.
    if (!group || std::string(group) != f.Group) {
      int size = 0;
      for (const TVocabField &o : VocabularyFields())
        size += std::string(o.Group) == f.Group ? 1 : 0;
      // A group that would push a column past 18 rows starts a new column. Example: on page 1 the
      // first group has 10 rows and the second 9; 10 + 9 = 19, so the second gets its own column.
      // A group over 18 rows still fills one column alone.
      if (!column || rows + size > 18) {
        column = new QVBoxLayout;
        layout->addLayout(column);
        rows = 0;
      }
      rows += size;
      auto *box = new QGroupBox(QString::fromUtf8(f.Group), this);
      column->addWidget(box);
      grid = new QGridLayout(box);
      grid->setVerticalSpacing(2);
      group = f.Group;
      row = 0;
    }
    QWidget *box = grid->parentWidget();
    grid->addWidget(new QLabel(QString::fromUtf8(f.Label), box), row, 0);
    // The before text goes into column 1, right-aligned, only when it is non-empty.
    if (*f.Before)
      grid->addWidget(new QLabel(QString::fromUtf8(f.Before), box), row, 1, Qt::AlignRight);
    auto *edit = new TOverEdit(box);
    edit->setObjectName(QStringLiteral("EditTerm%1").arg(f.Chunk));
    edit->SetMaxBytes(f.MaxBytes);
    // Wide enough for the limit in full-width characters.
    edit->setMinimumWidth(std::max(48, f.MaxBytes * 6 + 8));
    // Text can return null; the edit then stays empty and the handler writes nothing.
    if (const std::string *text = terms.Text(f.Chunk))
      edit->setText(FromSjis(*text));
    grid->addWidget(edit, row, 2);
    if (*f.After)
      grid->addWidget(new QLabel(QString::fromUtf8(f.After), box), row, 3);
    const int chunk = f.Chunk;
    // Each user edit is converted to Shift JIS and stored into the chunk; OnChange is called only
    // when the chunk exists and a callback is set.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, chunk] {
      if (updating_)
        return;
      if (std::string *text = ZylDataBase().Vocabulary().Text(chunk)) {
        *text = ToSjis(edit->text());
        if (OnChange)
          OnChange();
      }
    });
    // Kept so Edit can find an edit by chunk number.
    edits_.emplace_back(f.Chunk, edit);
    ++row;
  }
  // Every column gets a trailing stretch and the row gets one at its end, so groups pack toward
  // the top left.
  for (int i = 0; i < layout->count(); ++i)
    if (auto *c = qobject_cast<QVBoxLayout *>(layout->itemAt(i)->layout()))
      c->addStretch(1);
  layout->addStretch(1);
  updating_ = false;
}

// Linear search over this page's edits; returns nullptr for a chunk that is not on this page.
TOverEdit *TFormEDVocabPage::Edit(int chunk) const {
  for (const auto &[c, e] : edits_)
    if (c == chunk)
      return e;
  return nullptr;
}

int TFormEDVocabulary::RememberedSubPage() {
  return RememberedSubPageValue();
}

TFormEDVocabulary::TFormEDVocabulary(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDVocabulary"));
  TabControl = new QTabBar(this);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  TabControl->setExpanding(false);
  for (int k = 1; k <= 5; ++k)
    TabControl->addTab(QStringLiteral("用語%1").arg(k));
  Foundation = new QWidget(this);
  auto *inner = new QVBoxLayout(Foundation);
  inner->setContentsMargins(0, 0, 0, 0);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TabControl);
  layout->addWidget(Foundation, 1);
  connect(TabControl, &QTabBar::currentChanged, this, [this] { BuildSubPage(); });
  // The remembered sub-page comes back at once, so the page is complete
  // as soon as it exists.
  SelectSubPage(RememberedSubPageValue());
}

// Stores the open tab so the next instance reopens it.
TFormEDVocabulary::~TFormEDVocabulary() {
  RememberedSubPageValue() = TabControl->currentIndex();
}

// Out-of-range indexes are ignored, and a built page on the same tab is kept. On the same tab with
// no page, BuildSubPage is called directly, because setting the current index to itself emits no
// currentChanged. Any other index goes through setCurrentIndex, whose currentChanged builds the
// page.
void TFormEDVocabulary::SelectSubPage(int index) {
  if (index < 0 || index > 4)
    return;
  if (index == TabControl->currentIndex() && sub_)
    return;
  if (index == TabControl->currentIndex())
    BuildSubPage();
  else
    TabControl->setCurrentIndex(index);
}

// The wait cursor is restored by TRestore's destructor on every exit path, including an exception
// while building.
void TFormEDVocabulary::BuildSubPage() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct TRestore {
    ~TRestore() { QApplication::restoreOverrideCursor(); }
  } restore;
  // The old page is deleted before the new one is created, so Foundation holds at most one page.
  delete sub_;
  sub_ = nullptr;
  TFormEDVocabPage *page = nullptr;
  switch (TabControl->currentIndex()) {
  case 0:
    page = new TFormEDVocabPage1(Foundation);
    break;
  case 1:
    page = new TFormEDVocabPage2(Foundation);
    break;
  case 2:
    page = new TFormEDVocabPage3(Foundation);
    break;
  case 3:
    page = new TFormEDVocabPage4(Foundation);
    break;
  // Tab 4 and any other index build the fifth page.
  default:
    page = new TFormEDVocabPage5(Foundation);
    break;
  }
  sub_ = page;
  Foundation->layout()->addWidget(page);
  // Edits on the sub-page reach this form as Changed().
  page->OnChange = [this] { Changed(); };
  page->show();
}
