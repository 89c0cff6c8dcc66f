// Field-level text operations that need no number conversion.
#include "numtext/numtext.h"

std::string NormalizeDecimal(std::string_view text, char sep)
{
    // Either decimal character is accepted: the one that is not the separator becomes it,
    // first occurrence only. '.' and ',' never occur inside a UTF-8 multi-byte sequence.
    const char from = sep == ',' ? '.' : ',';
    const char to = sep == ',' ? ',' : '.';
    std::string normalized(text);
    if (const auto at = normalized.find(from); at != std::string::npos)
        normalized[at] = to;
    return normalized;
}

bool IsEmptyField(std::string_view text)
{
    return text.empty();
}
