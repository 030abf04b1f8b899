// The status lines of the data files ("setst" and "status" of an enemy file,
// "setpst" and "sethst" of a map settings file): a fresh status block read
// field by field.
#pragma once

#include <initializer_list>

#include "robots/robot_status.h"

class TokenReader;

// A cleared RobotStatus; when `named`, its name is read as a word first; then
// the listed fields are read in order as integers, and one that cannot be
// read counts as 0.
RobotStatus readStatusLine(TokenReader& in, bool named, std::initializer_list<int RobotStatus::*> fields);
