#pragma once

#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace Qv::TestSupport {

// The graph settings "file" kept in memory; saving can be made to fail.
class InMemoryGraphSettingsStore final :
    public Qv::Infrastructure::IJsonFileStore<Qv::AppServices::SwissEph::Settings::GraphSettings>
{
public:
    using GraphSettings = Qv::AppServices::SwissEph::Settings::GraphSettings;

    std::optional<GraphSettings> Stored;
    int Saves = 0;
    bool FailSaves = false;
    // A save takes this long (the event loop runs meanwhile).
    std::chrono::milliseconds SaveDelay{0};

    std::optional<GraphSettings> Load() override { return Stored; }
    QCoro::Task<std::optional<GraphSettings>> LoadAsync(std::stop_token = {}) override
    {
        co_return Stored;
    }
    QCoro::Task<void> SaveAsync(GraphSettings document, std::stop_token = {}) override
    {
        ++Saves;
        if (SaveDelay.count() > 0)
            co_await QCoro::sleepFor(SaveDelay);
        if (FailSaves)
            throw Qv::Platform::IOError(QStringLiteral("The disk is full."));
        Stored = std::move(document);
        co_return;
    }
    bool LastLoadDegraded() const override { return false; }
};

// A graph settings service over an in-memory store, loaded (from nothing) at once.
class InMemoryGraphSettingsService final :
    public Qv::AppServices::SwissEph::Settings::IGraphSettingsService
{
public:
    using GraphSettings = Qv::AppServices::SwissEph::Settings::GraphSettings;

    explicit InMemoryGraphSettingsService(std::shared_ptr<InMemoryGraphSettingsStore> store
                                          = std::make_shared<InMemoryGraphSettingsStore>())
        : Qv::AppServices::SwissEph::Settings::IGraphSettingsService(GraphSettings(), store)
        , Store(std::move(store))
    {
        // The store answers at once: the stored document (if any) is current from here on.
        auto loading = LoadAsync();
        Q_UNUSED(loading);
    }

    QString DocumentDescription() const override { return QStringLiteral("graph settings"); }

    std::shared_ptr<InMemoryGraphSettingsStore> Store;

protected:
    void Sanitize(GraphSettings &) const override { }
    GraphSettings Clone(const GraphSettings &document) const override
    {
        GraphSettings copy;
        copy.CopyFrom(document);
        return copy;
    }
};

} // namespace Qv::TestSupport
