#include "robots/robot_status.h"

#include <cstring>
#include <initializer_list>

#include "robots/byte_io.h"
#include "app/int_math.h"

void RobotStatus::clear() { *this = RobotStatus(); }

RobotStatus RobotStatus::add(const RobotStatus& other) const {
    using intmath::saturatingAdd;
    RobotStatus sum = *this;  // keeps name and weapon
    sum.power = saturatingAdd(power, other.power);
    sum.defenth = saturatingAdd(defenth, other.defenth);
    sum.speed = saturatingAdd(speed, other.speed);
    std::memcpy(sum.condition, other.condition, sizeof sum.condition);
    sum.hp = saturatingAdd(hp, other.hp);
    sum.dp = saturatingAdd(dp, other.dp);
    sum.minDp = saturatingAdd(minDp, other.minDp);
    sum.sensor = saturatingAdd(sensor, other.sensor);
    sum.strength = saturatingAdd(strength, other.strength);
    sum.reserved = saturatingAdd(reserved, other.reserved);
    sum.armour = saturatingAdd(armour, other.armour);
    sum.mobility = saturatingAdd(mobility, other.mobility);
    sum.weight = saturatingAdd(weight, other.weight);
    return sum;
}

void RobotStatus::negate() {
    using intmath::saturatingNegate;
    for (int* field : {&power, &defenth, &speed, &hp, &dp, &minDp, &sensor, &strength, &reserved,
                       &armour, &mobility, &weight})
        *field = saturatingNegate(*field);
}

void writeBytes(const RobotStatus& s, uint8_t* out) {
    using namespace byteio;
    putInt32(out + 0, s.power);
    putInt32(out + 4, s.defenth);
    putInt32(out + 8, s.speed);
    putText(out + 12, s.condition);
    putText(out + 76, s.name);
    const int* ints[] = {&s.hp,       &s.dp,     &s.minDp,    &s.sensor, &s.strength,
                         &s.reserved, &s.armour, &s.mobility, &s.weight, &s.weapon};
    for (std::size_t i = 0; i < 10; ++i) putInt32(out + 140 + 4 * i, *ints[i]);
}

void readBytes(RobotStatus& s, const uint8_t* in) {
    using namespace byteio;
    s.power = getInt32(in + 0);
    s.defenth = getInt32(in + 4);
    s.speed = getInt32(in + 8);
    getText(s.condition, in + 12);
    getText(s.name, in + 76);
    int* ints[] = {&s.hp,       &s.dp,     &s.minDp,    &s.sensor, &s.strength,
                   &s.reserved, &s.armour, &s.mobility, &s.weight, &s.weapon};
    for (std::size_t i = 0; i < 10; ++i) *ints[i] = getInt32(in + 140 + 4 * i);
}
