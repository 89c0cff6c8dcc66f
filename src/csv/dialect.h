#pragma once
// The two CSV dialects the tools meet: the batch tool's own (comma between fields, full stop as
// the decimal point) and the one a Polish spreadsheet writes (semicolon, decimal comma).

#include <string_view>

struct CsvDialect {
    char Separator;
    char Decimal;
    bool operator==(const CsvDialect &) const = default;
};

inline constexpr CsvDialect kCommaDialect{',', '.'};
inline constexpr CsvDialect kSemicolonDialect{';', ','};

// The dialect of a file from its header line (a byte-order mark already removed): the semicolon
// dialect when semicolons outside quoted names outnumber commas there, else the comma dialect.
// Column names hold neither, so one header row is enough to tell.
CsvDialect DetectCsvDialect(std::string_view headerLine);
