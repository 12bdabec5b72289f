#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace kelvorlib::rules {

// A set of country ids (0 to 127) as two words, so tasks that remember eligible or chosen
// countries stay plain values.
class CountrySet
{
public:
    static CountrySet Of(const std::vector<int>& ids)
    {
        CountrySet set;
        for (int id : ids)
            set.Add(id);
        return set;
    }
    bool Has(int id) const { return id >= 0 && id < 128 && (m_Bits[id >> 6] >> (id & 63)) & 1u; }
    void Add(int id)
    {
        if (id >= 0 && id < 128)
            m_Bits[id >> 6] |= uint64_t { 1 } << (id & 63);
    }
    void Remove(int id)
    {
        if (id >= 0 && id < 128)
            m_Bits[id >> 6] &= ~(uint64_t { 1 } << (id & 63));
    }
    // Calls `visit` with each id in the set, smallest first.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (int word = 0; word < 2; ++word)
            for (uint64_t bits = m_Bits[word]; bits != 0; bits &= bits - 1)
                visit(word * 64 + std::countr_zero(bits));
    }
    bool operator==(const CountrySet&) const = default;

private:
    uint64_t m_Bits[2] { 0, 0 };
};

}
