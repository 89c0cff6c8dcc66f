/*
 * Tells whether bytes read as UTF-8 or as Windows-1250, and converts the latter to UTF-8. The
 * UTF-8 check steps from sequence to sequence and stops at the first malformed one. The
 * Windows-1250 check and the conversion look bytes up in the same table, so they agree on which
 * bytes are characters.
 */
#include "csv/encoding.h"

#include <array>
#include <cstdint>

namespace
{

// The code points of bytes 0x80 to 0xFF; 0 where Windows-1250 has no character.
constexpr std::array<std::uint16_t, 128> kWindows1250 = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, //
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, //
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, //
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, //
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, //
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, //
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, //
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, //
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, //
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, //
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, //
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, //
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, //
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, //
};

// Goes through unsigned char because plain char may be signed, and bytes from 0x80 up would then
// fail the range comparisons.
unsigned Byte(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

// Writes two or three bytes, so `code` must lie between 0x80 and 0xFFFF, as the table's nonzero
// entries do. For example, 0x0105 becomes 0xC4 0x85.
void AppendUtf8(std::string &out, unsigned code)
{
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

} // namespace

// The lead byte is read unchecked, so `i` must be less than text.size().
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const unsigned lead = Byte(text, i);
    if (lead < 0x80)
        return 1;
    // The lowest and highest allowed second byte excludes overlong forms, surrogates and code
    // points beyond U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // 0xE0 0x80 would spell a code below 0x800, and 0xED 0xA0 the surrogate U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text gives 0 before any
    // byte past it is read.
    if (text.size() - i < length || Byte(text, i + 1) < low || Byte(text, i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((Byte(text, i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        // The length is at least 1 here, so the loop always advances; empty text passes.
        i += length;
    }
    return true;
}

bool IsWindows1250(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && kWindows1250[byte - 0x80] == 0)
            return false;
    }
    return true;
}

void AppendWindows1250AsUtf8(std::string &out, std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const unsigned code = kWindows1250[byte - 0x80];
        // Without the replacement, a 0 from the table would be written as the overlong pair 0xC0
        // 0x80, which is not UTF-8.
        AppendUtf8(out, code != 0 ? code : 0xFFFD);
    }
}
