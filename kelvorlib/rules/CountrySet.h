#pragma once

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
    bool operator==(const CountrySet&) const = default;

private:
    uint64_t m_Bits[2] { 0, 0 };
};

}
