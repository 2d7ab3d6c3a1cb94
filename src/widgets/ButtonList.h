#pragma once
// A list of push buttons laid out in columns and told apart by index: the
// command pickers' pages.
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <vector>

class TButtonList : public QWidget {
  Q_OBJECT
public:
  explicit TButtonList(QWidget *parent = nullptr);

  // Replaces the buttons, filled column by column.
  void SetCaptions(const QStringList &captions, int columns = 2);
  int Count() const { return static_cast<int>(buttons_.size()); }
  // Button i, or nullptr.
  QPushButton *Button(int i) const;
  void SetButtonEnabled(int i, bool enabled);
  void FocusButton(int i);

signals:
  void ButtonClicked(int index);

private:
  std::vector<QPushButton *> buttons_;
};
