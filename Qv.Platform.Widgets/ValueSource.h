#pragma once

#include <functional>
#include <utility>

namespace Qv::Platform::Widgets {

// The source side of a control's two-way value (a view-model property): the control writes
// each value it takes to the source and can read the source's value back. Reading back after a
// write is how a source that refuses a value (a property that cannot hold none) puts its own
// value back into the control. Unbound until Bind; an unbound source ignores everything.
template<typename T>
class ValueSource final
{
public:
    using Reader = std::function<T()>;
    using Writer = std::function<void(const T &)>;

    void Bind(Reader read, Writer write)
    {
        m_Read = std::move(read);
        m_Write = std::move(write);
    }
    bool IsBound() const { return m_Read && m_Write; }

    // Writes the value, except while the control is taking the source's own value.
    void Push(const T &value) const
    {
        if (IsBound() && !m_Pulling)
            m_Write(value);
    }

    // Reads the source's value and hands it to `apply`; what `apply` sets is not written back.
    template<typename Apply>
    void Pull(Apply &&apply)
    {
        if (!IsBound())
            return;
        const bool wasPulling = m_Pulling;
        m_Pulling = true;
        struct Restore
        {
            bool &Flag;
            bool Value;
            ~Restore() { Flag = Value; }
        } restore{m_Pulling, wasPulling};
        std::forward<Apply>(apply)(m_Read());
    }

    // Writes the value and at once reads the source's value back into `apply`: a source that
    // refuses the value (a property that cannot hold none) puts its own back into the control.
    template<typename Apply>
    void WriteAndReadBack(const T &value, Apply &&apply)
    {
        if (!IsBound())
            return;
        Push(value);
        Pull(std::forward<Apply>(apply));
    }

private:
    Reader m_Read;
    Writer m_Write;
    bool m_Pulling = false;
};

} // namespace Qv::Platform::Widgets
