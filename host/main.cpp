#include "Kjoring.h"
#include "Traadgrense.h"

int main(int argc, char** argv) {
    brakvo::host::startMedOcrTraadgrense(argv);
    return brakvo::host::run(argc, argv);
}
