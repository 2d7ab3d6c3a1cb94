/*
 * Maps the library's numbered clipboard formats onto the system clipboard, each under its own MIME
 * type made by MimeType.
 */
#include "editor/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString TSystemClipboard::MimeType(int format) {
  return QStringLiteral("application/x-tavrel-%1").arg(format);
}

bool TSystemClipboard::GetData(int format, std::vector<uint8_t> &out) {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(MimeType(format)))
    return false;
  const QByteArray bytes = data->data(MimeType(format));
  out.assign(bytes.begin(), bytes.end());
  return true;
}

void TSystemClipboard::SetData(int format, const std::vector<uint8_t> &bytes) {
  // Setting new mime data replaces everything the clipboard held, so after SetData only this one
  // format is offered, even if blocks of other formats were there before.
  auto *data = new QMimeData; // the clipboard takes ownership
  data->setData(MimeType(format),
                QByteArray(reinterpret_cast<const char *>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

bool TSystemClipboard::HasFormat(int format) {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(MimeType(format));
}
