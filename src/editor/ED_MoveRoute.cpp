/*
 * Implements the move route dialog and the functions that load it from an event page or a move
 * command line and store it back. The route lives in edit_, a TMoveRouteEdit with its own cursor,
 * and ListBox1 mirrors it one row per line. Each operation changes edit_ first and then inserts or
 * removes the matching list row, with refreshing_ set so the list's own signals don't move the
 * cursor. Caller fields are read on the first show, so a Prepare function must run before exec and
 * the Store function after OK. Selector choices, and on OK a command's target and frequency, are
 * kept in the shared MoveRouteDefaults as presets for later commands.
 */
#include "editor/ED_MoveRoute.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/ZD_Event.h"
#include "project/forms/SelChar.h"
#include "project/forms/SelSwitch.h"
#include "widgets/ButtonList.h"

TFormEDMoveRoute::TFormEDMoveRoute(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDMoveRoute"));
  setWindowTitle(QStringLiteral("移動ルートの設定"));
  // The default graphic selector starts from the current name and index; on Cancel it returns
  // false with both left untouched, so ClickCommand inserts nothing.
  PickGraphic = [this](std::string &name, int32_t &index) {
    TFormSelChar selector(this);
    selector.setWindowTitle(QStringLiteral("グラフィック変更"));
    selector.SetName(name);
    selector.Index = index;
    if (selector.exec() != QDialog::Accepted)
      return false;
    name = selector.Name();
    index = selector.Index;
    return true;
  };

  auto *targetGroup = new QGroupBox(QStringLiteral("対象キャラ"), this);
  ComboBox1 = new QComboBox(targetGroup);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  (new QVBoxLayout(targetGroup))->addWidget(ComboBox1);

  auto *freqGroup = new QGroupBox(QStringLiteral("移動頻度"), this);
  auto *freqLayout = new QGridLayout(freqGroup);
  // Frequencies 1 to 8 go in two rows of four: button i sits at row i / 4, column i % 4, so
  // frequency 6 (i = 5) is at row 1, column 1.
  for (int i = 0; i < 8; ++i) {
    RadioButtons[static_cast<size_t>(i)] = new QRadioButton(QString::number(i + 1), freqGroup);
    RadioButtons[static_cast<size_t>(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    freqLayout->addWidget(RadioButtons[static_cast<size_t>(i)], i / 4, i % 4);
    connect(RadioButtons[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
      if (!refreshing_)
        Frequency = i + 1;
    });
  }

  auto *routeGroup = new QGroupBox(QStringLiteral("移動ルート"), this);
  ListBox1 = new QListWidget(routeGroup);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setFont(ZylFont());
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  (new QVBoxLayout(routeGroup))->addWidget(ListBox1);

  ButtonList1 = new TButtonList(this);
  ButtonList1->setObjectName(QStringLiteral("ButtonList1"));
  QStringList captions;
  // There is one caption more than there are command buttons; the extra button at index
  // kButtonCount is enabled by RefreshControls on CanInsert alone.
  for (int i = 0; i <= TMoveRouteEdit::kButtonCount; ++i)
    captions << FromSjis(TMoveRouteEdit::ButtonCaption(i));
  ButtonList1->SetCaptions(captions, 3);
  connect(ButtonList1, &TButtonList::ButtonClicked, this, &TFormEDMoveRoute::ClickCommand);

  ButtonDelete = new QPushButton(QStringLiteral("削除"), this);
  ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
  ButtonDeleteAll = new QPushButton(QStringLiteral("全削除"), this);
  ButtonDeleteAll->setObjectName(QStringLiteral("ButtonDeleteAll"));
  for (QPushButton *b : {ButtonDelete, ButtonDeleteAll})
    b->setAutoDefault(false);
  connect(ButtonDelete, &QPushButton::clicked, this, &TFormEDMoveRoute::DeleteCommand);
  connect(ButtonDeleteAll, &QPushButton::clicked, this, &TFormEDMoveRoute::DeleteAllCommands);

  auto *optGroup = new QGroupBox(QStringLiteral("オプション"), this);
  CheckBox1 = new QCheckBox(QStringLiteral("動作を繰り返す"), optGroup);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("移動できない場合は無視"), optGroup);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  auto *optLayout = new QVBoxLayout(optGroup);
  optLayout->addWidget(CheckBox1);
  optLayout->addWidget(CheckBox2);
  // The options write straight into the edited route, so the Store functions save them with it;
  // RefreshControls sets the boxes back from the route.
  connect(CheckBox1, &QCheckBox::clicked, this,
          [this](bool on) { edit_.Route().Repeat = on ? 1 : 0; });
  connect(CheckBox2, &QCheckBox::clicked, this,
          [this](bool on) { edit_.Route().SkipBlocked = on ? 1 : 0; });

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonCancel->setAutoDefault(false);
  ButtonHelp->setAutoDefault(false);
  connect(ButtonOk, &QPushButton::clicked, this, &TFormEDMoveRoute::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this, [this] {
    ShowHelpPage(PageMode ? QStringLiteral("moveroute.html")
                          : QStringLiteral("moveroute-command.html"),
                 this);
  });

  // activated fires only on a user's choice, so filling the combo in showEvent leaves Target
  // alone; each item's data holds its target value.
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
    if (!refreshing_ && index >= 0)
      Target = ComboBox1->itemData(index).toInt();
  });
  // Only a row the user picks moves edit_'s cursor; rows changed by the code are ignored through
  // refreshing_, because edit_ is already at that position.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_ || row < 0)
      return;
    edit_.SetCursor(row);
    RefreshControls();
  });

  PopupMenu1 = new QMenu(this);
  Menu_DataCut = PopupMenu1->addAction(QStringLiteral("切り取り(&T)"));
  Menu_DataCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Menu_DataCopy = PopupMenu1->addAction(QStringLiteral("コピー(&C)"));
  Menu_DataCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_DataPaste = PopupMenu1->addAction(QStringLiteral("貼り付け(&P)"));
  Menu_DataPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_DataDelete = PopupMenu1->addAction(QStringLiteral("削除(&D)"));
  Menu_DataDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  // WidgetShortcut on actions added to the list makes Ctrl+X, Ctrl+C, Ctrl+V and Delete act only
  // while the list has focus.
  for (QAction *a : {Menu_DataCut, Menu_DataCopy, Menu_DataPaste, Menu_DataDelete}) {
    a->setShortcutContext(Qt::WidgetShortcut);
    ListBox1->addAction(a);
  }
  connect(Menu_DataCut, &QAction::triggered, this, &TFormEDMoveRoute::CutCommand);
  connect(Menu_DataCopy, &QAction::triggered, this, &TFormEDMoveRoute::CopyCommand);
  connect(Menu_DataPaste, &QAction::triggered, this, &TFormEDMoveRoute::PasteCommand);
  connect(Menu_DataDelete, &QAction::triggered, this, &TFormEDMoveRoute::DeleteCommand);
  // The enabled states are refreshed before the popup because the clipboard may have changed since
  // the last refresh.
  connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
    UpdateMenu();
    PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(p));
  });

  auto *left = new QVBoxLayout;
  left->addWidget(targetGroup);
  left->addWidget(freqGroup);
  left->addWidget(routeGroup, 1);
  auto *deleteRow = new QHBoxLayout;
  deleteRow->addWidget(ButtonDelete);
  deleteRow->addWidget(ButtonDeleteAll);
  deleteRow->addStretch(1);
  auto *okRow = new QHBoxLayout;
  okRow->addStretch(1);
  okRow->addWidget(ButtonOk);
  okRow->addWidget(ButtonCancel);
  okRow->addWidget(ButtonHelp);
  auto *right = new QVBoxLayout;
  right->addWidget(ButtonList1, 1);
  right->addLayout(deleteRow);
  right->addWidget(optGroup);
  right->addLayout(okRow);
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 5);
}

