// Splitting a network into lines.
#include "landxml/network_lines.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

namespace sewer::landxml
{
namespace
{

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The pipes each structure has, by direction, in file order; and which are kept.
struct Graph {
    std::vector<std::vector<std::size_t>> In, Out;
    std::vector<bool> Kept;
};

Graph MakeGraph(const Network &network)
{
    Graph graph{std::vector<std::vector<std::size_t>>(network.Structures.size()),
                std::vector<std::vector<std::size_t>>(network.Structures.size()),
                std::vector<bool>(network.Pipes.size(), true)};
    for (std::size_t p = 0; p < network.Pipes.size(); ++p) {
        graph.Out[network.Pipes[p].From].push_back(p);
        graph.In[network.Pipes[p].To].push_back(p);
    }
    return graph;
}

// Leaves out every pipe that leads back to a structure upstream of it, walking the flow from
// each structure in file order, so that what remains has no loop.
void BreakLoops(const Network &network, Graph &graph, Notes &notes)
{
    enum class State { New, Open, Done };
    std::vector<State> state(network.Structures.size(), State::New);
    std::vector<std::pair<std::size_t, std::size_t>> path; // structure, next of its pipes out
    for (std::size_t start = 0; start < network.Structures.size(); ++start) {
        if (state[start] != State::New)
            continue;
        state[start] = State::Open;
        path.push_back({start, 0});
        while (!path.empty()) {
            auto &[at, next] = path.back();
            if (next == graph.Out[at].size()) {
                state[at] = State::Done;
                path.pop_back();
                continue;
            }
            const Pipe &pipe = network.Pipes[graph.Out[at][next++]];
            if (state[pipe.To] == State::Open) {
                graph.Kept[graph.Out[at][next - 1]] = false;
                const std::string &to = network.Structures[pipe.To].Name;
                notes.Add(true, "Pipe", pipe.Name, pipe.Line,
                          "closes a loop: the flow returns to structure \"" + to + "\"",
                          "zamyka pętlę: przepływ wraca do studni „" + to + "”");
            } else if (state[pipe.To] == State::New) {
                state[pipe.To] = State::Open;
                path.push_back({pipe.To, 0});
            }
        }
    }
}

// The structures in flow order: each after every structure upstream of it.
std::vector<std::size_t> FlowOrder(const Network &network, const Graph &graph)
{
    std::vector<std::size_t> waiting(network.Structures.size(), 0), order;
    for (std::size_t p = 0; p < network.Pipes.size(); ++p)
        waiting[network.Pipes[p].To] += graph.Kept[p];
    for (std::size_t s = 0; s < waiting.size(); ++s)
        if (waiting[s] == 0)
            order.push_back(s);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const std::size_t p : graph.Out[order[i]])
            if (graph.Kept[p] && --waiting[network.Pipes[p].To] == 0)
                order.push_back(network.Pipes[p].To);
    return order;
}

// A line before it is written out: its pipes in flow order and the lines at its ends.
struct Plan {
    std::vector<std::size_t> Pipes;
    std::size_t From = kNone, Into = kNone; // other plans
};

class Splitter
{
public:
    Splitter(const Network &network, const Graph &graph) : m_network(network), m_graph(graph)
    {
        LongestWays();
    }

    std::vector<Plan> Plans()
    {
        std::vector<std::size_t> outfalls;
        for (const std::size_t s : m_order)
            if (!KeptIn(s).empty() && KeptOut(s) == 0)
                outfalls.push_back(s);
        std::stable_sort(outfalls.begin(), outfalls.end(), [&](std::size_t a, std::size_t b) {
            return m_upstream[a] > m_upstream[b];
        });
        for (const std::size_t outfall : outfalls) {
            Trace(outfall, kNone, kNone);
            while (!m_branches.empty()) {
                const auto [pipe, into] = m_branches.front();
                m_branches.pop_front();
                if (m_lineOf[pipe] == kNone)
                    Trace(m_network.Pipes[pipe].From, pipe, into);
            }
        }
        return std::move(m_plans);
    }

private:
    std::vector<std::size_t> KeptIn(std::size_t s) const
    {
        std::vector<std::size_t> in;
        for (const std::size_t p : m_graph.In[s])
            if (m_graph.Kept[p])
                in.push_back(p);
        return in;
    }
    std::size_t KeptOut(std::size_t s) const
    {
        return static_cast<std::size_t>(
            std::count_if(m_graph.Out[s].begin(), m_graph.Out[s].end(),
                          [&](std::size_t p) { return m_graph.Kept[p]; }));
    }

