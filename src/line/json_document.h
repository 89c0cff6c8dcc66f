#pragma once
// A line file's text parsed into a JSON document. What no line file holds is refused before it
// can cost a crash or more than linear time: nesting deeper than a line file's (copying a deep
// document recurses), and a key given twice (the last one would win without a word). Every
// refusal carries the place: text line, and the manhole, section and field it was read in.

#include "line/line_file.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

using LineJson = nlohmann::ordered_json;

struct ParsedJson {
    std::optional<LineJson> Root; // set when the text is JSON within the limits above
    LineFileError Error;          // when it is not
};

ParsedJson ParseLineJson(std::string_view text);
