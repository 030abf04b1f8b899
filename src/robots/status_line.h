// The status lines of the data files ("setst" and "status" of an enemy file,
// "setpst" and "sethst" of a map settings file): a fresh status block read
// field by field.
#pragma once

#include <array>

#include "robots/robot_status.h"

class TokenReader;

// The five numbers of a status line, in file order.
using StatusFields = std::array<int RobotStatus::*, 5>;
// "status" and "setpst".
constexpr StatusFields kBuildFields = {&RobotStatus::hp, &RobotStatus::strength, &RobotStatus::armour,
                                       &RobotStatus::mobility, &RobotStatus::weight};
// "setst" and "sethst".
constexpr StatusFields kBonusFields = {&RobotStatus::hp, &RobotStatus::weight, &RobotStatus::power,
                                       &RobotStatus::defenth, &RobotStatus::speed};

// A cleared RobotStatus with the given dp and minDp; when `named`, its name
// is read as a word first; then the fields are read in order as integers, and
// one that cannot be read counts as 0.
RobotStatus readStatusLine(TokenReader& in, bool named, const StatusFields& fields, int dp, int minDp);