// Controls are filled only on the first show, because callers set PageMode, Target, Map and the
// other fields between construction and exec.
void TFormEDMoveRoute::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  if (shown_)
    return;
  shown_ = true;
  refreshing_ = true;
  ComboBox1->clear();
  // In page mode the route belongs to the event itself, so the combo holds only that one disabled
  // entry, and Target is neither read nor changed.
  if (PageMode) {
    ComboBox1->addItem(QStringLiteral("このイベント"), 10005);
    ComboBox1->setEnabled(false);
  } else {
    TMoveRouteDefaults &d = MoveRouteDefaults();
    // Target 0 marks a new command: target, frequency and the graphic preset come from the shared
    // defaults that accept updates.
    if (Target == 0) {
      Target = d.Target;
      Frequency = d.Frequency;
      DefaultGraphicName = d.GraphicName;
      DefaultGraphicIndex = d.GraphicIndex;
    }
    // BuildMoveRouteTargets sets selected to the combo index that matches Target.
    int selected = 0;
    for (const TMoveRouteTarget &t :
         BuildMoveRouteTargets(Map, EventID, EventName, Target, selected))
      ComboBox1->addItem(FromSjis(t.Text), t.Value);
    ComboBox1->setCurrentIndex(selected);
  }
  refreshing_ = false;
  // The cursor starts at Count(), the position after the last command.
  edit_.SetCursor(edit_.Count());
  FillList();
}

