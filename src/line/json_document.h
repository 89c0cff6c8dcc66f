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

// Takes each element of a list of manholes as soon as it is read: the root object's "Manholes"
// (a file of one line, line 0) or each of its "Lines"' own. The document then holds those lists
// empty, so a line's memory does not hold every manhole twice.
class ManholeSink
{
public:
    // As a list begins: how many manholes it seems to hold (the objects at its depth).
    virtual void Expect(std::size_t line, std::size_t count) = 0;
    virtual void Take(const LineJson &element, std::size_t line, std::size_t index) = 0;

protected:
    ~ManholeSink() = default;
};

ParsedJson ParseLineJson(std::string_view text, ManholeSink &manholes);

} // namespace sewer
