/*
 * Builds one status block from a data-file line: an optional name, then five integers in the
 * caller's field order, then fixed dp and minDp.
 */
#include "robots/status_line.h"

#include "robots/token_reader.h"

RobotStatus readStatusLine(TokenReader& in, bool named, const StatusFields& fields, int dp, int minDp) {
    RobotStatus status;
    status.clear();
    if (named) in.readText(status.name);
    for (int RobotStatus::*field : fields) status.*field = in.readIntOrZero();
    status.dp = dp;
    status.minDp = minDp;
    return status;
}
