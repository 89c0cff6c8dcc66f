#include "batch/printable.h"

void AppendPrintable(std::string_view text, std::string &line)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto code = static_cast<unsigned char>(c);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (code == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080 to U+009F in UTF-8: terminals take some of them for control sequences.
            ((line += "\\u00") += kHex[next >> 4]) += kHex[next & 0xf];
            ++i;
        } else if (code >= 0x20 && code != 0x7f) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            ((line += "\\x") += kHex[code >> 4]) += kHex[code & 0xf];
        }
    }
}
