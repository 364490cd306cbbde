#include "Traadgrense.h"

#include <unistd.h>

#include <cstdlib>

#include "receipts/Ocr.h"

namespace brakvo::host {

void startMedOcrTraadgrense(char** argv) {
    if (!receipts::begrensOcrTraader()) return;
    // The same pid: whoever started the program (a desktop, a test) still holds it and its pipes.
    execv("/proc/self/exe", argv);
}

}  // namespace brakvo::host
