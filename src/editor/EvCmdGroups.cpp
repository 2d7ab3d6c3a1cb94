/*
 * Shared parts of the screen-effect command dialogs: transition name lists and drop-down item
 * builders, a colour sample square, a looping battle-animation preview, and TFormEvCmdGroupsBase
 * binders for sliders, tone and flash colour groups, durations, screen positions, text and image
 * fields, map places and branch conditions. Each binder creates its controls, sends a user's edit
 * to the model through Change or SetValue, and registers an OnRefresh callback that rereads the
 * model and enables the control only while Model().Active or TextActive says so. Several binders
 * share one field between two controls, so editing either one refreshes the other. Binders must
 * run before Finish, whose first refresh fills them.
 */
#include "editor/EvCmdGroups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <filesystem>

#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"
#include "editor/MapSetPlace.h"
#include "graphics/GR_Animation.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"
#include "project/forms/SelImageBase.h"
#include "project/forms/SelMaterialBase.h"
#include "widgets/Slider.h"

// Built once on first call; the returned reference stays valid. A name's position becomes its
// stored value through IndexItems and TransitionItems, so reordering changes what saved commands
// show. It has 21 entries, one more than the show list: the last, 消去しない, has no show counterpart.
const QStringList &EraseTransitionNames() {
  static const QStringList names = {"フェードアウト",
                                    "全体にランダムブロック",
                                    "上からランダムブロック",
                                    "下からランダムブロック",
                                    "ブラインドクローズ",
                                    "上下からストライプ",
                                    "左右からストライプ",
                                    "外側から中心へ",
                                    "中心から外側へ",
                                    "上にスクロール",
                                    "下にスクロール",
                                    "左にスクロール",
                                    "右にスクロール",
                                    "上下に分割",
                                    "左右に分割",
                                    "上下左右に分割",
                                    "ズームイン",
                                    "モザイク",
                                    "ラスタスクロール",
                                    "瞬間消去",
                                    "消去しない"};
  return names;
}

// Same scheme as the erase list, with 20 entries; entries at the same position are the opposite
// effect of each other, such as the scrolls and splits.
const QStringList &ShowTransitionNames() {
  static const QStringList names = {"フェードイン",           "全体にランダムブロック",
                                    "上からランダムブロック", "下からランダムブロック",
                                    "ブラインドオープン",     "上下からストライプ",
                                    "左右からストライプ",     "外側から中心へ",
                                    "中心から外側へ",         "下からスクロール",
                                    "上からスクロール",       "右からスクロール",
                                    "左からスクロール",       "上下から結合",
                                    "左右から結合",           "上下左右から結合",
                                    "ズームアウト",           "モザイク",
                                    "ラスタスクロール",       "瞬間表示"};
  return names;
}

// Numbers the texts upward from first in list order: first 5 with {a, b} gives (5, a), (6, b); an
// empty list gives no items. Calls with one argument use the header's default start.
TEvComboItems IndexItems(const QStringList &texts, int32_t first) {
  TEvComboItems items;
  for (const QString &t : texts)
    items.emplace_back(first++, t);
  return items;
}

// The -1 entry always comes first, ahead of the names numbered by IndexItems' default start, so a
// stored -1 selects 場所移動の設定.
TEvComboItems TransitionItems(const QStringList &names) {
  TEvComboItems items = {{-1, QStringLiteral("場所移動の設定")}};
  TEvComboItems rest = IndexItems(names);
  items.insert(items.end(), rest.begin(), rest.end());
  return items;
}

TEvColourSample::TEvColourSample(QWidget *parent) : QFrame(parent) {
  // A sunken panel frame, so the sample reads as a well rather than as a button.
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFixedSize(48, 48);
  // Without auto-fill the frame would not paint the Window colour that SetColour puts in its
  // palette.
  setAutoFillBackground(true);
}

// Copies the palette, changes only the Window role and sets it back, so the rest of the style is
// kept.
void TEvColourSample::SetColour(const QColor &colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
}

