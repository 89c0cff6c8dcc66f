#pragma once
// Text encodings a CSV file arrives in: UTF-8, or Windows-1250, in which a Polish spreadsheet on
// Windows often saves CSV. Bytes below 0x80 mean the same in both.

#include <cstddef>
#include <string>
#include <string_view>

// What a spreadsheet puts before UTF-8 text so that it is not taken for the local code page.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsUtf8(std::string_view text);
// The length of the well-formed UTF-8 sequence at `at`, or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Every byte is a character of Windows-1250 (five of its 256 codes are not).
bool IsWindows1250(std::string_view text);

// Appends Windows-1250 `text` as UTF-8; bytes that are no character become U+FFFD, so call it on
// text IsWindows1250 accepts.
void AppendWindows1250AsUtf8(std::string &out, std::string_view text);
