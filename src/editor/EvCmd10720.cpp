/*
 * Builds the shop command form: shop type, a branch option, one greeting choice per shop type
 * taken from the vocabulary, and a goods list edited against the whole item database. The right
 * list holds every database item with its ID in Qt::UserRole. Add, or a double-click there,
 * appends IDs to the shop model; Remove, or a double-click on the left, drops goods by row. Every
 * edit ends in Refresh, whose handler rebuilds the left list from the model's goods and enables
 * the goods box only while the model reports goods as active.
 */
#include "editor/EvCmd10720.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <cstdio>

#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"

namespace {

// static_cast does no check, so the model behind this form has to be a TEvShopModel.
TEvShopModel &Shop(TEvCmdModel &m) {
  return static_cast<TEvShopModel &>(m);
}

// "%-20s%6d": the name padded to 20 bytes, then the price; "?" for a
// missing item.
QString GoodsText(int32_t id) {
  const TZylItemItem *item = ZylDataBase().Item().FindItem(id);
  std::string name = item ? item->Name : "?";
  // Padding counts Shift-JIS bytes and only lengthens short names; a name of 20 bytes or more is
  // kept whole. For example, an 8-byte name priced 50 gives the name, 12 spaces, then "    50".
  if (name.size() < 20)
    name.append(20 - name.size(), ' ');
  char price[16];
  std::snprintf(price, sizeof price, "%6d", item ? item->Price : 0);
  return FromSjis(name + (item ? price : ""));
}

} // namespace

TFormEvCmd10720::TFormEvCmd10720(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10720, context, parent) {
  using namespace ev10720;
  TZylDataBase &db = ZylDataBase();
  Radios(Lay(Group(QStringLiteral("お店タイプ"), nullptr, false)), Type,
         {QStringLiteral("通常"), QStringLiteral("購入のみ"), QStringLiteral("売却のみ")});
  Check(Lay(Group(QStringLiteral("オプション"))), Branch,
        QStringLiteral("売買したかしないかで分岐"));
  QStringList messages;
  // One option per shop type, lettered A, B, C and so on in order, each followed by that type's
  // greeting.
  for (int i = 0; i < TZylVocabulary::kShopTypes; ++i)
    messages << QString(QChar(u'A' + i)) + QStringLiteral(":") +
                    FromSjis(db.Vocabulary().Shops[i].Greeting);
  Radios(Lay(Group(QStringLiteral("お店メッセージタイプ"))), Messages, messages);

  QGroupBox *goods = Group(QStringLiteral("商品"), nullptr, false);
  goods->setObjectName(QStringLiteral("GroupGoods"));
  // Left list: the shop's goods, one row per entry in model order, so row i is goods index i when
  // removing.
  ListGoods = new QListWidget(this);
  ListGoods->setObjectName(QStringLiteral("ListGoods"));
  ListGoods->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListItems = new QListWidget(this);
  ListItems->setObjectName(QStringLiteral("ListItems"));
  ListItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Right list: every database item in database order, tagged with its ID so that a selection maps
  // back to IDs and not to display text.
  for (int i = 0; i < db.Item().Count(); ++i) {
    auto *entry = new QListWidgetItem(FromSjis(db.Item().Items(i)->Name), ListItems);
    entry->setData(Qt::UserRole, db.Item().Items(i)->ID);
  }
  ButtonAdd = new QPushButton(QStringLiteral("< 追加"), this);
  ButtonRemove = new QPushButton(QStringLiteral("削除 >"), this);
  auto *middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(ButtonAdd);
  middle->addWidget(ButtonRemove);
  middle->addStretch();
  Lay(goods)->addWidget(ListGoods);
  Lay(goods)->addLayout(middle);
  Lay(goods)->addWidget(ListItems);
  connect(ButtonAdd, &QPushButton::clicked, this, &TFormEvCmd10720::AddSelected);
  connect(ButtonRemove, &QPushButton::clicked, this, &TFormEvCmd10720::RemoveSelected);
  // A double-click moves one entry, the same as the buttons with a one-item selection.
  connect(ListItems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    Shop(Model()).AddGoods({item->data(Qt::UserRole).toInt()});
    Refresh();
  });
  connect(ListGoods, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    Shop(Model()).RemoveGoods({ListGoods->row(item)});
    Refresh();
  });
  // The list is cleared first so no stale rows remain, and it stays empty while goods are
  // inactive.
  OnRefresh([this, goods] {
    const TEvShopModel &shop = Shop(Model());
    goods->setEnabled(shop.GoodsActive());
    ListGoods->clear();
    if (!shop.GoodsActive())
      return;
    for (int32_t id : shop.Goods())
      ListGoods->addItem(GoodsText(id));
  });
  Finish();
}

// Collects the IDs of the selected right-hand items in list order and adds them in one call; with
// nothing selected, an empty vector is passed.
void TFormEvCmd10720::AddSelected() {
  std::vector<int32_t> items;
  for (int i = 0; i < ListItems->count(); ++i)
    if (ListItems->item(i)->isSelected())
      items.push_back(ListItems->item(i)->data(Qt::UserRole).toInt());
  Shop(Model()).AddGoods(items);
  Refresh();
}

// Passes the selected goods rows in ascending order, so the model removes by position and two
// entries of the same item are told apart by row.
void TFormEvCmd10720::RemoveSelected() {
  std::vector<int> rows;
  for (int i = 0; i < ListGoods->count(); ++i)
    if (ListGoods->item(i)->isSelected())
      rows.push_back(i);
  Shop(Model()).RemoveGoods(rows);
  Refresh();
}
