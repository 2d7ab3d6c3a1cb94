#pragma once
// A list whose rows carry a square mark before their text: the letter of a
// rank (0..4 = A..E) or a check for a flag. A left click on the mark or
// Space on the selected row steps a rank back (A wraps to E) or toggles a
// flag; a right click on the mark steps a rank forward (E wraps to A) or
// toggles a flag. Clicks beside the mark only select.
#include <QListWidget>
#include <vector>

class TMarkListBox : public QListWidget {
  Q_OBJECT
public:
  enum TMarkMode { mmRank, mmFlag };

  explicit TMarkListBox(QWidget *parent = nullptr);

  void SetMode(TMarkMode mode);
  TMarkMode Mode() const { return mode_; }
  // One row per text; values beyond the texts are ignored, missing ones are
  // rank C (2) or flag off.
  void SetRows(const QStringList &texts, const std::vector<int> &values);
  const std::vector<int> &Values() const { return values_; }
  int Value(int row) const;
  void SetValue(int row, int value);
  // The mark square of a row, in viewport coordinates.
  QRect MarkRect(int row) const;

signals:
  // A row's mark changed through the mouse or the keyboard.
  void MarkClicked(int row);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  friend class TMarkDelegate;
  void Step(int row, bool forward);

  TMarkMode mode_ = mmRank;
  std::vector<int> values_;
};
