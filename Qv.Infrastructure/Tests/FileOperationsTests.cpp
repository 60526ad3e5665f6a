#include "TestFiles.h"

#include <Qv.Infrastructure/FaultInjectingFileOperations.h>
#include <Qv.Platform/Exceptions.h>

#include <gmock/gmock.h>

using namespace Qv::Infrastructure;
using Op = FaultInjectingFileOperations::Operation;

TEST(ReadAllWithin, ReadsAFileUpToTheLimitAndRefusesALargerOneUnread)
{
    Testing::TestFolder folder;
    folder.Write(QStringLiteral("five"), "12345");
    FaultInjectingFileOperations files;

    EXPECT_EQ(ReadAllWithin(files, folder.Path(QStringLiteral("five")), 5), QByteArray("12345"));
    EXPECT_EQ(files.CountOf(Op::ReadAll), 1);

    EXPECT_THAT([&] { ReadAllWithin(files, folder.Path(QStringLiteral("five")), 4); },
                testing::ThrowsMessage<Qv::Platform::InvalidDataError>(testing::StrEq(
                    QStringLiteral("The file '%1' is larger than 4 bytes and cannot be opened.")
                        .arg(folder.Path(QStringLiteral("five")))
                        .toStdString())));
    EXPECT_EQ(files.CountOf(Op::ReadAll), 1);

    // A missing file keeps the file system's own error.
    EXPECT_THROW(ReadAllWithin(files, folder.Path(QStringLiteral("none")), 4),
                 Qv::Platform::FileNotFoundError);
}
