#pragma once
// A framed value box that opens a selector when clicked.
#include <QFrame>
#include <QLabel>

class TDashBox : public QFrame {
  Q_OBJECT
public:
  explicit TDashBox(QWidget *parent = nullptr);
  void SetText(const QString &text);
  QString Text() const;

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QLabel *label_;
};