    // For each structure the longest way down to it and its last pipe, the first in file order
    // among equals.
    void LongestWays()
    {
        m_order = FlowOrder(m_network, m_graph);
        m_upstream.assign(m_network.Structures.size(), 0.0L);
        m_longestIn.assign(m_network.Structures.size(), kNone);
        m_lineOf.assign(m_network.Pipes.size(), kNone);
        m_lineAt.assign(m_network.Structures.size(), kNone);
        for (const std::size_t s : m_order)
            for (const std::size_t p : KeptIn(s)) {
                const Pipe &pipe = m_network.Pipes[p];
                const long double way = m_upstream[pipe.From] + pipe.Length;
                if (m_longestIn[s] == kNone || way > m_upstream[s]) {
                    m_upstream[s] = way;
                    m_longestIn[s] = p;
                }
            }
    }

    // A line ending at `last` (through `lastPipe` where given), up the longest way to an
    // upstream end or to a structure of a line already made.
    void Trace(std::size_t at, std::size_t lastPipe, std::size_t into)
    {
        const std::size_t line = m_plans.size();
        Plan plan;
        plan.Into = into;
        if (lastPipe != kNone) {
            plan.Pipes.push_back(lastPipe);
            m_lineOf[lastPipe] = line;
        }
        for (std::size_t p = m_longestIn[at]; p != kNone; p = m_longestIn[at]) {
            if (m_lineOf[p] != kNone) {
                plan.From = m_lineOf[p];
                break;
            }
            plan.Pipes.push_back(p);
            m_lineOf[p] = line;
            at = m_network.Pipes[p].From;
        }
        std::reverse(plan.Pipes.begin(), plan.Pipes.end());
        // A flow splitting at an upstream end: the line starts at a manhole of another.
        if (plan.From == kNone)
            plan.From = m_lineAt[at];
        for (std::size_t i = 0; i <= plan.Pipes.size(); ++i) {
            const std::size_t s = i == 0 ? m_network.Pipes[plan.Pipes[0]].From
                                         : m_network.Pipes[plan.Pipes[i - 1]].To;
            if (m_lineAt[s] == kNone)
                m_lineAt[s] = line;
            for (const std::size_t p : KeptIn(s))
                if (m_lineOf[p] == kNone)
                    m_branches.push_back({p, line});
        }
        m_plans.push_back(std::move(plan));
    }

