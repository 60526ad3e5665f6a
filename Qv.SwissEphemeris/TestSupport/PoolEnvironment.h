#pragma once

#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QCoreApplication>
#include <QDir>
#include <QFuture>

#include <gtest/gtest.h>

namespace Qv::TestSupport {

// The ephemeris data files the build stages beside the test programs.
inline QString EphemeridesFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides"));
}

// Starts the ephemeris pool with the staged data files for the tests that run on it.
class PoolEnvironment final : public testing::Environment
{
public:
    void SetUp() override
    {
        Qv::SwissEphemeris::Ephemeris::Initialize(EphemeridesFolder());
        Qv::SwissEphemeris::SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
    }
    void TearDown() override { Qv::SwissEphemeris::SwissEphemerisThreadPool::Shutdown(); }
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

} // namespace Qv::TestSupport
