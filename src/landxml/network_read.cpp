// A PipeNetwork element read into structures and pipes in flow order.
#include "landxml/network.h"
#include "landxml/pipe_type.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace sewer::landxml
{

namespace
{

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}
std::string QuotedPl(std::string_view text)
{
    return "„" + std::string(text) + "”";
}

// The units of a Structs or Pipes element: its own, else those around it.
std::optional<Units> OwnUnits(const pugi::xml_node &group, const Units &around, Notes &notes,
                              const pugi::xml_node &network)
{
    const pugi::xml_node units = Child(group, "Units");
    if (!units)
        return around;
    UnitsRead read = ReadUnits(units);
    if (!read.Read)
        notes.Skip(network, read.Error, read.ErrorPl);
    return read.Read;
}

// The "north east" of a Center element's text, in metres.
std::optional<std::array<double, 2>> ReadCenter(const pugi::xml_node &center, const Scale &scale)
{
    std::string_view text = center.child_value();
    std::array<double, 2> place{};
    for (double &coordinate : place) {
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return std::nullopt;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find_first_of(" \t\r\n"), text.size());
        const std::optional<double> value = ReadQuantity(text.substr(0, end), scale);
        if (!value)
            return std::nullopt;
        coordinate = *value;
        text.remove_prefix(end);
    }
    return place;
}

struct Invert {
    std::string_view Pipe;
    std::optional<double> Elev; // m
    std::string_view FlowDir;   // "in", "out", "both" or empty
};

// What the structures give the pipes: each by name, and its inverts.
struct StructureIndex {
    std::unordered_map<std::string_view, std::size_t> Imported; // name -> index
    std::unordered_map<std::string_view, bool> Skipped;         // names not imported
    std::vector<std::vector<Invert>> Inverts;                   // per imported structure
};

void ReadStructures(const pugi::xml_node &structs, const Units &units, Network &network,
                    StructureIndex &index, Notes &notes)
{
    for (const pugi::xml_node node : structs.children()) {
        if (LocalName(node) != "Struct")
            continue;
        const std::string_view name = node.attribute("name").value();
        if (name.empty()) {
            notes.Skip(node, "no name", "brak nazwy");
            continue;
        }
        if (index.Imported.count(name) || index.Skipped.count(name)) {
            notes.Skip(node, "a second structure of this name", "druga studnia o tej nazwie");
            continue;
        }
        const std::optional<double> rim =
            ReadQuantity(node.attribute("elevRim").value(), units.Elevation);
        if (!rim) {
            notes.Skip(node, "no rim level (elevRim): its pipes are not imported",
                       "brak rzędnej włazu (elevRim): jej rury nie są wczytane");
            index.Skipped.emplace(name, true);
            continue;
        }
        Structure structure{std::string(name), notes.LineOf(node), *rim, std::nullopt};
        if (const pugi::xml_node center = Child(node, "Center"))
            structure.Center = ReadCenter(center, units.Linear);
        std::vector<Invert> inverts;
        for (const pugi::xml_node invert : node.children())
            if (LocalName(invert) == "Invert")
                inverts.push_back({invert.attribute("refPipe").value(),
                                   ReadQuantity(invert.attribute("elev").value(), units.Elevation),
                                   invert.attribute("flowDir").value()});
        index.Imported.emplace(name, network.Structures.size());
        index.Inverts.push_back(std::move(inverts));
        network.Structures.push_back(std::move(structure));
    }
}

// The structure a pipe's end refers to, or a note why not.
std::optional<std::size_t> EndStructure(const pugi::xml_node &pipe, const char *attribute,
                                        const StructureIndex &index, Notes &notes)
{
    const std::string_view name = pipe.attribute(attribute).value();
    if (const auto found = index.Imported.find(name); found != index.Imported.end())
        return found->second;
    const std::string what = std::string(attribute) + " ";
    if (index.Skipped.count(name))
        notes.Skip(pipe, what + Quoted(name) + ": that structure was not imported",
                   what + QuotedPl(name) + ": ta studnia nie została wczytana");
    else
        notes.Skip(pipe, what + Quoted(name) + ": no such structure in the network",
                   what + QuotedPl(name) + ": nie ma takiej studni w sieci");
    return std::nullopt;
}

