#include "Kjoring.h"

int main(int argc, char** argv) { return brakvo::vert::run(argc, argv); }
