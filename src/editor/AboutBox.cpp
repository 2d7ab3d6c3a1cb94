/*
 * Builds the about dialog: a fixed 384 x 192 picture painted by DrawProductPicture above a row
 * with the product icon, the title and version, and a default OK button that accepts the dialog.
 * The window is then locked to the size its finished layout asks for.
 */
#include "editor/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/Splash.h"

QString ProductVersion() { return QStringLiteral("0.1"); }

namespace {
class TPicture : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    DrawProductPicture(p, rect());
  }
};
} // namespace

TFormAboutBox::TFormAboutBox(QWidget *parent) : TFormZylBase(parent) {
  setWindowTitle(QStringLiteral("バージョン情報"));
  setObjectName(QStringLiteral("FormAboutBox"));
  auto *picture = new TPicture(this);
  picture->setFixedSize(384, 192);
  auto *icon = new QLabel(this);
  icon->setPixmap(ProductIcon().pixmap(32, 32));
  auto *label = new QLabel(AppTitle() + QStringLiteral("  Version ") + ProductVersion(), this);
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto *row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(label, 1);
  row->addWidget(ok);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(picture);
  layout->addLayout(row);
  // Taken after both layout rows exist, so the size hint covers the picture and the row.
  setFixedSize(sizeHint());
}
