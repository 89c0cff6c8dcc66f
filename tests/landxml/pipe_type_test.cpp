// A pipe's material names its catalogue row as the catalogue writes it or shortened; a material
// the catalogue lacks, or one that leaves the row open, names none.
#include "engine/tables.h"
#include "landxml/pipe_type.h"

#include <gtest/gtest.h>

#include <optional>

using sewer::landxml::CataloguePipeType;

TEST(LandXmlPipeType, MaterialsNameTheirCatalogueRow)
{
    const struct {
        const char *Material;
        std::optional<int> Row;
    } cases[] = {
        {"PP", 6},
        {"pp", 6},
        {"PP gładka", 6},
        {"PE 80", 4},
        {"PE100", 5},
        {"pe-100 smooth", 5},
        {"PVC gładka, klasa L", 1},
        {"PVC-U klasa N", 2},
        {"PVC T", 3},
        {"Velkora®", 0},
        {"PVC", std::nullopt},  // no class: L, N and T differ in stiffness
        {"HDPE", std::nullopt}, // PE 80 or PE 100
        {"Beton", std::nullopt},
        {"PPE", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CataloguePipeType(c.Material), c.Row) << c.Material;
    // Every catalogue name but "Inna" (other) reads as its own row.
    for (int row = 0; row + 1 < static_cast<int>(PipeTypes.size()); ++row)
        EXPECT_EQ(CataloguePipeType(PipeTypes[static_cast<std::size_t>(row)].Name), row)
            << PipeTypes[static_cast<std::size_t>(row)].Name;
}
