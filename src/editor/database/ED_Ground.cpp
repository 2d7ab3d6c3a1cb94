/*
 * Edits terrain records: a record list beside the name, damage, encounter rate, battle backdrop,
 * vehicle flags and character display. Most fields bind to the current record through the base's
 * Bind helpers, whose getters return null when no record is shown. The backdrop is handled by
 * hand. LoadPreview loads its image into a 320 × 160 sheet and draws that onto a board for the
 * preview. It runs on each record load and after ChooseBackdrop stores a new name chosen through
 * the replaceable PickBackdrop selector.
 */
#include "editor/database/ED_Ground.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"
#include "project/forms/SelBackdrop.h"
#include "project/forms/SelMaterialBase.h"

TFormEDGround::TFormEDGround(QWidget *parent)
    : TFormDataBaseBase(parent), sheet_(std::make_unique<TOrvaneSheet>()) {
  setObjectName(QStringLiteral("FormEDGround"));
  QWidget *list = MakeRecordList(&ZylDataBase().Ground(), cfTerrain, QStringLiteral("ground"));
  // The sheet's size matches the 320 × 160 preview widget.
  sheet_->SetSize(320, 160);
  auto rec = [this] { return Record(); };

  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(16);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  BindName(OverEdit1);

  auto *damageGroup = new QGroupBox(QStringLiteral("ダメージ"), this);
  DialEdit1 = new TDialEdit(damageGroup);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
  // Damage may be negative: the dial runs from -100 to 100.
  DialEdit1->SetBounds(-100, 100);
  (new QHBoxLayout(damageGroup))->addWidget(DialEdit1);
  BindDial<int32_t>(DialEdit1, [rec] { return rec() ? &rec()->Damage : nullptr; });

  auto *rateGroup = new QGroupBox(QStringLiteral("敵出現倍率"), this);
  DialEdit2 = new TDialEdit(rateGroup);
  DialEdit2->setObjectName(QStringLiteral("DialEdit2"));
  // A percentage from 0 to 500, stepped by 10 with each click of the dial.
  DialEdit2->SetBounds(0, 500);
  DialEdit2->setSingleStep(10);
  auto *rateLayout = new QHBoxLayout(rateGroup);
  rateLayout->addWidget(DialEdit2);
  rateLayout->addWidget(new QLabel(QStringLiteral("％"), rateGroup));
  BindDial<int32_t>(DialEdit2, [rec] { return rec() ? &rec()->EncounterRate : nullptr; });

  auto *backGroup = new QGroupBox(QStringLiteral("戦闘背景グラフィック"), this);
  ScrollFrame1 = new TScrollFrame(backGroup);
  ScrollFrame1->setObjectName(QStringLiteral("ScrollFrame1"));
  Preview = new TSelPreview(320, 160);
  Preview->setObjectName(QStringLiteral("Preview"));
  ScrollFrame1->SetView(Preview);
  // The frame is 4 pixels larger than the 320 × 160 preview in each direction.
  ScrollFrame1->setFixedSize(324, 164);
  BitBtn1 = new QPushButton(QStringLiteral("設定..."), backGroup);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  auto *backLayout = new QGridLayout(backGroup);
  backLayout->addWidget(ScrollFrame1, 0, 0, 1, 2);
  backLayout->addWidget(
      new QLabel(QStringLiteral("※背景はマップ単位で設定することも可能"), backGroup), 1, 0);
  backLayout->addWidget(BitBtn1, 1, 1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ChooseBackdrop(); });
  connect(Preview, &TSelPreview::DoubleClicked, this, [this] { ChooseBackdrop(); });

  auto *vehicleGroup = new QGroupBox(QStringLiteral("乗り物の通行原則"), this);
  auto *vehicleLayout = new QVBoxLayout(vehicleGroup);
  const char *vehicles[4] = {"小型船で通行可能", "大型船で通行可能", "飛行船で通行可能",
                             "飛行船で着陸可能"};
  // Member pointers pair each check box with its record field by index, so the four captions and
  // the four fields must stay in the same order.
  uint8_t TZylGroundItem::*vehicleFields[4] = {
      &TZylGroundItem::SmallShip, &TZylGroundItem::LargeShip, &TZylGroundItem::AirshipPasses,
      &TZylGroundItem::AirshipLands};
  for (int k = 0; k < 4; ++k) {
    CheckBox[k] = new QCheckBox(QString::fromUtf8(vehicles[k]), vehicleGroup);
    CheckBox[k]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
    vehicleLayout->addWidget(CheckBox[k]);
    // The member pointer is captured by value per box, and rec() is called again on each access,
    // so every binding follows the current record.
    BindCheck<uint8_t>(CheckBox[k],
                       [rec, f = vehicleFields[k]] { return rec() ? &(rec()->*f) : nullptr; });
  }

  auto *displayGroup = new QGroupBox(QStringLiteral("通常キャラの表示方法"), this);
  auto *displayLayout = new QVBoxLayout(displayGroup);
  const char *displays[4] = {"普通に表示する", "下半身1/3を半透明表示する",
                             "下半身1/2を半透明表示する", "全身を半透明表示する"};
  for (int k = 0; k < 4; ++k) {
    RadioButton[k] = new QRadioButton(QString::fromUtf8(displays[k]), displayGroup);
    RadioButton[k]->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
    displayLayout->addWidget(RadioButton[k]);
  }
  // The four buttons bind as one choice on CharDisplay, passed in the same order as their
  // captions.
  BindChoice<uint8_t>({RadioButton[0], RadioButton[1], RadioButton[2], RadioButton[3]},
                      [rec] { return rec() ? &rec()->CharDisplay : nullptr; });

  PickBackdrop = [this](std::string &name) {
    // The selector's owner is the host window when one is set, falling back to this page's own
    // window.
    TFormSelBackdrop selector(HostWindow() ? HostWindow() : window());
    selector.SetName(name);
    PlaceNearOwner(&selector, 180, 44);
    if (selector.exec() != QDialog::Accepted)
      return false;
    name = selector.Name();
    return true;
  };

  auto *top = new QHBoxLayout;
  top->addWidget(nameGroup);
  top->addWidget(damageGroup);
  top->addWidget(rateGroup);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(vehicleGroup);
  bottom->addWidget(displayGroup);
  auto *fields = new QVBoxLayout;
  fields->addLayout(top);
  fields->addWidget(backGroup);
  fields->addLayout(bottom);
  fields->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(fields);
  layout->addStretch(1);

  StartRecordList();
}

