#pragma once
// Cases are written for the comma separator; under the full stop the two characters swap, so
// "the separator" and "the other decimal character" keep their roles.

#include <string>
#include <string_view>

inline constexpr char kSeparators[] = {',', '.'};

inline std::string Localize(std::string_view text, char sep)
{
    std::string localized(text);
    if (sep == '.') {
        for (char &c : localized) {
            if (c == ',')
                c = '.';
            else if (c == '.')
                c = ',';
        }
    }
    return localized;
}
