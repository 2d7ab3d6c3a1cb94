/*
 * Gathers the shared user interface services: conversion to and from code page 932 built on the
 * core Sjis functions, the font and title, message boxes, help pages, window placement and the
 * dialog base that maps F1 to a help button. Message boxes and help pages each go through a
 * replaceable hook. The message hook is a namespace global and the help hook a function-local
 * static; when set, either one answers in place of a window or the file lookup.
 */
#include "widgets/ZylBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include "core/SjisText.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"

namespace {
TMessageHook g_messageHook;
}

QString FromSjis(const std::string &sjis) {
  return QString::fromStdString(SjisToUtf8(sjis));
}

std::string ToSjis(const QString &text) {
  // The whole text is converted at once, and only when that throws is it redone one QChar at a
  // time, so each refused QChar becomes a single byte.
  try {
    return Sjis(text.toStdString());
  } catch (const EZylError &) {
    // Characters without a code page 932 form become '?', as the data can
    // hold nothing else.
    std::string out;
    for (const QChar c : text) {
      try {
        out += Sjis(QString(c).toStdString());
      } catch (const EZylError &) {
        out += '?';
      }
    }
    return out;
  }
}

int SjisLength(const QString &text) {
  // The length follows ToSjis, so a character without a code page 932 form counts as one byte.
  return static_cast<int>(ToSjis(text).size());
}

QString AppTitle() {
  return QStringLiteral("Tavrelo Vornel");
}

QFont ZylFont() {
  QFont f(QStringLiteral("IPAPGothic"));
  // The families are tried in order, and the size is fixed in pixels rather than points.
  f.setFamilies(
      {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"), QStringLiteral("IPAGothic")});
  f.setPixelSize(12);
  return f;
}

void SetMessageHook(TMessageHook hook) {
  g_messageHook = std::move(hook);
}

QMessageBox::StandardButton ShowMessageBox(const QString &text, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons, QWidget *owner) {
  // With a hook set, no window opens, the owner is not used and the hook's answer is returned.
  if (g_messageHook)
    return g_messageHook(icon, text, buttons);
  QMessageBox box(icon, AppTitle(), text, buttons, owner);
  // exec returns the standard button that was clicked.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowError(const QString &text, QWidget *owner) {
  ShowMessageBox(text, QMessageBox::Critical, QMessageBox::Ok, owner);
}

bool AskYesNo(const QString &text, QWidget *owner) {
  return ShowMessageBox(text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, owner) ==
         QMessageBox::Yes;
}

void KeepOnScreen(QWidget *window) {
  const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  int x = frame.x(), y = frame.y();
  // The window moves left and up by its overhang; the max at the end then keeps the top left
  // inside the area. For example, in an area ending at 1919, a frame from 1800 to 2099 moves to x
  // 1620.
  if (frame.right() > area.right())
    x -= frame.right() - area.right();
  if (frame.bottom() > area.bottom())
    y -= frame.bottom() - area.bottom();
  window->move(std::max(x, area.left()), std::max(y, area.top()));
}

void PlaceNearOwner(QWidget *dialog, int dx, int dy) {
  // Offsets are measured from the client origin of the parent's top-level window. Without a parent
  // the position is kept, and it is only pulled onto the screen.
  if (QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr) {
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    dialog->move(origin.x() + dx, origin.y() + dy);
  }
  KeepOnScreen(dialog);
}

void CenterOnOwner(QWidget *dialog) {
  if (QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr) {
    const QRect o = owner->frameGeometry();
    const QSize s = dialog->frameGeometry().size();
    // The dialog is centred using the frame sizes of both windows.
    dialog->move(o.x() + (o.width() - s.width()) / 2, o.y() + (o.height() - s.height()) / 2);
  }
  KeepOnScreen(dialog);
}

TFormZylBase::TFormZylBase(QWidget *parent) : QDialog(parent) {
  setFont(ZylFont());
  // The title bar's context help button is hidden.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TFormZylBase::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    // Only an unmodified F1 clicks the button; otherwise the key goes to QDialog.
    if (auto *help = findChild<QAbstractButton *>(QStringLiteral("ButtonHelp"));
        help && help->isEnabled()) {
      help->click();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

namespace {
THelpHook &HelpHook() {
  static THelpHook hook;
  return hook;
}
} // namespace

void SetHelpHook(THelpHook hook) {
  HelpHook() = std::move(hook);
}

void ShowHelpPage(const QString &page, QWidget *owner) {
  if (HelpHook()) {
    HelpHook()(page);
    return;
  }
  const QString exe = QString::fromStdString(GetExeFolder());
  // The folder beside the executable is tried before the shared one, and the first file that
  // exists is opened.
  for (const QString &candidate : {exe + QStringLiteral("help/") + page,
                                   exe + QStringLiteral("../share/tavrel/help/") + page}) {
    if (QFileInfo::exists(candidate)) {
      const QString path = QFileInfo(candidate).canonicalFilePath();
      // Without a program that opens web pages nothing would show at all.
      if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowError(QStringLiteral("ヘルプファイル %1 を開けません。\n"
                                 "HTML ファイルを開くプログラム (xdg-open) "
                                 "がインストールされているか確認してください。")
                      .arg(path),
                  owner);
      return;
    }
  }
  // Reached only when neither candidate exists.
  ShowError(QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(page), owner);
}
