#pragma once

#include <Qv.RecordGenerators/Records/Record.h>

#include <vector>

namespace ViewBenchmarks {

// The ratio forms are checked with this much room for a shared, noisy machine.
constexpr double Slack = 1.5;

// count hourly records with `values` five-decimal texts each, as the record factories write them.
std::vector<Qv::RecordGenerators::Records::RecordPtr> MakeRecords(int count, int values);

// Prints the grid's figures beside their targets; false when a ratio form missed by more than
// the slack.
bool ReportGridFigures();
// The same for the study views.
bool ReportStudyViewFigures();

} // namespace ViewBenchmarks
