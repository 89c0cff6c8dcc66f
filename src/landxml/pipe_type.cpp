// Materials to catalogue rows.
#include "landxml/pipe_type.h"

#include <array>
#include <string>

namespace sewer::landxml
{
namespace
{

// Words that say nothing about which row: "gładka" (smooth) and "klasa" (class) as the
// catalogue writes them, and their English.
constexpr std::array<std::string_view, 5> kFillerWords{"gładka", "gladka", "klasa", "class",
                                                       "smooth"};

struct MaterialKey {
    std::string_view Key; // the words of the material, lower case, run together
    int Row;
};
constexpr std::array kMaterials{
    MaterialKey{"velkora", 0}, MaterialKey{"pvcl", 1},  MaterialKey{"pvcul", 1},
    MaterialKey{"pvcn", 2},    MaterialKey{"pvcun", 2}, MaterialKey{"pvct", 3},
    MaterialKey{"pvcut", 3},   MaterialKey{"pe80", 4},  MaterialKey{"pe100", 5},
    MaterialKey{"pp", 6},
};

// The material's words run together in lower case, without the filler words and without
// punctuation or the registered sign.
std::string Key(std::string_view material)
{
    std::string key, word;
    const auto endWord = [&] {
        bool filler = false;
        for (const std::string_view f : kFillerWords)
            filler = filler || word == f;
        if (!filler)
            key += word;
        word.clear();
    };
    for (std::size_t i = 0; i < material.size(); ++i) {
        const auto c = static_cast<unsigned char>(material[i]);
        if (material.substr(i, 2) == "\u00AE") {
            ++i;
            endWord();
        } else if (c >= 'A' && c <= 'Z') {
            word += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80) {
            word += static_cast<char>(c);
        } else {
            endWord();
        }
    }
    endWord();
    return key;
}

} // namespace

std::optional<int> CataloguePipeType(std::string_view material)
{
    const std::string key = Key(material);
    for (const MaterialKey &known : kMaterials)
        if (key == known.Key)
            return known.Row;
    return std::nullopt;
}

} // namespace sewer::landxml