namespace {

// The preview draws at the centre of this area, at 160 by 80.
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 160;
// 33 ms per tick is about 30 animation frames per second.
constexpr int kTickMs = 33;

} // namespace

TEvAnimationPreview::TEvAnimationPreview(QWidget *parent)
    : QWidget(parent), graphic_(std::make_unique<TZylAnimationGraphic>()),
      board_(std::make_unique<TOrvaneBoard>()) {
  setObjectName(QStringLiteral("AnimationPreview"));
  setFixedSize(kPreviewWidth, kPreviewHeight);
  board_->SetSize(kPreviewWidth, kPreviewHeight);
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &TEvAnimationPreview::Tick);
  // The timer runs from construction even with no animation; Tick then keeps showing a blank
  // frame.
  timer_.start();
}

TEvAnimationPreview::~TEvAnimationPreview() = default;

void TEvAnimationPreview::SetAnimation(int32_t id) {
  // Read before id_ changes: an id_ of 0 means no animation has been set yet, which earns the
  // longer lead-in below.
  const bool first = id_ == 0;
  // Refreshes call this every time; returning on the same ID keeps playback from restarting on
  // each edit elsewhere in the dialog.
  if (id == id_)
    return;
  id_ = id;
  const TZylAnimationItem *record = ZylDataBase().Animation().FindItem(id);
  graphic_->SetAnimation(record, false);
  tick_ = 0;
  // 10 blank ticks (about a third of a second) before the first animation shown, 2 on later
  // switches.
  wait_ = first ? 10 : 2;
  // Blank until the next Tick picks a frame.
  frame_ = -1;
  update();
}

// Advances one tick and picks the frame: frame tick_ - wait_, blank before that, and blank for a
// pause after the last frame. With 8 frames and wait_ 2: ticks 1 blank, ticks 2 to 9 show frames 0
// to 7, pause = max(5, min(8, 20)) = 8, so frames 8 to 15 are blank and at f = 16 playback
// restarts.
void TEvAnimationPreview::Tick() {
  const TZylAnimationItem *record = graphic_->Animation();
  const int frames = record ? record->Frames.Count() : 0;
  ++tick_;
  const int f = tick_ - wait_;
  // No record or no frames keeps the preview blank on every tick.
  if (frames <= 0 || f < 0) {
    frame_ = -1;
  } else if (f < frames) {
    frame_ = f;
  } else {
    // After the last frame: blank for a while, then from frame 0 again.
    const int pause = std::max(5, std::min(frames, 20));
    frame_ = -1;
    // The restart shows frame 0 at once and sets tick_ 0 with wait_ 0, so the next tick gives f =
    // 1: later loops have no lead-in, only the pause.
    if (f >= frames + pause) {
      tick_ = 0;
      wait_ = 0;
      frame_ = 0;
    }
  }
  update();
}

void TEvAnimationPreview::paintEvent(QPaintEvent *) {
  // Cleared on each paint, so a blank frame (-1) shows an empty board.
  board_->Clear();
  if (frame_ >= 0 && graphic_->Animation())
    graphic_->DrawFrame(*board_, kPreviewWidth / 2, frame_, kPreviewHeight / 2);
  QPainter p(this);
  // Reads the board's pixels as 16-bit RGB at the board's stride; the image only lives for this
  // call.
  p.drawImage(0, 0,
              QImage(board_->Bits(), board_->Width(), board_->Height(), board_->Stride(),
                     QImage::Format_RGB16));
}

void TFormEvCmdGroupsBase::Finish() {
  // Must follow the base Finish, which creates the buttons and connects ButtonHelp's default
  // click.
  TFormEvCmdBase::Finish();
  // A null slot drops every connection from this signal to this form, so the base help page no
  // longer opens as well.
  disconnect(ButtonHelp, &QPushButton::clicked, this, nullptr);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("evcmd_screen.html"), this); });
}

