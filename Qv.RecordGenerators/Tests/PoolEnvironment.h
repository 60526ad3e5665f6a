#pragma once

#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QCoreApplication>
#include <QDir>
#include <QFuture>

#include <gtest/gtest.h>

namespace Qv::RecordGenerators::Testing {

// Starts the ephemeris pool with the staged data files for the tests that run on it.
class PoolEnvironment final : public testing::Environment
{
public:
    void SetUp() override
    {
        SwissEphemeris::Ephemeris::Initialize(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
        SwissEphemeris::SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
    }
    void TearDown() override { SwissEphemeris::SwissEphemerisThreadPool::Shutdown(); }
};

// The future's value, or its error rethrown, once it has ended.
template<typename T>
T Await(QFuture<T> future)
{
    // waitForFinished rethrows a stored error.
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.takeResult();
}

} // namespace Qv::RecordGenerators::Testing
