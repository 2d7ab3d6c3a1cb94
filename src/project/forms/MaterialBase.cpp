/*
 * Lists the project's materials folder by folder, and imports, exports and deletes them. Each row
 * of FolderList is one entry of MaterialRules(), and FillList rebuilds entries_ and MaterialList
 * together, so a row number indexes the same rule or entry in both. The file dialogs and the
 * transparent colour dialog are reached only through the std::function members, which the
 * constructor points at the real dialogs. Some choices outlive one dialog: the import format and
 * the folder row in file-level variables, and DialogFolder through GetMaterialPath and
 * SetMaterialPath.
 */
#include "project/forms/MaterialBase.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/SjisText.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/MaterialBase2.h"
#include "project/forms/PicDialog.h"

namespace {

// Kept while the program runs.
int g_importFormat = 0;
// g_importFormat holds 0 for PNG and 1 for XYZ and is set by the radio buttons. g_lastFolder is
// the folder row that done() saves and the next dialog reopens.
int g_lastFolder = 0;

// Copying is deleted so that one wait scope can never pop the override cursor twice.
struct TWaitCursor {
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// Returns the local 8-bit file name bytes as QFile::encodeName gives them, for the std::string
// file functions.
std::string PathBytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

QString FolderOfFile(const QString &path) {
  return QFileInfo(path).absolutePath();
}

} // namespace

TFormMaterialBase::TFormMaterialBase(QWidget *parent) : TFormZylBase(parent) {
  setWindowTitle(QStringLiteral("素材管理"));
  setObjectName(QStringLiteral("FormMaterialBase"));

  FolderList = new QListWidget(this);
  FolderList->setObjectName(QStringLiteral("FolderList"));
  // There is one row per rule, in MaterialRules() order, so a row number is also a rule index for
  // Rule().
  for (const TMaterialRule &r : MaterialRules())
    FolderList->addItem(QString::fromLatin1(r.Folder));
  FolderList->setFixedWidth(120);
  MaterialList = new QListWidget(this);
  MaterialList->setObjectName(QStringLiteral("MaterialList"));
  // With per-item scrolling the scroll bar counts rows, which SelectEntry relies on.
  MaterialList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  auto makeButton = [this](const QString &caption, const char *name) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  ButtonImport = makeButton(QStringLiteral("インポート..."), "ButtonImport");
  ButtonExport = makeButton(QStringLiteral("エクスポート..."), "ButtonExport");
  ButtonDelete = makeButton(QStringLiteral("削除..."), "ButtonDelete");
  ButtonClose = makeButton(QStringLiteral("閉じる(&C)"), "ButtonClose");
  ButtonHelp = makeButton(QStringLiteral("ヘルプ(&H)"), "ButtonHelp");
  GroupFormat = new QGroupBox(QStringLiteral("インポート形式"), this);
  GroupFormat->setObjectName(QStringLiteral("GroupFormat"));
  RadioPng = new QRadioButton(QStringLiteral("PNG（標準）"), GroupFormat);
  RadioPng->setObjectName(QStringLiteral("RadioPng"));
  RadioXyz = new QRadioButton(QStringLiteral("XYZ（独自）"), GroupFormat);
  RadioXyz->setObjectName(QStringLiteral("RadioXyz"));
  auto *formatLayout = new QVBoxLayout(GroupFormat);
  formatLayout->addWidget(RadioPng);
  formatLayout->addWidget(RadioXyz);

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(ButtonImport);
  buttons->addWidget(ButtonExport);
  buttons->addWidget(ButtonDelete);
  buttons->addWidget(GroupFormat);
  buttons->addStretch(1);
  buttons->addWidget(ButtonClose);
  buttons->addWidget(ButtonHelp);
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(FolderList);
  layout->addWidget(MaterialList, 1);
  layout->addLayout(buttons);
  resize(520, 400);

  // These defaults open the real dialogs. Import, Export and the transparent colour chooser call
  // only the members, so replacing a member changes what is asked.
  ChooseImportFile = [this](const QStringList &filters, const QString &suffix, bool picture) {
    return RunImportDialog(filters, suffix, picture);
  };
  ChooseExportFile = [this](const QString &proposed, const QStringList &filters,
                            const QString &suffix) {
    return RunExportDialog(proposed, filters, suffix);
  };
  ChooseTransparent = [this](TBitmap &image) {
    TFormMaterialBase2 dialog(image, this);
    CenterOnOwner(&dialog);
    return dialog.exec() == QDialog::Accepted;
  };

  // The dialogs start in the folder used last.
  DialogFolder = QFile::decodeName(QByteArray::fromStdString(GetMaterialPath()));
  // Falls back to the home folder when no folder is stored or the stored one is no longer a
  // directory.
  if (DialogFolder.isEmpty() || !QFileInfo(DialogFolder).isDir())
    DialogFolder = QDir::homePath();

  (g_importFormat == 1 ? RadioXyz : RadioPng)->setChecked(true);
  // The format is remembered as soon as a radio button turns on, however the dialog ends.
  connect(RadioPng, &QRadioButton::toggled, this, [](bool on) {
    if (on)
      g_importFormat = 0;
  });
  connect(RadioXyz, &QRadioButton::toggled, this, [](bool on) {
    if (on)
      g_importFormat = 1;
  });
  connect(FolderList, &QListWidget::currentRowChanged, this, [this](int) {
    FillList();
    UpdateButtons();
  });
  connect(MaterialList, &QListWidget::currentRowChanged, this, [this](int) { UpdateButtons(); });
  connect(ButtonImport, &QPushButton::clicked, this, &TFormMaterialBase::Import);
  connect(ButtonExport, &QPushButton::clicked, this, &TFormMaterialBase::Export);
  connect(ButtonDelete, &QPushButton::clicked, this, &TFormMaterialBase::Delete);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { ShowMaterialHelp(this); });