void TFormEDMoveRoute::FillList() {
  refreshing_ = true;
  ListBox1->clear();
  for (const std::string &line : edit_.Lines())
    ListBox1->addItem(FromSjis(line));
  refreshing_ = false;
  SetCursorLine(edit_.Cursor());
}

// The row shown is the cursor that edit_ reports after SetCursor, not the requested line, so the
// list follows whatever position edit_ keeps.
void TFormEDMoveRoute::SetCursorLine(int line) {
  edit_.SetCursor(line);
  refreshing_ = true;
  ListBox1->setCurrentRow(edit_.Cursor());
  refreshing_ = false;
  RefreshControls();
}

void TFormEDMoveRoute::RefreshControls() {
  refreshing_ = true;
  // A command button needs room at the cursor and, for switch, graphic and sound commands, a way
  // to pick the parameter; with Switches null, for example, both switch buttons stay disabled.
  const bool canInsert = edit_.CanInsert();
  for (int i = 0; i < TMoveRouteEdit::kButtonCount; ++i) {
    const int code = TMoveRouteEdit::ButtonCode(i);
    bool available = true;
    if (code == mcSwitchOn || code == mcSwitchOff)
      available = Switches != nullptr;
    else if (code == mcChangeGraphic)
      available = static_cast<bool>(PickGraphic);
    else if (code == mcPlaySound)
      available = static_cast<bool>(PickSound);
    ButtonList1->SetButtonEnabled(i, canInsert && available);
  }
  ButtonList1->SetButtonEnabled(TMoveRouteEdit::kButtonCount, canInsert);
  ButtonDelete->setEnabled(edit_.CanDelete());
  ButtonDeleteAll->setEnabled(edit_.CanDeleteAll());
  CheckBox1->setChecked(edit_.Route().Repeat != 0);
  CheckBox2->setChecked(edit_.Route().SkipBlocked != 0);
  // A stored frequency outside 1..8 checks no button and stays as it was.
  for (int i = 0; i < 8; ++i)
    RadioButtons[static_cast<size_t>(i)]->setAutoExclusive(false);
  for (int i = 0; i < 8; ++i)
    RadioButtons[static_cast<size_t>(i)]->setChecked(Frequency == i + 1);
  for (int i = 0; i < 8; ++i)
    RadioButtons[static_cast<size_t>(i)]->setAutoExclusive(true);
  UpdateMenu();
  refreshing_ = false;
}

// Cut, copy and delete need the cursor on a command; paste only needs move commands on the
// clipboard, and whether there is room is left to Paste.
void TFormEDMoveRoute::UpdateMenu() {
  const bool on = edit_.OnCommand();
  Menu_DataCut->setEnabled(on);
  Menu_DataCopy->setEnabled(on);
  Menu_DataDelete->setEnabled(on);
  Menu_DataPaste->setEnabled(ZylClipboard().HasFormat(cfMoveCommands));
}

