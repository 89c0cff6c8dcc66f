/*
 * Picks a file's dialect by counting commas and semicolons in its header line, up to the first
 * line end outside quotes.
 */
#include "csv/dialect.h"

#include <cstddef>

CsvDialect DetectCsvDialect(std::string_view headerLine)
{
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool fieldStart = true;
    for (std::size_t i = 0; i < headerLine.size(); ++i) {
        const char c = headerLine[i];
        if (fieldStart && c == '"') {
            // A quoted name: its separators and line ends are text; "" is a quote in it.
            for (++i; i < headerLine.size(); ++i) {
                if (headerLine[i] != '"')
                    continue;
                if (i + 1 == headerLine.size() || headerLine[i + 1] != '"')
                    break;
                ++i;
            }
            fieldStart = false;
            continue;
        }
        if (c == '\n' || c == '\r')
            break;
        commas += c == ',';
        semicolons += c == ';';
        // Either mark starts a new field, since the real separator is not known yet.
        fieldStart = c == ',' || c == ';';
    }
    // A single plain column name counts 0 against 0 and gets the comma dialect.
    return semicolons > commas ? kSemicolonDialect : kCommaDialect;
}
