#pragma once
// Text in the data is code page 932 (Shift-JIS) bytes, kept and compared as
// bytes. Sources are UTF-8; these convert at the edges only: a literal the
// data needs, text shown on a screen or terminal, text a user typed.
#include <string>
#include <string_view>

// UTF-8 to code page 932. Characters without a code raise EZylError.
std::string Sjis(std::string_view utf8);
// The first character of utf8 that code page 932 cannot hold (its UTF-8
// bytes; a byte that is no UTF-8 on its own), or empty when every one
// converts. Text is refused with this character named rather than stored
// with '?' in its place.
std::string FirstNonSjisChar(std::string_view utf8);
// Code page 932 to UTF-8. Bytes that do not decode come out as "\xNN" so
// that nothing is lost when shown; use SjisDecodes to ask first.
std::string SjisToUtf8(std::string_view sjis);
bool SjisDecodes(std::string_view sjis);
// Whether byte i of text is the first byte of a double-byte character.
bool IsSjisLeadByte(unsigned char b);
