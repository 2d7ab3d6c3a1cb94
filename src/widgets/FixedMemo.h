#pragma once
// A multi-line text box of a fixed size that does not wrap: typing and
// pasting are refused when the text would need more lines than the box
// shows or a line wider than the box. Text set by the program is shown
// whole (it may scroll); the limits only keep an edit from making it worse.
// Vertical guide marks can be drawn over the box.
#include <QPlainTextEdit>
#include <QStringList>
#include <vector>

class TFixedMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TFixedMemo(QWidget *parent = nullptr);

  // The lines the box holds: (box height - 6) / the text height of "A".
  int MaxLines() const;
  // The widest line, in pixels, the box holds.
  int MaxLineWidth() const;
  // Marks 1 pixel wide, x from the box's left edge; each has its colour
  // where text crosses it.
  void SetGuides(std::vector<std::pair<int, QColor>> guides);

  QStringList Lines() const;
  void SetLines(const QStringList &lines);
  // Whether the text fits the box.
  bool Fits(const QString &text) const;

signals:
  void CtrlEnterPressed();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;
  void paintEvent(QPaintEvent *event) override;

private:
  struct Measure {
    int lines = 0;
    int width = 0;
  };
  Measure Measured(const QString &text) const;
  // Whether an edit from before to after is allowed: it fits, or it makes
  // neither the line count nor the width exceed what was already there.
  bool Allowed(const QString &before, const QString &after) const;
  template <class F> void Guarded(F &&edit);

  std::vector<std::pair<int, QColor>> guides_;
};
