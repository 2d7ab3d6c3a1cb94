#pragma once
// A plain list box with fixed row heights whose lines can be replaced one
// at a time, and whose top line can be read and set (the database pages
// remember both per page kind).
#include <QListWidget>
#include <QStringList>

class TSmartListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TSmartListBox(QWidget *parent = nullptr);

  void SetRowHeight(int pixels);
  int RowHeight() const { return rowHeight_; }

  // Replaces every line; the selection and the top line are not kept.
  void SetLines(const QStringList &lines);
  // Replaces the text of one line without touching the others.
  void ReplaceLine(int row, const QString &text);

  int TopIndex() const;
  void SetTopIndex(int row);
  int ItemIndex() const { return currentRow(); }
  // Selects a row (-1 for none) without scrolling the top line away when
  // the row is visible.
  void SetItemIndex(int row);

private:
  int rowHeight_ = 12;
};
