#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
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

// Appends texts one after another; a text may be written in pieces (Write, or Grow and Commit to
// write characters in place) and is closed with EndValue(). The texts are written into a buffer
// the thread reuses and copied once, at their final size, by Build(). One builder at a time per
// thread.
class RecordValues::Builder final
{
public:
    Builder(qsizetype expectedCount, qsizetype expectedChars)
        : m_Text(Scratch())
    {
        if (expectedChars > 0 && std::size_t(expectedChars) > m_Text.size())
            m_Text.resize(std::size_t(expectedChars));
        m_Ends.reserve(std::size_t(expectedCount));
    }
    Builder(const Builder &) = delete;
    Builder &operator=(const Builder &) = delete;

    // Room for n more characters of the current text, from the returned position on; Commit
    // then keeps the count actually written.
    char16_t *Grow(qsizetype n)
    {
        const std::size_t needed = std::size_t(m_Size + n);
        if (needed > m_Text.size())
            m_Text.resize(std::max(needed, m_Text.size() * 2));
        return m_Text.data() + m_Size;
    }
    void Commit(qsizetype n) { m_Size += n; }
    void Write(QStringView text)
    {
        std::copy_n(text.utf16(), text.size(), Grow(text.size()));
        Commit(text.size());
    }
    void EndValue() { m_Ends.push_back(std::uint32_t(m_Size)); }
    void Append(QStringView text)
    {
        Write(text);
        EndValue();
    }
    RecordValues Build() &&
    {
        RecordValues values;
        // An empty text still points somewhere, so empty values read back as empty, not null.
        const char16_t *text = m_Size > 0 ? m_Text.data() : u"";
        values.m_Text = QString(reinterpret_cast<const QChar *>(text), m_Size);
        values.m_Ends = std::move(m_Ends);
        values.m_Ends.shrink_to_fit();
        return values;
    }

private:
    static std::vector<char16_t> &Scratch()
    {
        thread_local std::vector<char16_t> scratch;
        return scratch;
    }

    std::vector<char16_t> &m_Text;
    qsizetype m_Size = 0;
    std::vector<std::uint32_t> m_Ends;
};

} // namespace Qv::RecordGenerators::Records
