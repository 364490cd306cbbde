#pragma once
// The program's icon for the window and the task bar: the same pictures the package puts in the
// desktop's icon theme, compiled into the program.
#include <QIcon>

namespace brakvo::host {

QIcon programikon();

}  // namespace brakvo::host
