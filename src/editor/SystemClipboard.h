#pragma once
// The system clipboard under the library's clipboard interface: a block of
// format N travels as MIME type "application/x-tavrel-N" carrying exactly
// the block's bytes.
#include <QString>

#include "core/Clipboard.h"

class TSystemClipboard : public TClipboardPort {
public:
  bool GetData(int format, std::vector<uint8_t> &out) override;
  void SetData(int format, const std::vector<uint8_t> &bytes) override;
  bool HasFormat(int format) override;

  static QString MimeType(int format);
};

// Installs the system clipboard for the library while it lives.
class TSystemClipboardScope {
public:
  TSystemClipboardScope() { SetZylClipboard(&clipboard_); }
  ~TSystemClipboardScope() { SetZylClipboard(nullptr); }
  TSystemClipboardScope(const TSystemClipboardScope &) = delete;
  TSystemClipboardScope &operator=(const TSystemClipboardScope &) = delete;

private:
  TSystemClipboard clipboard_;
};
