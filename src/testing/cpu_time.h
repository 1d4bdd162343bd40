#pragma once

#include <ctime>

namespace rekol::test {

// The processor time the calling thread has used, in milliseconds: a bound
// on it holds however loaded the machine is, where one on the clock does not.
inline long long ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace rekol::test
