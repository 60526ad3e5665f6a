// The main() of test programs that link Qt GUI but no widgets.
#include <Qv.TestSupport/TestProcess.h>

#include <QGuiApplication>

int main(int argc, char **argv)
{
    return Qv::TestSupport::RunTestProgram<QGuiApplication>(argc, argv);
}
