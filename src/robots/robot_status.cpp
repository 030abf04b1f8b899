/*
 * The stat block's sums and its save-file form both come from two member-pointer tables: kNumbers
 * gives each int field with its offset and whether it is summed, and kTexts gives the two 64-byte
 * texts. add and negate walk the summed entries with saturating arithmetic. writeBytes and
 * readBytes walk both tables, so the file layout and the set of summed fields are each written
 * down once.
 */
#include "robots/robot_status.h"

#include <cstring>
#include <iterator>

#include "robots/byte_io.h"
#include "app/int_math.h"

namespace {

// The block's numbers with their save-file offsets, in file order. All but
// the weapon are summed by add and change sign in negate.
struct NumberMember {
    int RobotStatus::*field;
    std::size_t offset;
    bool summed;
};
constexpr NumberMember kNumbers[] = {
    {&RobotStatus::power, 0, true},       {&RobotStatus::defenth, 4, true},
    {&RobotStatus::speed, 8, true},       {&RobotStatus::hp, 140, true},
    {&RobotStatus::dp, 144, true},        {&RobotStatus::minDp, 148, true},
    {&RobotStatus::sensor, 152, true},    {&RobotStatus::strength, 156, true},
    {&RobotStatus::reserved, 160, true},  {&RobotStatus::armour, 164, true},
    {&RobotStatus::mobility, 168, true},  {&RobotStatus::weight, 172, true},
    {&RobotStatus::weapon, 176, false},
};

// The block's two texts with their save-file offsets.
struct TextMember {
    char (RobotStatus::*field)[64];
    std::size_t offset;
};
constexpr TextMember kTexts[] = {{&RobotStatus::condition, 12}, {&RobotStatus::name, 76}};

// Only the last entry is checked: weapon at 176 plus its 4 bytes must end exactly at 180, so the
// table has to keep file order with weapon last.
static_assert(kNumbers[std::size(kNumbers) - 1].offset + 4 == RobotStatus::kByteSize);

}  // namespace

void RobotStatus::clear() { *this = RobotStatus(); }

RobotStatus RobotStatus::add(const RobotStatus& other) const {
    RobotStatus sum = *this;  // keeps name and weapon
    // Saturating, so an hp of INT_MAX plus a change of 1 stays INT_MAX instead of wrapping to a
    // negative value.
    for (const NumberMember& m : kNumbers)
        if (m.summed) sum.*m.field = intmath::saturatingAdd(this->*m.field, other.*m.field);
    // All 64 bytes are copied, including any bytes after the NUL, so the condition of `other`
    // replaces this block's completely.
    std::memcpy(sum.condition, other.condition, sizeof sum.condition);
    return sum;
}

void RobotStatus::negate() {
    // Weapon is left out because its entry has summed false; the two texts are not in kNumbers at
    // all.
    for (const NumberMember& m : kNumbers)
        if (m.summed) this->*m.field = intmath::saturatingNegate(this->*m.field);
}

void writeBytes(const RobotStatus& s, uint8_t* out) {
    for (const NumberMember& m : kNumbers) byteio::putInt32(out + m.offset, s.*m.field);
    for (const TextMember& t : kTexts) byteio::putText(out + t.offset, s.*t.field);
}

void readBytes(RobotStatus& s, const uint8_t* in) {
    // Every number and both texts are overwritten, so no earlier contents of `s` survive a read.
    for (const NumberMember& m : kNumbers) s.*m.field = byteio::getInt32(in + m.offset);
    for (const TextMember& t : kTexts) byteio::getText(s.*t.field, in + t.offset);
}
