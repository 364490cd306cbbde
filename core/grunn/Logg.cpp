/*
 * Writes a line to std::clog under one shared mutex and flushes it.
 */
#include "grunn/Logg.h"

#include <iostream>
#include <mutex>

namespace brakvo::grunn {

void logg(std::string_view linje) {
    static std::mutex laas;
    std::lock_guard l(laas);
    std::clog << "[Brakvo] " << linje << std::endl;
}

}  // namespace brakvo::grunn
