// A reach's overrides, held only for the fields written to.
#include "line/line.h"

#include <bit>

namespace sewer
{

namespace
{

std::uint32_t Bit(std::size_t field)
{
    return std::uint32_t{1} << field;
}

// The slot of a written field: the written fields before it.
std::size_t SlotOf(std::uint32_t written, std::size_t field)
{
    return static_cast<std::size_t>(std::popcount(written & (Bit(field) - 1)));
}

} // namespace

std::optional<double> &ReachOverrides::operator[](std::size_t field)
{
    const std::size_t slot = SlotOf(m_written, field);
    if (!(m_written & Bit(field))) {
        m_written |= Bit(field);
        m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(slot), std::nullopt);
    }
    return m_slots[slot];
}

std::uint32_t ReachOverrides::SetFields() const
{
    std::uint32_t set = 0;
    std::size_t slot = 0;
    for (std::uint32_t written = m_written; written != 0; written &= written - 1)
        set |= m_slots[slot++] ? written & -written : 0; // the lowest field still written
    return set;
}

bool ReachOverrides::operator==(const ReachOverrides &other) const
{
    const ReachOverrides &self = *this;
    for (std::size_t field = 0; field < size(); ++field)
        if (self[field] != other[field])
            return false;
    return true;
}

} // namespace sewer
