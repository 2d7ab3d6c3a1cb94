/*
 * Builds the experience-curve dialog: three rows of slider plus dial for base, increase and
 * correction, a tabbed list of per-level lines and a bar graph. A slider edit is copied into its
 * dial, and a dial edit moves its slider and calls Recompute. Recompute rebuilds the 50-entry
 * table_ from the three dial values and repaints both views. Both views keep a pointer to the
 * dialog and read Table() and ListLine() while painting, so they always show the table last
 * computed. SetValues loads all three rows and recomputes once.
 */
#include "editor/database/ED_Player5.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "data/database/PlayerEdit.h"

namespace {
const char *const kCaptions[3] = {"基本値", "増加度", "補正値"};
// Row k uses kLow[k]..kHigh[k] for both its slider and its dial, so increase runs from -39 to 50
// while base and correction start at 0.
const int kLow[3] = {0, -39, 0};
const int kHigh[3] = {50, 50, 40};
} // namespace

TFormEDPlayerExp::TFormEDPlayerExp(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDPlayerExp"));
  setWindowTitle(QStringLiteral("経験値曲線"));
  setFont(ZylFont());

  ListTabs = new QTabBar(this);
  ListTabs->setObjectName(QStringLiteral("ListTabs"));
  ListTabs->addTab(QStringLiteral("累計経験値"));
  ListTabs->addTab(QStringLiteral("次のレベルまで"));
  ListTabs->setExpanding(false);
  ExpList = new TExpListView(this);
  ExpList->setObjectName(QStringLiteral("ExpList"));
  ExpGraph = new TExpGraphView(this);
  ExpGraph->setObjectName(QStringLiteral("ExpGraph"));
  // A tab switch only repaints the list; ListLine reads the current tab at paint time, so the
  // table needs no recompute.
  connect(ListTabs, &QTabBar::currentChanged, ExpList, qOverload<>(&QWidget::update));

  auto *values = new QGroupBox(this);
  auto *grid = new QGridLayout(values);
  for (int k = 0; k < 3; ++k) {
    grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[k]), values), k, 0);
    Slider[k] = new TSlider(values);
    Slider[k]->setObjectName(QStringLiteral("Slider%1").arg(k + 1));
    Slider[k]->SetRange(kLow[k], kHigh[k]);
    Slider[k]->Slider()->setPageStep(5);
    Slider[k]->Slider()->setTickInterval(5);
    grid->addWidget(Slider[k], k, 1);
    Dial[k] = new TDialEdit(values);
    Dial[k]->setObjectName(QStringLiteral("DialEdit%1").arg(k + 1));
    Dial[k]->SetBounds(kLow[k], kHigh[k]);
    grid->addWidget(Dial[k], k, 2);
    // Slider edits only set the dial's value; recomputing is tied to the dial's ValueEdited
    // handler below.
    connect(Slider[k], &TSlider::PositionEdited, this, [this, k](int v) { Dial[k]->setValue(v); });
    connect(Dial[k], &TDialEdit::ValueEdited, this, [this, k](int v) {
      Slider[k]->SetPosition(v);
      Recompute();
    });
  }

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  // Each dial is asked to interpret its pending text before accept, so text still being typed
  // counts toward Base(), Increase() and Correction().
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    for (TDialEdit *d : Dial)
      d->interpretText();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("db_actor.html"), this); });

  auto *left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(ListTabs);
  left->addWidget(ExpList);
  auto *top = new QHBoxLayout;
  top->addLayout(left);
  top->addWidget(ExpGraph);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(values);
  layout->addWidget(buttons);
  // Fills table_ from the dials' starting values before the first paint.
  Recompute();
}

// Each row's dial and slider are set first, and the table is recomputed once at the end rather
// than once per row.
void TFormEDPlayerExp::SetValues(int base, int increase, int correction) {
  const int v[3] = {base, increase, correction};
  for (int k = 0; k < 3; ++k) {
    Dial[k]->SetStoredValue(v[k]);
    Slider[k]->SetPosition(v[k]);
  }
  Recompute();
}

void TFormEDPlayerExp::Recompute() {
  table_ = ZylExpTable(Base(), Increase(), Correction());
  ExpList->update();
  ExpGraph->update();
}

QString TFormEDPlayerExp::ListLine(int level) const {
  return QString::fromStdString(ListTabs->currentIndex() == 0 ? ExpTotalLine(table_, level)
                                                              : ExpNextLine(table_, level));
}

TExpListView::TExpListView(TFormEDPlayerExp *owner) : QWidget(owner), owner_(owner) {
  setFixedSize(280, 25 * 12 + 2);
  setFont(ZylFont());
}

void TExpListView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setPen(owner_->ListTabs->currentIndex() == 0 ? QColor(136, 255, 68) : QColor(204, 204, 255));
  const QFontMetrics fm(font());
  for (int level = 1; level <= 50; ++level) {
    // Levels 1..25 fill the left half and 26..50 the right. For level 30, x is width()/2 + 6 = 146
    // and y is (29 % 25) * 12 = 48.
    const int x = level <= 25 ? 2 : width() / 2 + 6;
    const int y = ((level - 1) % 25) * 12;
    p.drawText(x, y + fm.ascent(), owner_->ListLine(level));
  }
}

TExpGraphView::TExpGraphView(TFormEDPlayerExp *owner) : QWidget(owner), owner_(owner) {
  // 250 px holds 50 bars at 5 px each.
  setFixedSize(250, 25 * 12 + 2);
}

void TExpGraphView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const int h = height() - 1;
  bool capped = false;
  for (int level = 1; level <= 50; ++level) {
    const int32_t total = owner_->Table()[static_cast<size_t>(level - 1)];
    // Once a total exceeds 999999, capped stays true for the rest of the loop, so that bar and
    // every later bar take the darker colour.
    capped = capped || total > 999999;
    // The product is formed in 64 bits because h times a large total can exceed int. The bar
    // height is proportional to total / kExpCap, so a total of half kExpCap reaches about halfway
    // up.
    const int top = h - static_cast<int>(int64_t(h) * total / kExpCap);
    // Level L covers x from 5L-5 to 5L-2, so bars are 4 px wide with a 1 px gap; level 1 spans
    // 0..3.
    p.fillRect(QRect(QPoint(5 * level - 5, top), QPoint(5 * level - 2, h)),
               capped ? QColor(136, 0, 68) : QColor(255, 68, 136));
  }
}
