#pragma once
// A line file's text parsed into a JSON document. What no line file holds is refused before it
// can cost a crash or more than linear time: nesting deeper than a line file's (copying a deep
// document recurses), and a key given twice (the last one would win without a word). Every
// refusal carries the place: text line, and the manhole, section and field it was read in.

#include "line/line_file.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace sewer
{

using LineJson = nlohmann::ordered_json;

struct ParsedJson {
    std::optional<LineJson> Root; // set when the text is JSON within the limits above
    LineFileError Error;          // when it is not
};

// Takes each element of the root object's "Manholes" list as soon as it is read; the document
// then holds that list empty, so a line's memory does not hold every manhole twice.
class ManholeSink
{
public:
    // Before parsing: how many manholes the text seems to list (its objects three deep).
    virtual void Expect(std::size_t count) = 0;
    virtual void Take(const LineJson &element, std::size_t index) = 0;

protected:
    ~ManholeSink() = default;
};

ParsedJson ParseLineJson(std::string_view text, ManholeSink &manholes);

} // namespace sewer
