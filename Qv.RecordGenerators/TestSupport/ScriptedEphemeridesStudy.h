#pragma once

#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace Qv::TestSupport {

// An ephemeris study model whose runs follow a script instead of computing: a number of
// synthetic daily records, progress reports, an error, and (with Hold) a run that stays under
// way until Release() - or until its token is signalled, when it ends as cancelled.
// Its settings are those of a real study: Greenwich, 2024-01-01 to 2024-01-11, geocentric,
// tropical, ecliptic, daily.
class ScriptedEphemeridesStudy final : public Qv::RecordGenerators::Studies::EphemeridesStudy
{
public:
    struct Run
    {
        int RecordCount = 0;
        int ValuesPerRecord = 5;
        // Reported while the run starts, in order.
        std::vector<int> Progress;
        std::exception_ptr Error;
        bool Hold = false;
        // Handed over instead of RecordCount synthetic records when not empty.
        Qv::RecordGenerators::Records::RecordList Prepared{};
    };

    explicit ScriptedEphemeridesStudy(const QString &name = QStringLiteral("Study"));
    ~ScriptedEphemeridesStudy() override;

    QFuture<void> GenerateRecords(Qv::RecordGenerators::Base::ProgressReporter progress,
                                  std::stop_token cancellation,
                                  const Qv::Platform::Culture &culture) override;

    // Ends the held run as its script says.
    void Release();

    // count daily records from 2024-01-01 00:00 UT, each with the values "v<record>.<column>".
    static Qv::RecordGenerators::Records::RecordList MakeRecords(int count, int valuesPerRecord);

    Run NextRun;
    int RunCount = 0;

private:
    struct Held;
    void Finish(Held &held, bool cancelled);
    static Qv::RecordGenerators::Records::RecordList RecordsOf(const Run &script);

    std::unique_ptr<Held> m_Held;
    std::unique_ptr<Held> m_Finished;
};

} // namespace Qv::TestSupport
