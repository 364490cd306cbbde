#pragma once
// Whether a process still runs, for files a run leaves behind under its process id.

namespace brakvo::grunn {

// True when `pid` names a process that runs (this one included), also one of another user. A
// number that names no single process (0 and below stand for groups, or every process, to kill;
// one too large for a process id) is none.
bool prosessLever(long pid) noexcept;

}  // namespace brakvo::grunn
