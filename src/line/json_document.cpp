// The document is built by the JSON library's own event handler; ours watches the same events
// to know where the parser is, which the library's error and callback interfaces do not say
// (and its callback parser re-scans a list after every element, which is quadratic).
#include "line/json_document.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace sewer
{

namespace
{

std::size_t LineOfByte(std::string_view text, std::size_t byte)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        line += text[i] == '\n';
    return line;
}

struct Nesting {
    std::size_t TooDeepAt = 0; // the text line where brackets first nest deeper than a line file's
    std::size_t Objects3 = 0;  // objects three deep: in a file of one line, its manholes
    // Per object three deep, the objects five deep in it: in a project file, a line's manholes.
    std::vector<std::size_t> Objects5;
};

// Brackets inside texts do not count.
Nesting ScanNesting(std::string_view text)
{
    Nesting nesting;
    std::size_t depth = 0;
    std::size_t line = 1;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            ++line;
        else if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"')
            inText = true;
        else if (c == '{' || c == '[') {
            if (++depth > kMaxLineFileDepth) {
                nesting.TooDeepAt = line;
                return nesting;
            }
            if (c == '{' && depth == 3) {
                ++nesting.Objects3;
                nesting.Objects5.push_back(0);
            } else if (c == '{' && depth == 5 && !nesting.Objects5.empty())
                ++nesting.Objects5.back();
        } else if ((c == '}' || c == ']') && depth > 0)
            --depth;
    }
    return nesting;
}

class WatchingHandler
{
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<LineJson>;

    WatchingHandler(std::string_view text, const Nesting &nesting, LineJson &root,
                    ManholeSink &manholes)
        : m_text(text), m_nesting(nesting), m_dom(root, false), m_sink(manholes)
    {
    }

    const std::optional<LineFileError> &Error() const { return m_error; }

    bool null() { return Value() && Done(Target().null()); }
    bool boolean(bool v) { return Value() && Done(Target().boolean(v)); }
    bool number_integer(LineJson::number_integer_t v)
    {
        return Value() && Done(Target().number_integer(v));
    }
    bool number_unsigned(LineJson::number_unsigned_t v)
    {
        return Value() && Done(Target().number_unsigned(v));
    }
    bool number_float(LineJson::number_float_t v, const std::string &s)
    {
        return Value() && Done(Target().number_float(v, s));
    }
    bool binary(LineJson::binary_t &v) { return Value() && Done(Target().binary(v)); }
    bool string(std::string &v)
    {
        if (InManhole() && m_frames.back().Key == "Name")
            m_manholeName = v;
        else if (m_frames.size() == 3 && InLine() && m_frames.back().Key == "Name")
            m_lineName = v;
        return Value() && Done(Target().string(v));
    }

    bool start_object(std::size_t size)
    {
        Value();
        m_frames.push_back({true, {}, {}, 0});
        return Target().start_object(size);
    }
    bool key(std::string &key)
    {
        Frame &frame = m_frames.back();
        frame.Key = key;
        for (const std::string &seen : frame.Keys)
            if (seen == key)
                return Refuse(0, "given twice", "podane dwukrotnie");
        frame.Keys.push_back(key);
        return Target().key(key);
    }
    bool end_object()
    {
        m_frames.pop_back();
        return Done(Target().end_object());
    }
    bool start_array(std::size_t size)
    {
        Value();
        m_frames.push_back({false, {}, {}, 0});
        if (InManholes())
            m_sink.Expect(LineIndex(), ExpectedManholes());
        return Target().start_array(size);
    }
    bool end_array()
    {
        m_frames.pop_back();
        return Done(Target().end_array());
    }

    template <class Exception>
    bool parse_error(std::size_t byte, const std::string &, const Exception &e)
    {
        const std::size_t line = LineOfByte(m_text, byte == 0 ? 0 : byte - 1);
        // The parser's only range error: a number beyond what a double holds.
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
            return Refuse(line, "number out of range", "liczba poza zakresem");
        (void)e;
        return Refuse(line, "not valid JSON", "to nie jest poprawny JSON");
    }

private:
    struct Frame {
        bool Object;
        std::string Key;               // an object's key being read
        std::vector<std::string> Keys; // an object's keys so far: a handful in a line file
        std::size_t Elements;          // a list's elements begun
    };

