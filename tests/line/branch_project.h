#pragma once
// A small project as a designer has them: a main line and a branch joining it at a manhole of
// its own, the branch with its own defaults (a smaller pipe) entering higher than the main leaves.

#include "line/line.h"
#include "manhole.h"

namespace sewer::test
{

inline SewerProject BranchProject()
{
    SewerProject project;
    project.Project = {"Osiedle Zielone", "", "Jan Żółć", "2026-12-16", "Anna Łęcka"};
    project.Defaults.DiameterMm = 315.0f;
    project.Defaults.UnitWeight = {21.0f, 0.1f, 18.3f};
    project.SnClasses = {4.0f, 8.0f, 16.0f};
    SewerLine main;
    main.Project.LineName = "K1";
    main.Manholes = {Hole("S1", 0.0, 101.2, 98.6), Hole("S2", 40.0, 101.0, 98.3),
                     Hole("S3", 85.5, 100.7, 98.0)};
    main.Manholes[0].Overrides[static_cast<std::size_t>(ReachField::DiameterMm)] = 400.0;
    SewerLine branch;
    branch.Project.LineName = "K1.1 – ul. Łąkowa";
    branch.OwnDefaults = true;
    branch.Defaults.DiameterMm = 200.0f;
    branch.Defaults.SN = 4.0f;
    branch.Manholes = {Hole("B1", 0.0, 101.6, 99.4), Hole("S2", 32.25, 101.0, 98.9)};
    branch.Into = LineLink{"K1", "S2"};
    project.Lines = {main, branch};
    ShareProjectData(project);
    return project;
}

} // namespace sewer::test