  // The remembered row is clamped to the rule count. FillList and UpdateButtons also run directly,
  // so the list is filled even when setting the row emits no change.
  SelectFolder(std::clamp(g_lastFolder, 0, static_cast<int>(MaterialRules().size()) - 1));
  FillList();
  UpdateButtons();
}

void TFormMaterialBase::done(int result) {
  try {
    // done() runs on accept, reject and close alike, so the folder and the folder row are saved
    // however the window ends.
    SetMaterialPath(PathBytes(DialogFolder));
  } catch (const std::exception &) {
    // Not being able to remember the folder must not keep the window open.
  }
  g_lastFolder = FolderIndex();
  TFormZylBase::done(result);
}

int TFormMaterialBase::FolderIndex() const {
  // No current row (-1) counts as the first folder.
  return std::max(0, FolderList->currentRow());
}

void TFormMaterialBase::SelectFolder(int index) {
  FolderList->setCurrentRow(index);
}

const TMaterialRule &TFormMaterialBase::Rule() const {
  return MaterialRules()[FolderIndex()];
}

std::string TFormMaterialBase::SelectedEntry() const {
  const int row = MaterialList->currentRow();
  // Rows outside entries_, including -1, give an empty string, which callers treat as no
  // selection.
  return row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[row] : std::string();
}

void TFormMaterialBase::SelectEntry(const std::string &entry) {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  if (it == entries_.end())
    return;
  const int row = static_cast<int>(it - entries_.begin());
  MaterialList->setCurrentRow(row);
  // The entry stands about six lines below the top.
  MaterialList->verticalScrollBar()->setValue(std::max(0, row - 6));
}

void TFormMaterialBase::FillList() {
  TWaitCursor wait;
  const TMaterialRule &rule = Rule();
  // entries_ is replaced first, and the list widget is then cleared and refilled in the same
  // order.
  entries_ = ListMaterials(rule.Folder, ExtensionsOf(rule.Folder));
  QStyle::StandardPixmap icon = QStyle::SP_FileIcon;
  // Kinds not listed here keep the plain file icon.
  switch (rule.Kind) {
  case TMaterialKind::Movie:
    icon = QStyle::SP_MediaPlay;
    break;
  case TMaterialKind::Music:
    icon = QStyle::SP_MediaVolume;
    break;
  case TMaterialKind::Sound:
    icon = QStyle::SP_MediaSeekForward;
    break;
  case TMaterialKind::Image:
    icon = QStyle::SP_FileDialogContentsView;
    break;
  }
  const QIcon itemIcon = style()->standardIcon(icon);
  MaterialList->clear();
  for (const std::string &e : entries_)
    MaterialList->addItem(new QListWidgetItem(itemIcon, FromSjis(e)));
}

void TFormMaterialBase::UpdateButtons() {
  const std::string entry = SelectedEntry();
  ButtonImport->setEnabled(true);
  ButtonExport->setEnabled(!entry.empty());
  // RTP-marked entries can be exported but never deleted from here.
  ButtonDelete->setEnabled(!entry.empty() && !HasRtpMark(entry));
  // The format choice is only offered for image folders.
  const bool image = Rule().Kind == TMaterialKind::Image;
  GroupFormat->setEnabled(image);
  RadioPng->setEnabled(image);
  RadioXyz->setEnabled(image);
}

QString TFormMaterialBase::RunImportDialog(const QStringList &filters, const QString &suffix,
                                           bool picture) {
  // Picture imports use the TOpenPictureDialogEx variant; everything else uses a plain
  // TCenterOpenDialog.
  std::unique_ptr<TCenterOpenDialog> dialog =
      picture ? std::make_unique<TOpenPictureDialogEx>(this, QStringLiteral("インポート"))
              : std::make_unique<TCenterOpenDialog>(this, QStringLiteral("インポート"));
  dialog->setNameFilters(filters);
  dialog->setDefaultSuffix(suffix);
  dialog->setDirectory(DialogFolder);
  // An empty QString means cancelled, which is what callers test for.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
    return {};
  return dialog->selectedFiles().first();
}