// The model stores position × scale and the slider shows value / scale in integer division: with
// scale 10, a stored 155 shows 15 and moving to 15 stores 150. A disabled slider sits at its
// minimum. Captions are set only when exactly three are given.
TSlider *TFormEvCmdGroupsBase::Slider(QBoxLayout *into, int field, int minValue, int maxValue,
                                      int scale, const QStringList &captions) {
  auto *slider = new TSlider(this);
  slider->SetRange(minValue, maxValue);
  if (captions.size() == 3)
    slider->SetCaptions(captions[0], captions[1], captions[2]);
  into->addWidget(slider);
  connect(slider, &TSlider::PositionEdited, this,
          [this, field, scale](int position) { Change(field, position * scale); });
  OnRefresh([this, slider, field, scale] {
    const bool on = Model().Active(field);
    slider->setEnabled(on);
    slider->SetPosition(on ? Model().Value(field) / scale : slider->Minimum());
  });
  return slider;
}

namespace {

// Four rows of slider and number field over consecutive fields.
void ColourRows(QBoxLayout *into, const QStringList &labels,
                const std::function<void(QBoxLayout *, int, const QString &)> &row) {
  // Adds one horizontal row per label, in order; the callback gets the index so callers bind field
  // first + i.
  for (int i = 0; i < labels.size(); ++i) {
    auto *r = new QHBoxLayout;
    into->addLayout(r);
    row(r, i, labels[i]);
  }
}

} // namespace

// Four rows bound to firstField to firstField + 3 (red, green, blue, saturation, each 0 to 200 %),
// with the sample square to their right. The group is horizontal, so rows and sample sit side by
// side.
QGroupBox *TFormEvCmdGroupsBase::ToneGroup(int firstField, const QString &caption,
                                           QBoxLayout *into) {
  QGroupBox *g = Group(caption, into, false);
  auto *rows = new QVBoxLayout;
  Lay(g)->addLayout(rows);
  ColourRows(rows,
             {QStringLiteral("赤(R)"), QStringLiteral("緑(G)"), QStringLiteral("青(B)"),
              QStringLiteral("彩度(S)")},
             [this, firstField](QBoxLayout *r, int i, const QString &label) {
               r->addWidget(new QLabel(label, this));
               // The slider moves in steps of 10 %; typing moves it to value / 10.
               Slider(r, firstField + i, 0, 20, 10);
               Number(r, firstField + i, 0, 200, {}, QStringLiteral("％"));
             });
  auto *sampleBox = new QVBoxLayout;
  sampleBox->addWidget(new QLabel(QStringLiteral("見本"), this));
  auto *sample = new TEvColourSample(this);
  sample->setObjectName(QStringLiteral("ToneSample"));
  sampleBox->addWidget(sample);
  sampleBox->addStretch();
  Lay(g)->addLayout(sampleBox);
  OnRefresh([this, sample, firstField] {
    auto v = [this, firstField](int i) {
      // Clamped here only for the sample; the stored value stays as it is.
      return std::clamp(Model().Value(firstField + i), 0, 200);
    };
    // A mid grey under the tone: each channel scaled, then the saturation
    // pulls it to its grey.
    const double r = 128 * v(0) / 100.0, gr = 128 * v(1) / 100.0, b = 128 * v(2) / 100.0;
    // With R 100, G 50, B 200: r 128, gr 64, b 256, grey 149.33. Saturation 100 keeps each
    // channel, clamped to 128, 64, 255; saturation 0 gives 149 for all three.
    const double grey = (r + gr + b) / 3, s = v(3) / 100.0;
    auto mix = [grey, s](double c) {
      return std::clamp(static_cast<int>(grey + (c - grey) * s), 0, 255);
    };
    sample->SetColour(QColor(mix(r), mix(gr), mix(b)));
  });
  return g;
}

