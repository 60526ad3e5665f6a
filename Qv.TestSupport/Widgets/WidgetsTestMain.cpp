// The main() of test programs that link Qt Widgets.
#include <Qv.TestSupport/TestProcess.h>

#include <QApplication>

int main(int argc, char **argv)
{
    return Qv::TestSupport::RunTestProgram<QApplication>(argc, argv);
}
