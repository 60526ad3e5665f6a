#include <Qv.Platform/ObservableObject.h>

#include <gmock/gmock.h>

using Qv::Platform::ObservableObject;

namespace {

class Sample final : public ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE SetCount NOTIFY CountChanged)

public:
    int Count() const { return m_Count; }
    void SetCount(int value)
    {
        SetProperty(m_Count, value, QStringLiteral("Count"), &Sample::CountChanged);
    }
    bool SetLabel(const QString &value)
    {
        return SetProperty(m_Label, value, QStringLiteral("Label"));
    }

signals:
    void CountChanged();

private:
    int m_Count = 0;
    QString m_Label;
};

} // namespace

TEST(ObservableObject, AnnouncesARealChangeBeforeAndAfterWithTheOwnSignalInBetween)
{
    Sample sample;
    QStringList events;
    QObject::connect(&sample, &ObservableObject::PropertyChanging, &sample,
                     [&](const QString &name) {
                         events << "changing " + name + " " + QString::number(sample.Count());
                     });
    QObject::connect(&sample, &Sample::CountChanged, &sample,
                     [&] { events << QStringLiteral("CountChanged"); });
    QObject::connect(&sample, &ObservableObject::PropertyChanged, &sample,
                     [&](const QString &name) {
                         events << "changed " + name + " " + QString::number(sample.Count());
                     });

    sample.SetCount(3);
    sample.SetCount(3);

    EXPECT_EQ(events, (QStringList{"changing Count 0", "CountChanged", "changed Count 3"}));
}

TEST(ObservableObject, SetPropertyTellsWhetherTheValueChanged)
{
    Sample sample;
    int changed = 0;
    QObject::connect(&sample, &ObservableObject::PropertyChanged, &sample, [&] { ++changed; });
    EXPECT_TRUE(sample.SetLabel(QStringLiteral("a")));
    EXPECT_FALSE(sample.SetLabel(QStringLiteral("a")));
    EXPECT_EQ(changed, 1);
}

#include "ObservableObjectTests.moc"