// Four rows bound to firstField to firstField + 3 (red, green, blue, strength, each 0 to 31), with
// a sample square, laid out as ToneGroup.
QGroupBox *TFormEvCmdGroupsBase::FlashGroup(int firstField, const QString &caption,
                                            QBoxLayout *into) {
  QGroupBox *g = Group(caption, into, false);
  auto *rows = new QVBoxLayout;
  Lay(g)->addLayout(rows);
  ColourRows(rows,
             {QStringLiteral("赤(R)"), QStringLiteral("緑(G)"), QStringLiteral("青(B)"),
              QStringLiteral("強さ(V)")},
             [this, firstField](QBoxLayout *r, int i, const QString &label) {
               r->addWidget(new QLabel(label, this));
               Slider(r, firstField + i, 0, 31);
               Number(r, firstField + i, 0, 31);
             });
  auto *sampleBox = new QVBoxLayout;
  sampleBox->addWidget(new QLabel(QStringLiteral("見本"), this));
  auto *sample = new TEvColourSample(this);
  sample->setObjectName(QStringLiteral("FlashSample"));
  sampleBox->addWidget(sample);
  sampleBox->addStretch();
  Lay(g)->addLayout(sampleBox);
  OnRefresh([this, sample, firstField] {
    auto v = [this, firstField](int i) { return std::clamp(Model().Value(firstField + i), 0, 31); };
    // The colour over a mid grey, as strong as the strength says.
    const double a = v(3) / 31.0;
    // c × 255 / 31 maps 0..31 to 0..255 in integer division. Strength 0 gives mid grey 128; 31
    // gives the colour itself, so R 31, G 0, B 0 at 31 shows 255, 0, 0. Each result lies between
    // 128 and the colour, so no clamp is needed.
    auto mix = [a](int c) { return static_cast<int>(128 + (c * 255 / 31 - 128) * a); };
    sample->SetColour(QColor(mix(v(0)), mix(v(1)), mix(v(2))));
  });
  return g;
}

QGroupBox *TFormEvCmdGroupsBase::DurationGroup(int field, const QString &caption,
                                               QBoxLayout *into) {
  QGroupBox *g = Group(caption, into, false);
  // Stored in tenths of a second: 1000 is 100 seconds.
  Number(Lay(g), field, 0, 1000, {}, QStringLiteral("×0.1 秒"));
  return g;
}

// Binds five consecutive fields: mode (0 direct, 1 by variable), X, Y, then the variables for X
// and Y. The caller gives the X and Y ranges for direct entry.
QGroupBox *TFormEvCmdGroupsBase::ScreenPositionGroup(const QString &caption, int modeField,
                                                     int xMin, int xMax, int yMin, int yMax,
                                                     QBoxLayout *into) {
  QGroupBox *g = Group(caption, into);
  auto *direct = new QHBoxLayout;
  Lay(g)->addLayout(direct);
  Radio(direct, modeField, QStringLiteral("直接指定"), 0);
  Number(direct, modeField + 1, xMin, xMax, QStringLiteral("X :"));
  Number(direct, modeField + 2, yMin, yMax, QStringLiteral("Y :"));
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  Radio(byVar, modeField, QStringLiteral("変数で指定"), 1);
  byVar->addWidget(new QLabel(QStringLiteral("X :"), this));
  VariableField(byVar, modeField + 3);
  byVar->addWidget(new QLabel(QStringLiteral("Y :"), this));
  VariableField(byVar, modeField + 4);
  return g;
}

// Shows the model's working text as converted by FromSjis; a click runs pick only, so any refresh
// after a choice is left to pick.
TEvClickField *TFormEvCmdGroupsBase::TextField(QBoxLayout *into, std::function<void()> pick) {
  auto *f = new TEvClickField(this);
  f->setObjectName(QStringLiteral("FileField"));
  into->addWidget(f);
  connect(f, &TEvClickField::Clicked, this, std::move(pick));
  OnRefresh([this, f] {
    f->setEnabled(Model().TextActive());
    f->setText(f->isEnabled() ? FromSjis(Model().Text()) : QString());
  });
  return f;
}

