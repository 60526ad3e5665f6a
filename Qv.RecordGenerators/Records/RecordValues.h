#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace Qv::RecordGenerators::Records {

// The value texts of one record, kept in one buffer with the end of each text: a run can hold
// millions of records, and a string object per value would triple their memory.
class RecordValues final
{
public:
    class Builder;

    RecordValues() = default;
    static RecordValues FromList(const QStringList &values);

    qsizetype Count() const { return qsizetype(m_Ends.size()); }
    bool IsEmpty() const { return m_Ends.empty(); }
    // Text n; valid while this object lives. n must be below Count().
    QStringView At(qsizetype n) const
    {
        const qsizetype begin = n == 0 ? 0 : m_Ends[std::size_t(n - 1)];
        return QStringView(m_Text).mid(begin, qsizetype(m_Ends[std::size_t(n)]) - begin);
    }
    QStringView operator[](qsizetype n) const { return At(n); }
    // Text n as a string; the empty text when n is out of range.
    QString Value(qsizetype n) const
    {
        return n >= 0 && n < Count() ? At(n).toString() : QString();
    }
    QStringList ToList() const;

    friend bool operator==(const RecordValues &a, const RecordValues &b)
    {
        return a.m_Ends == b.m_Ends && a.m_Text == b.m_Text;
    }

private:
    QString m_Text;
    std::vector<std::uint32_t> m_Ends;
};

// Appends texts one after another; a text may be written in pieces through Text() and is closed
// with EndValue(). The texts are written into a buffer the thread reuses and copied once, at their
// final size, by Build(). One builder at a time per thread.
class RecordValues::Builder final
{
public:
    Builder(qsizetype expectedCount, qsizetype expectedChars)
        : m_Text(Scratch())
    {
        m_Text.clear();
        m_Text.reserve(expectedChars);
        m_Ends.reserve(std::size_t(expectedCount));
    }
    Builder(const Builder &) = delete;
    Builder &operator=(const Builder &) = delete;

    QString &Text() { return m_Text; }
    void EndValue() { m_Ends.push_back(std::uint32_t(m_Text.size())); }
    void Append(QStringView text)
    {
        m_Text.append(text);
        EndValue();
    }
    RecordValues Build() &&
    {
        RecordValues values;
        values.m_Text = QString(m_Text.constData(), m_Text.size());
        values.m_Ends = std::move(m_Ends);
        values.m_Ends.shrink_to_fit();
        return values;
    }

private:
    static QString &Scratch()
    {
        thread_local QString scratch;
        return scratch;
    }

    QString &m_Text;
    std::vector<std::uint32_t> m_Ends;
};

} // namespace Qv::RecordGenerators::Records
