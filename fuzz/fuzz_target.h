#pragma once
// What every fuzz target shares: the libFuzzer entry point and the property check. A broken
// property traps at once, so that libFuzzer (or the corpus replay) reports the input that broke
// it instead of going on.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// One input through every property of the target; always returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// The text in quotes with every byte outside printable ASCII as \xNN, for failure reports.
inline std::string Printable(std::string_view text)
{
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            shown += c;
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        shown += escape;
    }
    return shown + '"';
}

// Name of the input being run, shown when a property breaks (set by the replay).
inline const char *FuzzInputName = nullptr;

[[noreturn]] inline void FuzzFail(const char *condition, const char *file, int line,
                                  std::string_view detail)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n  %.*s\n", file, line, condition,
                 static_cast<int>(detail.size()), detail.data());
    if (FuzzInputName)
        std::fprintf(stderr, "  input: %s\n", FuzzInputName);
    std::fflush(stderr);
    __builtin_trap();
}

// `detail` (anything convertible to std::string_view) is evaluated only when the check fails.
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFail(#condition, __FILE__, __LINE__, (detail));                                    \
    } while (false)