// The drop-down and the preview share one field; the group goes into the dialog's body, and the
// preview, not the group, is returned.
TEvAnimationPreview *TFormEvCmdGroupsBase::AnimationGroup(int field) {
  QGroupBox *g = Group(QStringLiteral("戦闘アニメ"));
  RecordCombo(Lay(g), field, ZylDataBase().Animation());
  auto *preview = new TEvAnimationPreview(this);
  Lay(g)->addWidget(preview);
  OnRefresh([this, preview, field] {
    // An ID beyond the table shows the first record, as the drop-down does.
    int32_t id = Model().Value(field);
    // With an empty table the stored ID passes through unchanged.
    if (!ZylDataBase().Animation().Find(id) && ZylDataBase().Animation().Count() > 0)
      id = ZylDataBase().Animation().Items(0)->ID;
    preview->SetAnimation(id);
  });
  return preview;
}

TSelPreview *TFormEvCmdGroupsBase::ImagePreview(QBoxLayout *into, int width, int height,
                                                const std::string &folder) {
  auto *preview = new TSelPreview(width, height, this);
  preview->setObjectName(QStringLiteral("Preview"));
  into->addWidget(preview);
  // The cache starts at a value no refresh produces, so the first refresh always draws; sharing it
  // keeps one cache across copies of the callback.
  auto shown = std::make_shared<std::string>("\x01"); // never a name: the first refresh draws
  OnRefresh([this, preview, folder, shown, width, height] {
    const std::string name = Model().TextActive() ? Model().Text() : std::string();
    // Skips reloading the file when the working text has not changed since the last draw.
    if (name == *shown)
      return;
    *shown = name;
    TOrvaneBoard board;
    board.SetSize(width, height);
    TOrvaneSheet sheet;
    const std::string path =
        name.empty() ? std::string() : ResolveMaterialPath(name, folder, ImageExtensions());
    std::error_code ec;
    // Only an absolute path to an existing regular file is loaded; the error_code form keeps the
    // check from throwing.
    if (!path.empty() && path.front() == '/' && std::filesystem::is_regular_file(path, ec)) {
      try {
        sheet.LoadFromFile(path, false);
        sheet.UpdateColorTable();
        sheet.Transparent = false;
        sheet.Opacity = 255;
        // A fitted rectangle of zero width draws nothing.
        if (const TRect r = FitPreviewRect(sheet.Width(), sheet.Height(), width, height);
            r.Width() > 0)
          board.StretchDrawSheet(r, sheet, sheet.BoundsRect());
      } catch (const std::exception &) {
        board.Clear(); // an unreadable image shows nothing
      }
    }
    preview->SetBoard(board);
  });
  return preview;
}