    const Network &m_network;
    const Graph &m_graph;
    std::vector<std::size_t> m_order;
    std::vector<long double> m_upstream;  // m, per structure
    std::vector<std::size_t> m_longestIn; // pipe, per structure
    std::vector<std::size_t> m_lineOf;    // plan, per pipe
    std::vector<std::size_t> m_lineAt;    // the first plan through it, per structure
    std::deque<std::pair<std::size_t, std::size_t>> m_branches; // pipe, the plan it flows into
    std::vector<Plan> m_plans;
};

double StartBottom(const Pipe &pipe)
{
    return static_cast<double>(static_cast<long double>(pipe.FromInvert) -
                               pipe.ThicknessM.value_or(0.0));
}
double EndBottom(const Pipe &pipe)
{
    return static_cast<double>(static_cast<long double>(pipe.ToInvert) -
                               pipe.ThicknessM.value_or(0.0));
}

// Each structure's lowest pipe bottom over the pipes kept.
std::vector<double> LowestBottoms(const Network &network, const Graph &graph)
{
    std::vector<double> lowest(network.Structures.size(), std::numeric_limits<double>::infinity());
    for (std::size_t p = 0; p < network.Pipes.size(); ++p)
        if (graph.Kept[p]) {
            const Pipe &pipe = network.Pipes[p];
            lowest[pipe.From] = std::min(lowest[pipe.From], StartBottom(pipe));
            lowest[pipe.To] = std::min(lowest[pipe.To], EndBottom(pipe));
        }
    return lowest;
}

void SetReach(Manhole &manhole, const Pipe &pipe)
{
    const long double outside = pipe.DiameterMm + 2.0L * pipe.ThicknessMm.value_or(0.0);
    manhole.Overrides[static_cast<std::size_t>(ReachField::DiameterMm)] =
        static_cast<double>(static_cast<float>(outside));
    if (pipe.PipeType)
        manhole.Overrides[static_cast<std::size_t>(ReachField::PipeType)] = *pipe.PipeType;
    manhole.InvertLevels = !pipe.ThicknessM;
}

std::string UniqueName(const std::string &wanted, std::unordered_set<std::string> &taken)
{
    std::string name = wanted;
    for (int n = 2; !taken.insert(name).second; ++n)
        name = wanted + " (" + std::to_string(n) + ")";
    return name;
}

} // namespace

SplitCounts SplitIntoLines(const Network &network, std::vector<SewerLine> &lines, Notes &notes)
{
    Graph graph = MakeGraph(network);
    BreakLoops(network, graph, notes);
    const std::vector<Plan> plans = Splitter(network, graph).Plans();
    const std::vector<double> lowest = LowestBottoms(network, graph);
    std::unordered_set<std::string> taken;
    for (const SewerLine &line : lines)
        taken.insert(line.Project.LineName);
    const std::size_t first = lines.size();
    SplitCounts counts;
    for (const Plan &plan : plans) {
        SewerLine line;
        const auto manhole = [&](std::size_t s, double chainage) {
            const Structure &structure = network.Structures[s];
            Manhole m;
            m.Name = structure.Name;
            m.Chainage = chainage;
            m.GroundLevel = structure.Rim;
            m.BottomLevel = lowest[s];
            return m;
        };
        long double chainage = 0.0L;
        line.Manholes.push_back(manhole(network.Pipes[plan.Pipes.front()].From, 0.0));
        for (const std::size_t p : plan.Pipes) {
            const Pipe &pipe = network.Pipes[p];
            Manhole &start = line.Manholes.back();
            SetReach(start, pipe);
            if (StartBottom(pipe) != start.BottomLevel)
                start.StartBottom = StartBottom(pipe);
            if (EndBottom(pipe) != lowest[pipe.To])
                start.EndBottom = EndBottom(pipe);
            chainage += pipe.Length;
            line.Manholes.push_back(manhole(pipe.To, static_cast<double>(chainage)));
        }
        line.Project.LineName = UniqueName(network.Name + " " + line.Manholes.front().Name, taken);
        counts.Pipes += plan.Pipes.size();
        lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        SewerLine &line = lines[first + i];
        if (plans[i].From != kNone)
            line.From =
                LineLink{lines[first + plans[i].From].Project.LineName, line.Manholes.front().Name};
        if (plans[i].Into != kNone)
            line.Into =
                LineLink{lines[first + plans[i].Into].Project.LineName, line.Manholes.back().Name};
    }
    for (std::size_t s = 0; s < network.Structures.size(); ++s) {
        if (std::isfinite(lowest[s])) {
            ++counts.Structures;
            continue;
        }
        const Structure &structure = network.Structures[s];
        notes.Add(true, "Struct", structure.Name, structure.Line, "connected to no imported pipe",
                  "nie łączy się z żadną wczytaną rurą");
    }
    return counts;
}

} // namespace sewer::landxml
