#include <Qv.Platform/ObservableObject.h>

#include <gmock/gmock.h>

#include <QSignalSpy>

using Qv::Platform::ObservableObject;
using Qv::Platform::PropertyName;

namespace {

class Sample final : public ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE SetCount NOTIFY CountChanged)

public:
    static constexpr PropertyName CountProperty{u"Count"};
    static constexpr PropertyName LabelProperty{u"Label"};

    int Count() const { return m_Count; }
    void SetCount(int value) { SetProperty(m_Count, value, CountProperty, &Sample::CountChanged); }
    bool SetLabel(const QString &value) { return SetProperty(m_Label, value, LabelProperty); }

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

TEST(ObservableObject, AnnouncesTheDeclaredNameWithoutCopyingItsText)
{
    Sample sample;
    QSignalSpy changed(&sample, &ObservableObject::PropertyChanged);
    sample.SetCount(1);
    sample.SetLabel(QStringLiteral("a"));

    ASSERT_EQ(changed.size(), 2);
    const QString count = changed.at(0).at(0).toString();
    EXPECT_TRUE(count == Sample::CountProperty);
    EXPECT_FALSE(count == Sample::LabelProperty);
    EXPECT_EQ(count.constData(), Sample::CountProperty.View().data());
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("Label"));
}

#include "ObservableObjectTests.moc"