void TFormEDMoveRoute::ClickCommand(int button) {
  const int code = TMoveRouteEdit::ButtonCode(button);
  // A button without a command code, or a cursor where nothing may be inserted, adds nothing.
  if (code < 0 || !edit_.CanInsert())
    return;
  TMoveRouteDefaults &d = MoveRouteDefaults();
  TZylMoveRouteItem command;
  command.Code = code;
  switch (code) {
  case mcSwitchOn:
  case mcSwitchOff: {
    if (!Switches)
      return;
    // The selector may edit the switch table; that is recorded even on Cancel so the caller can
    // save it, and on OK the chosen switch becomes the next preset.
    TFormSelSwitch selector(*Switches, this);
    selector.ID = d.SwitchId;
    const bool ok = selector.exec() == QDialog::Accepted;
    if (selector.DataBaseChanged())
      dbChanged_ = true;
    if (!ok)
      return;
    d.SwitchId = selector.ID;
    command.SwitchId = selector.ID;
    break;
  }
  case mcChangeGraphic: {
    // The preset is the form's default graphic (the page's own graphic in page mode), and the
    // choice becomes the form's default, the shared default and the command's value.
    std::string name = DefaultGraphicName;
    int32_t index = DefaultGraphicIndex;
    if (!PickGraphic || !PickGraphic(name, index))
      return;
    DefaultGraphicName = d.GraphicName = command.GraphicName = name;
    DefaultGraphicIndex = d.GraphicIndex = command.GraphicIndex = index;
    break;
  }
  case mcPlaySound: {
    // The sound selector works on a copy preset with the last sound used; only on OK are its four
    // fields copied into the command and the defaults.
    TZylMoveRouteItem sound = command;
    sound.SoundName = d.SoundName;
    sound.SoundVolume = d.SoundVolume;
    sound.SoundTempo = d.SoundTempo;
    sound.SoundBalance = d.SoundBalance;
    if (!PickSound || !PickSound(sound))
      return;
    d.SoundName = command.SoundName = sound.SoundName;
    d.SoundVolume = command.SoundVolume = sound.SoundVolume;
    d.SoundTempo = command.SoundTempo = sound.SoundTempo;
    d.SoundBalance = command.SoundBalance = sound.SoundBalance;
    break;
  }
  default:
    break;
  }
  // The position is read before Insert, which may move the cursor; the new row goes where the
  // command went, and the list then follows the new cursor.
  const int at = edit_.Cursor();
  if (!edit_.Insert(command))
    return;
  refreshing_ = true;
  ListBox1->insertItem(at, FromSjis(TMoveRouteEdit::LineText(command)));
  refreshing_ = false;
  SetCursorLine(edit_.Cursor());
}

void TFormEDMoveRoute::DeleteCommand() {
  const int at = edit_.Cursor();
  if (!edit_.Delete())
    return;
  refreshing_ = true;
  // takeItem hands the row over to the caller, so it is deleted here; refreshing_ keeps the row
  // shift from moving edit_'s cursor.
  delete ListBox1->takeItem(at);
  refreshing_ = false;
  SetCursorLine(edit_.Cursor());
}

void TFormEDMoveRoute::DeleteAllCommands() {
  // Deleting every command changes every row, so the list is rebuilt instead of patched.
  edit_.DeleteAll();
  FillList();
}

void TFormEDMoveRoute::CopyCommand() {
  const std::vector<uint8_t> block = edit_.Copy();
  // An empty block leaves the clipboard as it was.
  if (!block.empty())
    ZylClipboard().SetData(cfMoveCommands, block);
  // This enables Paste once the clipboard holds move commands.
  UpdateMenu();
}

void TFormEDMoveRoute::CutCommand() {
  if (!edit_.OnCommand())
    return;
  // Copy must come first, because DeleteCommand removes the command at the cursor that Copy reads.
  CopyCommand();
  DeleteCommand();
}

void TFormEDMoveRoute::PasteCommand() {
  std::vector<uint8_t> block;
  if (!ZylClipboard().GetData(cfMoveCommands, block))
    return;
  const int at = edit_.Cursor();
  switch (edit_.Paste(block)) {
  case TMoveRouteEdit::TPasteResult::Pasted:
    break;
  // Full and Invalid show an error and return before the list is touched.
  case TMoveRouteEdit::TPasteResult::Full:
    ShowError(
        QStringLiteral("移動ルートのコマンドは%1個までです。").arg(TMoveRouteEdit::kMaxCommands),
        this);
    return;
  case TMoveRouteEdit::TPasteResult::Invalid:
    ShowError(QStringLiteral("クリップボードの移動コマンドが壊れています。"), this);
    return;
  }
  refreshing_ = true;
  // The new row's text is read from the command now stored at the old cursor position.
  ListBox1->insertItem(at, FromSjis(TMoveRouteEdit::LineText(*edit_.Route().Command(at))));
  refreshing_ = false;
  SetCursorLine(edit_.Cursor());
}

void TFormEDMoveRoute::accept() {
  // Only a command's target and frequency become defaults for the next new command; page mode has
  // no target of its own.
  if (!PageMode) {
    MoveRouteDefaults().Target = Target;
    MoveRouteDefaults().Frequency = Frequency;
  }
  TFormZylBase::accept();
}