TFormEDGround::~TFormEDGround() = default;

void TFormEDGround::LoadRecord() {
  TFormDataBaseBase::LoadRecord();
  LoadPreview();
}

void TFormEDGround::LoadPreview() {
  // Clearing first means a record with no usable backdrop, or no record at all, shows an empty
  // preview rather than the previous image.
  sheet_->Clear();
  if (const TZylGroundItem *r = Record()) {
    const std::string path = ResolveMaterialPath(r->Backdrop, "Backdrop", ImageExtensions());
    // A name without a file comes back bare: nothing to open then.
    if (!path.empty() && path != r->Backdrop)
      sheet_->LoadFromFile(path, false);
  }
  // A new 320 × 240 board is made each time; the sheet is drawn at its top-left corner using the
  // sheet's own bounds, then handed to the preview.
  TOrvaneBoard board;
  board.SetSize(320, 240);
  board.DrawSheet(0, 0, sheet_->BoundsRect(), *sheet_);
  Preview->SetBoard(board);
}

void TFormEDGround::ChooseBackdrop() {
  // Nothing to edit without a record, or while the page is filling its fields.
  if (!Record() || Updating())
    return;
  std::string name = Record()->Backdrop;
  // Record() is checked again after the modal selector returns, because the page may have no
  // record by then.
  if (!PickBackdrop(name) || !Record())
    return;
  Record()->Backdrop = name;
  // The preview is reloaded from the new name before the change is reported.
  LoadPreview();
  Changed();
}
