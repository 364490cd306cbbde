#include "grunn/Prosess.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <limits>

namespace brakvo::grunn {

bool prosessLever(long pid) noexcept {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 only asks; EPERM is a process of another user, which runs all the same.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace brakvo::grunn
