#pragma once

#include <QCoreApplication>

namespace Qv::TestSupport {

// What every test process shares before its application starts: the offscreen platform unless
// the caller chose one, a fixed locale, and the fixed time-zone lookup.
void PrepareTestProcess();
// Runs the program's tests once its application stands.
int RunAllTests(int &argc, char **argv);

// The body of every test program's main(): the application is the lightest one that what the
// program links can need (core, GUI or widgets), so a program that links no widgets never starts
// them.
template<class Application>
int RunTestProgram(int argc, char **argv)
{
    PrepareTestProcess();
    Application app(argc, argv);
    return RunAllTests(argc, argv);
}

} // namespace Qv::TestSupport