// ---- Entry points

void PrepareMoveRoutePage(TFormEDMoveRoute &form, const TZylEventPageItem &page) {
  form.PageMode = true;
  form.DefaultGraphicName = page.CharSetName;
  // With no graphic name the index preset is 0.
  form.DefaultGraphicIndex = page.CharSetName.empty() ? 0 : page.CharIndex;
  form.Frequency = page.MoveFrequency;
  form.Edit().Open(page.MoveRoute.GetBytes());
  form.Edit().Route().Repeat = page.MoveRoute.Repeat;
  form.Edit().Route().SkipBlocked = page.MoveRoute.SkipBlocked;
}

void StoreMoveRoutePage(const TFormEDMoveRoute &form, TZylEventPageItem &page) {
  // The graphic presets are not written back; on the page only the frequency, the route bytes and
  // the two options change.
  page.MoveFrequency = form.Frequency;
  page.MoveRoute.SetFromBytes(form.Edit().Bytes());
  page.MoveRoute.Repeat = form.Edit().Route().Repeat;
  page.MoveRoute.SkipBlocked = form.Edit().Route().SkipBlocked;
}

bool EditPageMoveRoute(TZylEventPageItem &page, TCatalog *switches, bool &dbChanged,
                       QWidget *parent) {
  TFormEDMoveRoute form(parent);
  form.Switches = switches;
  PrepareMoveRoutePage(form, page);
  const bool ok = form.exec() == QDialog::Accepted;
  // dbChanged is reported on Cancel too, because a change the selector made to the switch table
  // isn't undone.
  dbChanged = form.DataBaseChanged();
  if (ok)
    StoreMoveRoutePage(form, page);
  return ok;
}

bool PrepareMoveRouteCommand(TFormEDMoveRoute &form, const TZylEventScriptLine &line) {
  form.PageMode = false;
  // A line with fewer parameters than the header is a new command: Target 0 makes showEvent apply
  // the defaults, and the route starts empty.
  if (line.ParamCount() < kMoveRouteLineHeader) {
    form.Target = 0;
    form.Edit().Open({});
    form.Edit().Route().Repeat = 0;
    form.Edit().Route().SkipBlocked = 0;
    return true;
  }
  // A damaged route returns false before Target or Frequency is touched.
  if (!form.Edit().OpenLine(line))
    return false;
  form.Target = line.GetParam(0);
  form.Frequency = line.GetParam(1);
  return true;
}

void StoreMoveRouteCommand(const TFormEDMoveRoute &form, TZylEventScriptLine &line) {
  const TMoveRouteEdit &edit = form.Edit();
  const std::vector<uint8_t> bytes = edit.Bytes();
  // Parameters 0 to 3 hold target, frequency, repeat and skip, and each route byte takes one
  // parameter from kMoveRouteLineHeader on; a 6-byte route gives kMoveRouteLineHeader + 6
  // parameters.
  line.SetParamCount(kMoveRouteLineHeader + static_cast<int>(bytes.size()));
  line.SetParam(0, form.Target);
  line.SetParam(1, form.Frequency);
  line.SetParam(2, edit.Route().Repeat);
  line.SetParam(3, edit.Route().SkipBlocked);
  for (size_t i = 0; i < bytes.size(); ++i)
    line.SetParam(kMoveRouteLineHeader + static_cast<int>(i), bytes[i]);
}

bool EditMoveRouteCommand(TZylEventScriptLine &line, const TMoveRouteCommandContext &context,
                          bool &dbChanged, QWidget *parent) {
  // dbChanged is cleared first so that the damaged-route return reports no change.
  dbChanged = false;
  TFormEDMoveRoute form(parent);
  // An empty caption keeps the constructor's title.
  if (!context.Caption.isEmpty())
    form.setWindowTitle(context.Caption);
  form.Map = context.Map;
  form.EventID = context.EventID;
  form.EventName = context.EventName;
  form.Switches = context.Switches;
  if (!PrepareMoveRouteCommand(form, line)) {
    // The form is never shown here, so the error is parented to the caller's widget.
    ShowError(QStringLiteral("この移動ルートは壊れているため開けません。"), parent);
    return false;
  }
  const bool ok = form.exec() == QDialog::Accepted;
  dbChanged = form.DataBaseChanged();
  if (ok)
    StoreMoveRouteCommand(form, line);
  return ok;
}
