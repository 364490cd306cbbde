/*
 * Hands the command line to run, whose result becomes the exit status.
 */
#include "Kjoring.h"

int main(int argc, char** argv) { return brakvo::host::run(argc, argv); }
