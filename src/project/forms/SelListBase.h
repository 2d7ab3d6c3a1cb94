#pragma once
// A small material list selector: the materials of one folder (project
// first, then the runtime package marked " <RTP>") after extra entries,
// the caller's name selected as the seventh line, a preview column beside
// the list. A stored name found nowhere gets an entry of its own right
// after the extras, so an untouched OK hands it back.
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "widgets/ZylBase.h"

class TOrvaneBoard;

// A fixed-size picture; clicks and double clicks are reported.
class TSelGridPreview : public QWidget {
  Q_OBJECT
public:
  explicit TSelGridPreview(int width, int height, QWidget *parent = nullptr);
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

struct TSelListChoice {
  std::vector<std::string> Entries;
  int Selected = -1;
  int TopLine = 0;
  int MissingEntry = -1;
};

class TFormSelListBase : public TFormZylBase {
  Q_OBJECT
public:
  TFormSelListBase(QWidget *parent, const QString &caption, std::string folder,
                   std::vector<std::string> extensions, std::vector<std::string> extras = {});

  void SetName(const std::string &name);
  const std::string &Name() const { return name_; }
  void Prepare();
  void ClickEntry(int index);
  std::string ResolvedPath() const;

  QListWidget *ListBox;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;

protected:
  void showEvent(QShowEvent *event) override;
  virtual void NameChanged(bool byUser);
  virtual int InitialEntry(const TSelListChoice &choice) const { return choice.Selected; }
  QVBoxLayout *PreviewColumn;

private:
  void RowChanged(int row);
  std::string EntryName(int row) const;

  std::string folder_;
  std::vector<std::string> extensions_;
  std::vector<std::string> extras_;
  std::string stored_, name_;
  TSelListChoice choice_;
  bool prepared_ = false;
  bool filling_ = false;
};
