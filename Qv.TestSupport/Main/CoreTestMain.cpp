// The main() of test programs that link neither Qt GUI nor widgets.
#include <Qv.TestSupport/TestProcess.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    return Qv::TestSupport::RunTestProgram<QCoreApplication>(argc, argv);
}