const Invert *FindInvert(const std::vector<Invert> &inverts, std::string_view pipe)
{
    for (const Invert &invert : inverts)
        if (invert.Pipe == pipe && invert.Elev)
            return &invert;
    return nullptr;
}

// The circular section's sizes, or a note why the pipe is not imported.
bool ReadSection(const pugi::xml_node &node, const Units &units, Pipe &pipe, Notes &notes)
{
    const pugi::xml_node circ = Child(node, "CircPipe");
    if (!circ) {
        for (const char *shape : {"ElliPipe", "RectPipe", "EggPipe", "Channel"})
            if (Child(node, shape)) {
                notes.Skip(node, std::string("not circular (") + shape + ")",
                           std::string("przekrój nie kołowy (") + shape + ")");
                return false;
            }
        notes.Skip(node, "no CircPipe section", "brak przekroju CircPipe");
        return false;
    }
    const std::optional<double> diameter =
        ReadQuantity(circ.attribute("diameter").value(), units.Diameter, 3);
    if (!diameter || *diameter <= 0.0) {
        notes.Skip(node, "no valid diameter", "brak poprawnej średnicy");
        return false;
    }
    pipe.DiameterMm = *diameter;
    const std::string_view thickness = circ.attribute("thickness").value();
    const std::optional<double> mm = ReadQuantity(thickness, units.Diameter, 3);
    if (mm && *mm > 0.0) {
        pipe.ThicknessMm = mm;
        pipe.ThicknessM = ReadQuantity(thickness, units.Diameter);
    } else {
        notes.Mark(node,
                   "wall thickness not known: its levels are the inverts and its diameter the "
                   "inside one, to be set",
                   "grubość ścianki nieznana: rzędne to dna wewnętrzne (inwerty), a średnica "
                   "wewnętrzna, do uzupełnienia");
    }
    const std::string_view material = circ.attribute("material").value();
    pipe.PipeType = CataloguePipeType(material);
    if (!pipe.PipeType && material.empty())
        notes.Mark(node, "no material: pipe type left as the line's default",
                   "brak materiału: typ rury pozostaje domyślny linii");
    else if (!pipe.PipeType)
        notes.Mark(node,
                   "material " + Quoted(material) +
                       " not in the pipe catalogue: pipe type left as the line's default",
                   "materiału " + QuotedPl(material) +
                       " nie ma w katalogu rur: typ rury pozostaje domyślny linii");
    return true;
}

// The pipe's flow from its structures' inverts: against refStart to refEnd where both say so.
bool ReadFlow(const pugi::xml_node &node, const Network &network, const StructureIndex &index,
              Pipe &pipe, Notes &notes)
{
    const Invert *start = FindInvert(index.Inverts[pipe.From], pipe.Name);
    const Invert *end = FindInvert(index.Inverts[pipe.To], pipe.Name);
    for (const auto &[invert, at] : {std::pair{start, pipe.From}, std::pair{end, pipe.To}})
        if (!invert) {
            const std::string &name = network.Structures[at].Name;
            notes.Skip(node, "no Invert level for it at structure " + Quoted(name),
                       "brak rzędnej Invert dla niej w studni " + QuotedPl(name));
            return false;
        }
    const bool forward = start->FlowDir == "out" || end->FlowDir == "in";
    const bool backward = start->FlowDir == "in" || end->FlowDir == "out";
    pipe.FromInvert = *start->Elev;
    pipe.ToInvert = *end->Elev;
    if (backward && !forward) {
        std::swap(pipe.From, pipe.To);
        std::swap(pipe.FromInvert, pipe.ToInvert);
    } else if (backward) {
        notes.Mark(node,
                   "the flowDir of its inverts contradict: flow taken from refStart to refEnd",
                   "flowDir jej inwertów są sprzeczne: przepływ przyjęty od refStart do refEnd");
    }
    if (pipe.ToInvert > pipe.FromInvert)
        notes.Mark(node,
                   "flows uphill: invert rises from " + NumberText(pipe.FromInvert) + " m to " +
                       NumberText(pipe.ToInvert) + " m",
                   "płynie pod górę: inwert rośnie z " + NumberText(pipe.FromInvert, true) +
                       " m do " + NumberText(pipe.ToInvert, true) + " m");
    return true;
}

