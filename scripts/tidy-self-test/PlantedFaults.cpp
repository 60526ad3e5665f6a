// Faults planted for scripts/check-tidy --self-test: each line marked "expect" must draw that
// finding, and no other line may draw one. Not part of any build.
#include <type_traits>
#include <utility>
#include <vector>

namespace Planted {

class lowerClass // expect: readability-identifier-naming
{
public:
    void lowerMethod(); // expect: readability-identifier-naming
    void Sender_Event(); // a handler the design names keeps its form
    int PublicValue = 0;

private:
    int m_Count = 0;
    int count = 0; // expect: readability-identifier-naming
    static int s_Instances;
};

enum class Colour {
    Red,
    dark_blue, // expect: readability-identifier-naming
};

inline int Sum(int firstValue, int Second) // expect: readability-identifier-naming
{
    int Total = firstValue + Second; // expect: readability-identifier-naming
    return Total;
}

template<typename T>
void Keep(T &&value, std::vector<std::decay_t<T>> &kept)
{
    kept.push_back(std::move(value)); // expect: bugprone-move-forwarding-reference
}

} // namespace Planted
