#include "robots/status_line.h"

#include "robots/token_reader.h"

RobotStatus readStatusLine(TokenReader& in, bool named, std::initializer_list<int RobotStatus::*> fields) {
    RobotStatus status;
    status.clear();
    if (named) in.readText(status.name);
    for (int RobotStatus::*field : fields) status.*field = in.readIntOrZero();
    return status;
}
