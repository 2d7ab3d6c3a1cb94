#pragma once
// Errors raised by the library. Messages are UTF-8 texts meant for the
// user's eyes (the editor shows them in an error box as they stand).
#include <stdexcept>
#include <string>

class EZylError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A stream ended early, or a length or count read from it cannot fit in
// what is left: the data is damaged or not of this kind.
class EStreamReadError : public EZylError {
public:
  EStreamReadError() : EZylError("ストリームからの読み込みエラー") {}
  explicit EStreamReadError(const std::string &msg) : EZylError(msg) {}
};

class EOutOfMemoryError : public EZylError {
public:
  EOutOfMemoryError() : EZylError("メモリが不足しています。") {}
};

// A file could not be read or written; the message names the file.
class EFileError : public EZylError {
public:
  using EZylError::EZylError;
};