    // Counts a value begun inside a list; a new line or manhole starts without a name, a manhole
    // in a document of its own.
    bool Value()
    {
        if (!m_frames.empty() && !m_frames.back().Object) {
            ++m_frames.back().Elements;
            if (m_frames.size() == 2 && InLines())
                m_lineName.clear();
            if (InManholes()) {
                m_manholeName.clear();
                m_element = LineJson();
                m_elementDom.emplace(m_element, false);
            }
        }
        return true;
    }

    Dom &Target() { return m_elementDom ? *m_elementDom : m_dom; }

    // After a value has ended: a manhole that is complete goes to the sink.
    bool Done(bool accepted)
    {
        if (m_elementDom && InManholes()) {
            m_elementDom.reset();
            m_sink.Take(m_element, LineIndex(), m_frames.back().Elements - 1);
            m_element = LineJson();
        }
        return accepted;
    }

    // Whether frame `at` is a list under the key `key` of the object before it.
    bool ListUnder(std::size_t at, std::string_view key) const
    {
        return m_frames.size() > at && m_frames[at - 1].Object && m_frames[at - 1].Key == key &&
               !m_frames[at].Object;
    }
    // Inside the root's list of lines, and inside one of them.
    bool InLines() const { return ListUnder(1, "Lines"); }
    bool InLine() const { return InLines() && m_frames.size() >= 3 && m_frames[2].Object; }
    // The frame of the list of manholes the parser is in: 1 for the root's (root, Manholes), 3
    // for a line's (root, Lines, line, Manholes); 0 outside one.
    std::size_t ManholeList() const
    {
        if (ListUnder(1, "Manholes"))
            return 1;
        return InLine() && ListUnder(3, "Manholes") ? 3 : 0;
    }
    std::size_t LineIndex() const { return ManholeList() == 3 ? m_frames[1].Elements - 1 : 0; }
    bool InManholes() const
    {
        const std::size_t list = ManholeList();
        return list && m_frames.size() == list + 1;
    }
    bool InManhole() const
    {
        const std::size_t list = ManholeList();
        return list && m_frames.size() >= list + 2;
    }
    // The objects at the depth of the list's elements; the shortest manhole a file can hold
    // bounds what a text of that size can list.
    std::size_t ExpectedManholes() const
    {
        const std::size_t line = LineIndex();
        std::size_t count = m_nesting.Objects3;
        if (ManholeList() == 3)
            count = line < m_nesting.Objects5.size() ? m_nesting.Objects5[line] : 0;
        return std::min(count, m_text.size() / kShortestManhole.size());
    }

    bool Refuse(std::size_t line, const char *reason, const char *reasonPl)
    {
        LineFileError error;
        error.Line = line;
        error.Reason = reason;
        error.ReasonPl = reasonPl;
        if (!m_frames.empty() && m_frames.back().Object)
            error.Field = m_frames.back().Key;
        if (InLine()) {
            error.LinePosition = m_frames[1].Elements;
            error.LineName = m_lineName;
        }
        if (InManhole()) {
            error.Manhole = m_frames[ManholeList()].Elements;
            error.ManholeName = m_manholeName;
        } else if (InLine() && m_frames.size() >= 4)
            error.Section = m_frames[2].Key;
        else if (!InLine() && m_frames.size() >= 2)
            error.Section = m_frames[0].Key;
        m_error = std::move(error);
        return false;
    }

    std::string_view m_text;
    const Nesting &m_nesting;
    Dom m_dom;
    ManholeSink &m_sink;
    LineJson m_element;              // the manhole being read
    std::optional<Dom> m_elementDom; // builds it
    std::vector<Frame> m_frames;
    std::string m_manholeName;
    std::string m_lineName;
    std::optional<LineFileError> m_error;
};

} // namespace

ParsedJson ParseLineJson(std::string_view text, ManholeSink &manholes)
{
    ParsedJson parsed;
    const Nesting nesting = ScanNesting(text);
    if (const std::size_t line = nesting.TooDeepAt) {
        parsed.Error.Line = line;
        parsed.Error.Reason = "nested deeper than a line file can be";
        parsed.Error.ReasonPl = "zagnieżdżenie głębsze, niż może mieć plik kanału";
        return parsed;
    }
    LineJson root;
    WatchingHandler handler(text, nesting, root, manholes);
    LineJson::sax_parse(text.begin(), text.end(), &handler);
    if (handler.Error())
        parsed.Error = *handler.Error();
    else
        parsed.Root = std::move(root);
    return parsed;
}

} // namespace sewer
