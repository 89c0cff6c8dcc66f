#pragma once
// The batch tool: design cases from a CSV stream in, the same rows with their results out.

#include <cstddef>
#include <iosfwd>

// Exit statuses: every row computed; some row refused; usage error, unreadable input or output,
// or a header without the required columns.
enum BatchStatus { kBatchOk = 0, kBatchRowFailed = 1, kBatchUsage = 2 };

// Output and error reports are held back and written in blocks of about this many bytes, so that
// a file of many refused rows costs no write per row.
inline constexpr std::size_t kBatchFlushBytes = std::size_t{1} << 16;

// Reads the CSV from `in`, writes the computed rows to `out` and one line per refused row to
// `err` ("line N: <field>: <reason>"). Returns a BatchStatus.
int RunBatch(std::istream &in, std::ostream &out, std::ostream &err);

// The command line: [--help] [path | -]; `in` stands for standard input. Returns a BatchStatus.
int BatchMain(int argc, const char *const *argv, std::istream &in, std::ostream &out,
              std::ostream &err);