// Binds the map field and the two after it (X, Y). The text is "%.4d:name (%.3d,%.3d)": map 5 at
// 12, 3 shows "0005:name (012,003)", and the name is "?" when the map is not found or no tree is
// open.
TEvClickField *TFormEvCmdGroupsBase::PlaceField(QBoxLayout *into, int mapField,
                                                const QString &caption, bool areas,
                                                std::function<bool()> cellRequired) {
  auto *f = new TEvClickField(this);
  f->setObjectName(QStringLiteral("PlaceField"));
  f->setMinimumWidth(240);
  into->addWidget(f);
  connect(f, &TEvClickField::Clicked, this, [this, mapField, caption, areas, cellRequired] {
    TZylMapTree *tree = Context().MapTree;
    // With no map tree a click does nothing, not even a refresh.
    if (!tree)
      return;
    TFormMapSetPlace picker(this);
    picker.setWindowTitle(caption);
    picker.SetTree(tree, Context().Map);
    picker.MapID = Model().Value(mapField);
    picker.X = Model().Value(mapField + 1);
    picker.Y = Model().Value(mapField + 2);
    picker.AreasSelectable = areas;
    // Read at click time, so it can depend on other current values.
    picker.CellRequired = cellRequired();
    // A cancelled picker leaves all three values as they were; the refresh below runs either way.
    if (picker.exec() == QDialog::Accepted) {
      // All three are written with SetValue and refreshed once, so no refresh reads a new map with
      // the old cell.
      Model().SetValue(mapField, picker.MapID);
      Model().SetValue(mapField + 1, picker.X);
      Model().SetValue(mapField + 2, picker.Y);
    }
    Refresh();
  });
  OnRefresh([this, f, mapField] {
    f->setEnabled(Model().Active(mapField));
    if (!f->isEnabled()) {
      f->setText(QString());
      return;
    }
    const int32_t id = Model().Value(mapField);
    const TZylMapTreeItem *item = Context().MapTree ? Context().MapTree->FindByID(id) : nullptr;
    const QString name = item ? FromSjis(item->Name) : QStringLiteral("?");
    const int32_t x = Model().Value(mapField + 1), y = Model().Value(mapField + 2);
    QString text = QStringLiteral("%1:%2").arg(id, 4, 10, QLatin1Char('0')).arg(name);
    // A map chosen without a cell (removing a teleport place) shows no cell.
    if (x >= 0 && y >= 0)
      text += QStringLiteral(" (%1,%2)")
                  .arg(x, 3, 10, QLatin1Char('0'))
                  .arg(y, 3, 10, QLatin1Char('0'));
    f->setText(text);
  });
  return f;
}

// The switch row of a branch condition: Type radio 0, the switch and its state. A state outside
// the two items is shown first as its own "?" entry and kept.
void TFormEvCmdGroupsBase::SwitchCondition(QBoxLayout *into) {
  using namespace evBranch;
  auto *row = new QHBoxLayout;
  into->addLayout(row);
  Radio(row, Type, QStringLiteral("スイッチ"), 0);
  SwitchField(row, Switch);
  ValueCombo(row, SwitchState, IndexItems({QStringLiteral("ON"), QStringLiteral("OFF")}), true);
  row->addWidget(new QLabel(QStringLiteral("である"), this));
  row->addStretch();
}

// The variable rows of a branch condition: Type radio 1, the variable, then an operand of constant
// (OperandType 0, ±999999) or variable (OperandType 1), and the comparison.
void TFormEvCmdGroupsBase::VariableCondition(QBoxLayout *into) {
  using namespace evBranch;
  auto *row = new QHBoxLayout;
  into->addLayout(row);
  Radio(row, Type, QStringLiteral("変数"), 1);
  VariableField(row, Variable, QStringLiteral("が"));
  row->addStretch();
  auto *operand = new QGridLayout;
  into->addLayout(operand);
  auto *constant = new QHBoxLayout, *byVar = new QHBoxLayout;
  // Column 0 stays empty at 24 pixels, indenting the operand rows under the 変数 radio.
  operand->setColumnMinimumWidth(0, 24);
  operand->addLayout(constant, 0, 1);
  operand->addLayout(byVar, 1, 1);
  Radio(constant, OperandType, QStringLiteral("定数"), 0);
  Number(constant, Constant, -999999, 999999);
  Radio(byVar, OperandType, QStringLiteral("変数"), 1);
  VariableField(byVar, OperandVariable, QStringLiteral("の値"));
  auto *compare = new QHBoxLayout;
  // The comparison sits in column 2 of the constant row, so it applies to either operand.
  operand->addLayout(compare, 0, 2);
  // The six comparisons are stored by position; an unknown stored value shows as the first entry
  // and is kept.
  ValueCombo(compare, Compare,
             IndexItems({QStringLiteral("と同値"), QStringLiteral("以上"), QStringLiteral("以下"),
                         QStringLiteral("より大きい"), QStringLiteral("より小さい"),
                         QStringLiteral("以外")}),
             true);
}