QString TFormMaterialBase::RunExportDialog(const QString &proposed, const QStringList &filters,
                                           const QString &suffix) {
  TCenterSaveDialog dialog(this, QStringLiteral("エクスポート"));
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(suffix);
  // The typed name takes the extension of the chosen file kind.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
    // For the filter "Image (*.png *.bmp)", the text after "*." is "png *.bmp)". The part before
    // the first space is "png", and removing ')' leaves "png". For "(*.wav)" the result is "wav".
    const int star = filter.indexOf(QStringLiteral("*."));
    if (star >= 0)
      dialog.setDefaultSuffix(filter.mid(star + 2).section(QLatin1Char(' '), 0, 0).remove(')'));
  });
  dialog.setDirectory(DialogFolder);
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().first();
}

void TFormMaterialBase::Import() {
  const TMaterialRule &rule = Rule();
  // The dialog suffix is the extension without its first character, for example ".png" becomes
  // "png".
  const std::string ext = ImportDefaultExtension(rule.Kind);
  const QString file =
      ChooseImportFile(QtNameFilters(ImportFilter(rule.Kind)),
                       QString::fromStdString(ext.substr(1)), rule.Kind == TMaterialKind::Image);
  if (file.isEmpty())
    return;
  // DialogFolder moves to the chosen file's folder before the import, so the move sticks even if
  // the import fails.
  DialogFolder = FolderOfFile(file);
  std::string name;
  try {
    // ImportMaterial runs under the wait cursor. The chooser pops that cursor while the
    // transparent colour dialog is open and pushes it back afterwards, so the dialog shows the
    // normal cursor and the stack is balanced again when the wait scope ends.
    TTransparentChooser chooser = [this](TBitmap &image) {
      QApplication::restoreOverrideCursor();
      const bool ok = ChooseTransparent(image);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      return ok;
    };
    TWaitCursor wait;
    name = ImportMaterial(rule.Folder, PathBytes(file),
                          RadioXyz->isChecked() ? TImportFormat::Xyz : TImportFormat::Png, chooser);
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
    return;
  }
  // An empty name from ImportMaterial leaves the list as it is.
  if (name.empty())
    return;
  // The list is refilled so the new entry appears, then it is selected and scrolled into view.
  FillList();
  SelectEntry(name);
  UpdateButtons();
}

void TFormMaterialBase::Export() {
  const std::string entry = SelectedEntry();
  if (entry.empty())
    return;
  const TMaterialRule &rule = Rule();
  const std::string found = FindMaterialFile(rule.Folder, entry);
  // A listed entry whose file cannot be found is reported instead of exported.
  if (found.empty()) {
    ShowError(QString::fromUtf8(kMaterialMissing), this);
    return;
  }
  // The proposed name is the entry with its RTP mark removed, placed in DialogFolder.
  const QString proposed = QDir(DialogFolder).filePath(FromSjis(StripRtpMark(entry)));
  const std::string suffix = ExportDefaultExtension(rule.Kind, found);
  const QString dest =
      ChooseExportFile(proposed, QtNameFilters(ExportFilter(rule.Kind, found)),
                       QString::fromStdString(suffix.empty() ? suffix : suffix.substr(1)));
  if (dest.isEmpty())
    return;
  // DialogFolder moves to the destination's folder before the export runs.
  DialogFolder = FolderOfFile(dest);
  try {
    TWaitCursor wait;
    ExportMaterial(rule.Folder, entry, PathBytes(dest));
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
  }
}

void TFormMaterialBase::Delete() {
  const std::string entry = SelectedEntry();
  // An empty path skips both the question and the deletion; the buttons are updated either way.
  const std::string path = DeletableMaterialFile(Rule().Folder, entry);
  if (!path.empty()) {
    const QString file = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
    if (ShowMessageBox(QStringLiteral("'%1' を削除してよろしいですか？").arg(file),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                       this) == QMessageBox::Yes) {
      if (DeleteMaterialFile(path)) {
        const int row = MaterialList->currentRow();
        FillList();
        // The same row stays selected, clamped to the last entry. Deleting row 5 of six leaves
        // five entries and selects min(5, 4) = 4. An emptied list gives -1, which means no
        // selection.
        MaterialList->setCurrentRow(std::min(row, static_cast<int>(entries_.size()) - 1));
      } else {
        ShowError(QString::fromUtf8(kDeleteFailed), this);
      }
    }
  }
  UpdateButtons();
}
