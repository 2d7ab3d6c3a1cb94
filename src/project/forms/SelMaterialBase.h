#pragma once
// The shared material selector: the list of one material folder (project
// first, then the runtime package marked " <RTP>", extra entries such as
// "(OFF)" in front), the selection of the caller's name with the seventh
// line on top, and the name handed back on OK. Subclasses add the preview
// beside the list (PreviewColumn) and react to NameChanged.
//
// Use: fill the value (SetName and the subclass's fields), exec(), read it
// back after OK. Nothing is changed by opening: a name that differs from a
// file in case, or names no file at all, comes back as it was unless the
// user picks another entry.
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "project/MaterialChoice.h"
#include "widgets/ZylBase.h"

class TOrvaneBoard;

// A fixed-size picture (a board copied to the screen); double click is
// reported.
class TSelPreview : public QWidget {
  Q_OBJECT
public:
  explicit TSelPreview(int width, int height, QWidget *parent = nullptr);
  void SetBoard(const TOrvaneBoard &board);
  void SetImage(const QImage &image);
  const QImage &Image() const { return image_; }

signals:
  void DoubleClicked();
  void Clicked(QPoint pos);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  QImage image_;
};

class TFormSelMaterialBase : public TFormZylBase {
  Q_OBJECT
public:
  // folder and extensions as the material lookup takes them; noneName is
  // the name with no entry selected ("(OFF)" or empty).
  TFormSelMaterialBase(QWidget *parent, const QString &caption, std::string folder,
                       std::vector<std::string> extensions, std::vector<std::string> extras = {},
                       std::string noneName = {});

  // The caller's name; the list is built from it when the dialog is shown
  // (or by Prepare).
  void SetName(const std::string &name);
  // The name chosen (the caller's while untouched).
  const std::string &Name() const { return name_; }
  // Fills the list and processes the selection. Shown dialogs call it once.
  void Prepare();
  const TMaterialChoice &Choice() const { return choice_; }
  // Selects an entry as a click of the user would.
  void ClickEntry(int index);
  const std::string &Folder() const { return folder_; }
  const std::vector<std::string> &Extensions() const { return extensions_; }
  // The full path of the chosen material, or empty when no file exists.
  std::string ResolvedPath() const;

  QListWidget *ListBox;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;

  static QString MissingMark();

protected:
  void showEvent(QShowEvent *event) override;
  // After the name changed; byUser false while the list is being filled.
  virtual void NameChanged(bool byUser);
  // The entry selected on opening; by default the one the stored name
  // selects (a selector with tile entries picks one for an empty name).
  virtual int InitialEntry(const TMaterialChoice &choice) const { return choice.Selected; }
  // The column right of the list, for the preview and its controls.
  QVBoxLayout *PreviewColumn;
  // The help page of the Help button (selector.html by default).
  void SetHelpPage(const QString &page) { helpPage_ = page; }
  // The extras stand for no file: a stored name never selects one.
  void SetUnnamedExtras() { namedExtras_ = false; }
  // Double click and Enter in the list: OK unless a subclass plays.
  virtual void ListActivated();
  // The entry row selected without touching the name (list refills).
  bool filling_ = false;

private:
  void RowChanged(int row);

  std::string folder_;
  std::vector<std::string> extensions_;
  std::vector<std::string> extras_;
  std::string noneName_;
  std::string stored_, name_;
  TMaterialChoice choice_;
  QString helpPage_ = QStringLiteral("selector.html");
  bool namedExtras_ = true;
  bool prepared_ = false;
};
