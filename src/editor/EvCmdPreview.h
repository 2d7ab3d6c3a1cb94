#pragma once
// The graphic previews of the command dialogs: a face, or a character
// walking on a timer.
#include <QFrame>
#include <QImage>
#include <QTimer>
#include <string>

class TEvGraphicPreview : public QFrame {
  Q_OBJECT
public:
  enum Kind { Face, Walker };
  // periodMs: the walking step (Walker only).
  TEvGraphicPreview(Kind kind, int periodMs, QWidget *parent = nullptr);
  // Shows the face or character index of the named material (nothing for
  // an empty name or a missing file).
  void Show(const std::string &name, int32_t index, bool translucent = false);
  const QImage &Sheet() const { return sheet_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Kind kind_;
  QTimer timer_;
  std::string name_;
  QImage sheet_;
  int32_t index_ = 0;
  bool translucent_ = false;
  int step_ = 0;
};