// The pipe's length: as the file gives it, else between its structures' centres.
bool ReadLength(const pugi::xml_node &node, const Units &units, const Network &network, Pipe &pipe,
                Notes &notes)
{
    const std::optional<double> length =
        ReadQuantity(node.attribute("length").value(), units.Linear);
    if (length && *length > 0.0) {
        pipe.Length = *length;
        return true;
    }
    const auto &from = network.Structures[pipe.From].Center;
    const auto &to = network.Structures[pipe.To].Center;
    double plan = 0.0;
    if (from && to) {
        const long double north = static_cast<long double>((*to)[0]) - (*from)[0];
        const long double east = static_cast<long double>((*to)[1]) - (*from)[1];
        plan = static_cast<double>(std::sqrt(north * north + east * east));
    }
    if (!(plan > 0.0) || !std::isfinite(plan)) {
        notes.Skip(node, "no length and no positions of its structures",
                   "brak długości i położenia jej studni");
        return false;
    }
    pipe.Length = plan;
    notes.Mark(node, "no length: " + NumberText(plan) + " m between its structures' centres",
               "brak długości: " + NumberText(plan, true) + " m między środkami jej studni");
    return true;
}

void ReadPipes(const pugi::xml_node &pipes, const Units &units, Network &network,
               const StructureIndex &index, Notes &notes)
{
    std::unordered_map<std::string_view, bool> names;
    for (const pugi::xml_node node : pipes.children()) {
        if (LocalName(node) != "Pipe")
            continue;
        Pipe pipe;
        pipe.Name = node.attribute("name").value();
        pipe.Line = notes.LineOf(node);
        if (pipe.Name.empty()) {
            notes.Skip(node, "no name", "brak nazwy");
            continue;
        }
        if (!names.emplace(node.attribute("name").value(), true).second) {
            notes.Skip(node, "a second pipe of this name", "druga rura o tej nazwie");
            continue;
        }
        const std::optional<std::size_t> from = EndStructure(node, "refStart", index, notes);
        const std::optional<std::size_t> to =
            from ? EndStructure(node, "refEnd", index, notes) : std::nullopt;
        if (!to)
            continue;
        if (*from == *to) {
            notes.Skip(node, "starts and ends at the same structure",
                       "zaczyna się i kończy w tej samej studni");
            continue;
        }
        pipe.From = *from;
        pipe.To = *to;
        if (ReadSection(node, units, pipe, notes) && ReadFlow(node, network, index, pipe, notes) &&
            ReadLength(node, units, network, pipe, notes))
            network.Pipes.push_back(std::move(pipe));
    }
}

} // namespace

std::optional<Network> ReadNetwork(const pugi::xml_node &node, std::size_t index,
                                   const Units &units, Notes &notes)
{
    Network network;
    network.Name = node.attribute("name").value();
    network.Line = notes.LineOf(node);
    if (network.Name.empty()) {
        network.Name = "Sieć " + std::to_string(index + 1);
        notes.Mark(node, "no name: named " + Quoted(network.Name),
                   "brak nazwy: nazwana " + QuotedPl(network.Name));
    }
    const pugi::xml_node structs = Child(node, "Structs");
    const pugi::xml_node pipes = Child(node, "Pipes");
    const std::optional<Units> structUnits = OwnUnits(structs, units, notes, node);
    const std::optional<Units> pipeUnits =
        structUnits ? OwnUnits(pipes, units, notes, node) : std::nullopt;
    if (!pipeUnits)
        return std::nullopt;
    StructureIndex structures;
    ReadStructures(structs, *structUnits, network, structures, notes);
    ReadPipes(pipes, *pipeUnits, network, structures, notes);
    return network;
}

} // namespace sewer::landxml
