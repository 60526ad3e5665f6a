#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Qv::RecordGenerators::Records {

// The value texts of one record, kept in one stretch of memory with the end of each text: a run
// can hold millions of records, and a string object per value would triple their memory. The
// stretches of the records a thread makes lie one after another in blocks of memory
// (Platform::MemoryBlock) that live as long as one of their records does. A record whose texts are
// all Latin-1 (value texts are digits, signs and a degree sign) keeps one byte a character: a run
// writes half the memory.
class RecordValues final
{
public:
    class Builder;

    RecordValues() = default;
    static RecordValues FromList(const QStringList &values);

    qsizetype Count() const { return qsizetype(m_Count); }
    bool IsEmpty() const { return m_Count == 0; }
    // Whether the texts are kept one byte a character (they are all Latin-1).
    bool KeptAsLatin1() const { return m_Latin1; }
    // Calls visitor with text n as the QLatin1StringView or QStringView it is kept as, and returns
    // what it returns; the text is valid while this object lives. n must be below Count().
    template<typename Visitor>
    decltype(auto) Visit(qsizetype n, Visitor &&visitor) const
    {
        const std::uint32_t begin = n == 0 ? 0 : m_Ends[n - 1];
        const auto size = qsizetype(m_Ends[n] - begin);
        if (m_Latin1)
            return visitor(QLatin1StringView(static_cast<const char *>(m_Text) + begin, size));
        return visitor(QStringView(static_cast<const char16_t *>(m_Text) + begin, size));
    }
    // Text n; valid while this object lives. n must be below Count().
    QAnyStringView At(qsizetype n) const
    {
        return Visit(n, [](auto text) { return QAnyStringView(text); });
    }
    QAnyStringView operator[](qsizetype n) const { return At(n); }
    // Calls visitor with a text that At() or a string gave, as its QLatin1StringView or
    // QStringView: record texts are kept in one of these two forms, never in UTF-8.
    template<typename Visitor>
    static decltype(auto) VisitText(QAnyStringView text, Visitor &&visitor)
    {
        return text.visit([&visitor](auto view) -> decltype(auto) {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
                Q_ASSERT(view.isEmpty());
                return visitor(QStringView());
            } else {
                return visitor(view);
            }
        });
    }
    // Text n as a string; the empty text when n is out of range.
    QString Value(qsizetype n) const
    {
        return n >= 0 && n < Count() ? Visit(n, [](auto text) { return text.toString(); })
                                     : QString();
    }
    QStringList ToList() const;

    // The same texts are kept alike: Latin-1 whenever they all are.
    friend bool operator==(const RecordValues &a, const RecordValues &b)
    {
        return a.m_Count == b.m_Count && a.m_Latin1 == b.m_Latin1
               && std::equal(a.m_Ends, a.m_Ends + a.m_Count, b.m_Ends)
               && std::equal(a.TextBytes(), a.TextBytes() + a.TextByteCount(), b.TextBytes());
    }

private:
    const std::byte *TextBytes() const { return static_cast<const std::byte *>(m_Text); }
    std::size_t TextByteCount() const
    {
        const std::size_t chars = m_Count == 0 ? 0 : m_Ends[m_Count - 1];
        return m_Latin1 ? chars : chars * sizeof(char16_t);
    }

    // Keeps the memory of the ends and the texts.
    std::shared_ptr<const std::byte> m_Storage;
    const std::uint32_t *m_Ends = nullptr;
    // Latin-1 bytes or UTF-16 units.
    const void *m_Text = nullptr;
    std::uint32_t m_Count = 0;
    bool m_Latin1 = false;
};

// Appends texts one after another; a text may be written in pieces (Write, or Grow and Commit to
// write characters in place) and is closed with EndValue(). The texts and their ends are written
// into buffers the thread reuses and copied once, at their final size, by Build(). One builder at
// a time per thread.
class RecordValues::Builder final
{
public:
    Builder(qsizetype expectedCount, qsizetype expectedChars)
        : m_Text(TextScratch())
        , m_Ends(EndsScratch())
    {
        if (expectedChars > 0 && std::size_t(expectedChars) > m_Text.size())
            m_Text.resize(std::size_t(expectedChars));
        m_Ends.clear();
        if (expectedCount > 0)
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
    RecordValues Build() &&;

private:
    static std::vector<char16_t> &TextScratch()
    {
        thread_local std::vector<char16_t> scratch;
        return scratch;
    }
    static std::vector<std::uint32_t> &EndsScratch()
    {
        thread_local std::vector<std::uint32_t> scratch;
        return scratch;
    }

    std::vector<char16_t> &m_Text;
    qsizetype m_Size = 0;
    std::vector<std::uint32_t> &m_Ends;
};

} // namespace Qv::RecordGenerators::Records
